// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QLineEdit>

#include <vector>

struct TextWidths;

// An edit box of the window's grids, so narrow that a number of four
// characters does not fit in the window's font. The box keeps its place and
// size; its text is drawn in the narrow cut of the font, and smaller as far
// as it stays legible, so that the sign and the first digit always show and
// every number of the school range shows whole. A text that fits even so
// is cut visibly with "…" while the box is not being typed in, and its
// tooltip holds the whole text.
class NumberEdit : public QLineEdit {
    Q_OBJECT

public:
    // The smallest pixel size the text is drawn at.
    static constexpr int LegibleFloor = 9;

    NumberEdit(const QFont& font, QWidget* parent);

    // Whether the text is cut (its font is font()).
    bool IsCut() const { return cut_; }

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The room for the text, in pixels, kept for the box's size.
    int Room();
    void Fit();

    QFont base_;
    TextWidths* baseWidths_;
    // The narrow cut at each legible size, the largest first, with the
    // widths of texts in it.
    std::vector<TextWidths*> narrow_;
    int room_ = -1;
    QSize roomFor_;
    bool cut_ = false;
    // Whether Qt's line edit would scroll the text, though it fits.
    bool scrolled_ = false;
};
