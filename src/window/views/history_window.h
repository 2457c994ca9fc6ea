// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

#include "words/coordinate_words.h"

#include <memory>

class MathsBox;
class QListWidget;
class QKeyEvent;
class QModelIndex;
class QResizeEvent;
class QPushButton;
class Session;

// "Verlauf": every map applied since the start values were last taken, in
// order, each with its matrix (or vector) as the menu's tooltips show it;
// below them the one map that does them all at once, x⃗′ = A · x⃗ + b⃗, and
// det A with what it means. A window of its own beside the main window, not
// modal; it shows the lesson as it is, undo and redo included.
class HistoryWindow : public QWidget {
    Q_OBJECT

public:
    HistoryWindow(const Session& session, QWidget* parent);

    // Shows the lesson as it is now, numbers with this separator.
    void Refresh(const QString& separator);
    // The coordinates as x, y, z or x₁, x₂, x₃ from the next Refresh on.
    void SetCoordinateNames(CoordinateNames names);
    QListWidget* Maps() const { return maps_; }
    QListWidget* Composed() const { return composed_; }

    // The history as plain text, as the rows read, and in LaTeX: each map's
    // heading as a paragraph with its matrix displayed below, then the
    // composed map displayed and what it is and leaves fixed as paragraphs;
    // it compiles where it is pasted into a document's body (amsmath), and
    // no line runs off an A4 page.
    QString PlainText() const;
    QString Latex() const { return latex_; }
    // "Verlauf kopieren": both on the clipboard.
    void Copy() const;

protected:
    // Esc closes it, as it closes a dialog.
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Fill(const QString& separator);
    void FitMapsToRows();

    const Session& session_;
    QListWidget* maps_;
    QListWidget* composed_;
    QPushButton* copy_;
    QString latex_;
    CoordinateNames names_ = CoordinateNames::Letters;
};

// The font the history's rows are set in: the window's, growing with the
// list's width (about forty characters to a line).
QFont MathsFont(const QWidget* list);
// A row of the history as it is shown: a step's heading with its matrix
// (and vector) below, a row of the composed matrix with its part of the
// brackets, b⃗ as a column, a sentence with its fractions stacked and roots
// under their sign, lines broken at `width`.
std::unique_ptr<MathsBox> ShownMaths(const QModelIndex& index, const QFont& font, double width);
