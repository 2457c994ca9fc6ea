// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

#include <functional>

class QAccessibleInterface;
class QPainter;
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
    // Drawn over the picture at every painting, in its pixels; the picture
    // itself (what is copied and saved) stays as the commands drew it.
    void SetOverlay(std::function<void(QPainter&)> paint) { overlay_ = std::move(paint); }
    // While a motion plays, its frame in place of the picture; none: the
    // picture again.
    void SetFrame(std::function<QImage()> frame);

signals:
    // "Bild speichern …" was chosen from the picture's context menu.
    void saveRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Surface& surface_;
    std::function<QString()> describe_;
    std::function<void(QPainter&)> overlay_;
    std::function<QImage()> frame_;
};

// Says a sentence to screen readers without moving the focus: a
// notification that appears. Screen readers (Orca among them) read a
// notification when it is shown, wherever the focus is; the picture's
// description, which changes with every command, they read only when
// asked. It takes one pixel of the window, where nothing else is.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);
    void Announce(const QString& sentence);
    QString Sentence() const { return sentence_; }

private:
    QString sentence_;
};

// What screen readers get from the picture: Qt's own, with the description
// asked of the picture as it is now; and the announcer as a notification.
QAccessibleInterface* AccessiblePictureFor(const QString& className, QObject* object);
