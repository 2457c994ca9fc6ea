// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QWidget>

class QListWidget;
class QPushButton;
class Session;

// "Verlauf": every map applied since the start values were last taken, in
// order, each with its matrix (or vector) as the menu's tooltips show it;
// below them the one map that does them all at once, x′ = A · x + b, and
// det A with what it means. A window of its own beside the main window, not
// modal; it shows the lesson as it is, undo and redo included.
class HistoryWindow : public QWidget {
    Q_OBJECT

public:
    HistoryWindow(const Session& session, QWidget* parent);

    // Shows the lesson as it is now, numbers with this separator.
    void Refresh(const QString& separator);
    QListWidget* Maps() const { return maps_; }
    QListWidget* Composed() const { return composed_; }

    // The history as plain text, as the rows read, and in LaTeX: the maps
    // and the composed map as an align* block (amsmath), what it is and
    // leaves fixed as paragraphs after it; it compiles where it is pasted
    // into a document's body.
    QString PlainText() const;
    QString Latex() const { return latex_; }
    // "Verlauf kopieren": both on the clipboard.
    void Copy() const;

private:
    void Fill(const QString& separator);

    const Session& session_;
    QListWidget* maps_;
    QListWidget* composed_;
    QPushButton* copy_;
    QString latex_;
};
