// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class Surface;

// Shows the retained picture; it draws nothing of its own, so the picture
// comes back unchanged whenever the window is uncovered.
class PictureWidget : public QWidget {
    Q_OBJECT

public:
    PictureWidget(const Surface& surface, QWidget* parent);

signals:
    // "Bild speichern …" was chosen from the picture's context menu.
    void saveRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Surface& surface_;
};
