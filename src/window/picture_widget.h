// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

#include <functional>

class QAccessibleInterface;
class Surface;

// Shows the retained picture; it draws nothing of its own, so the picture
// comes back unchanged whenever the window is uncovered.
class PictureWidget : public QWidget {
    Q_OBJECT

public:
    PictureWidget(const Surface& surface, QWidget* parent);

    // What the picture shows, in words, for screen readers. Put into words
    // only when one asks: the picture changes with every command.
    void SetDescriber(std::function<QString()> describe) { describe_ = std::move(describe); }
    QString Description() const { return describe_ ? describe_() : QString(); }

signals:
    // "Bild speichern …" was chosen from the picture's context menu.
    void saveRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Surface& surface_;
    std::function<QString()> describe_;
};

// What screen readers get from the picture: Qt's own, with the description
// asked of the picture as it is now.
QAccessibleInterface* AccessiblePictureFor(const QString& className, QObject* object);
