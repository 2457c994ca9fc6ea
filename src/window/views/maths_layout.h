// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QPainter;

// Mathematics set as a class writes it on the board, from the linear texts
// the history reads out: fractions stacked ("2/3", "(√6 + √2)/4"), roots
// under a radical sign, matrices in brackets with their columns aligned,
// vectors as columns. Only what is shown; the words a screen reader hears
// and the copy holds stay linear.

// A box of set mathematics: its size, its baseline below its top, and how
// it paints itself with its top left at a point.
class MathsBox {
public:
    virtual ~MathsBox() = default;
    QSizeF size;
    double baseline = 0;
    virtual void Paint(QPainter& painter, QPointF topLeft) const = 0;
    // Where its parts lie, for whoever checks the layout: each part's
    // rectangle relative to the box's top left, with what it is ("Bruch",
    // "Zähler", "Nenner", "Wurzel", "Radikand", "Text …").
    struct Part {
        QString what;
        QRectF rect;
    };
    virtual void Parts(QPointF topLeft, std::vector<Part>& parts) const;
};

// A number as the history writes it ("−7/3", "√3/2", "≈ 0,9848",
// "−(√6 − √2)/4", "1 + √2", "k", "cos α").
std::unique_ptr<MathsBox> SetNumber(const QString& number, const QFont& font);

// A sentence whose numbers are set as above, broken into lines no wider
// than `width`; a number stays whole on its line.
std::unique_ptr<MathsBox> SetSentence(const QString& sentence, const QFont& font, double width);

// A 3 × 3 matrix in brackets, columns aligned. With `row` 0, 1 or 2 only
// that row is painted, with its part of the brackets (top, middle, bottom),
// in the size of that row: three rows set one below the other make the
// whole matrix, each a row a screen reader reads on its own. `name` ("A = ")
// stands before the first row.
std::unique_ptr<MathsBox> SetMatrix(const QStringList& entries, const QFont& font, int row = -1,
                                    const QString& name = {});

// A vector as a column in round brackets, after `name` ("b⃗ = ").
std::unique_ptr<MathsBox> SetColumn(const QStringList& entries, const QFont& font, const QString& name = {});

// Boxes side by side on a common baseline, or one below the other.
std::unique_ptr<MathsBox> SideBySide(std::vector<std::unique_ptr<MathsBox>> boxes, double gap = 0);
std::unique_ptr<MathsBox> Stacked(std::vector<std::unique_ptr<MathsBox>> boxes, double gap = 0);

// A linear text in lines that each `fits`, broken at blanks where a class
// reads each line whole: outside brackets where it can, so that a vector
// "(2; 0; 0)" stays on one line; a bracket longer than a line after a
// "; " or, failing that, at a blank before an operator, never after a
// minus or an opening bracket. A word longer than a line stands alone.
QStringList BrokenLines(const QString& text, const std::function<bool(const QString&)>& fits);
