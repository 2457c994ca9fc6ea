// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/main/hauptseite.h"

#include "window/main/main_layout.h"

#include <QAccessible>
#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QUndoStack>

#include <algorithm>
#include <utility>
#include <string_view>

#include "drawing/colours.h"
#include "drawing/background.h"
#include "window/widgets/accessible_line_edit.h"
#include "window/widgets/accessible_menu_item.h"
#include "window/views/descriptions.h"
#include "window/widgets/error_display.h"
#include "window/views/custom_map_dialog.h"
#include "window/views/history_window.h"
#include "window/main/lesson_files.h"
#include "window/main/menu_table.h"
#include "window/main/presenter.h"
#include "window/main/tool_windows.h"
#include "window/main/wording.h"
#include "window/widgets/number_edit.h"
#include "drawing/figure_drawing.h"
#include "window/widgets/picture_widget.h"

// Builds the window's widgets from fixed pixel tables and keeps its captions, title and outer size
// in step with the lesson. The tables at the top are the source of the layout, and compile-time
// checks hold them to the label array and to the order in which labels appear. BuildLabels creates
// every label, most of them hidden, and ShowLabels reveals them later. The Create methods fill the
// public control arrays, whose index order the lesson file code relies on. All controls are
// children of the central widget, so that must exist first. Show, move and resize events all lead
// to FitOuterSize.
THauptseite* Hauptseite = nullptr;

// The size is set in pixels, not points, because the layout places everything at fixed pixel
// positions; a point size would grow with the screen's resolution setting and overrun the boxes.
// The families are tried in order, and the style hint picks another sans serif where none is
// installed.
QFont WindowFont(int pixelSize, bool bold)
{
    QFont font;
    font.setFamilies({"Liberation Sans", "Arial", "Helvetica", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

namespace {

// Both values lie outside the point numbers 1 to 10, so a single int in LabelRow can hold either a
// fixed colour or a point whose colour the label takes.
enum LabelColour { WindowText = 0, Black = -1 }; // otherwise a point number

// A row with visibleInLayout false stays hidden until ShowLabels. The caption is read as UTF-8,
// and the name serves both as object name and as the key for Label and ShowOrder.
struct LabelRow {
    const char* name;
    const char* caption;
    int left;
    int top;
    int colour;
    bool visibleInLayout;
};

// Back to front, which is also the order of creation.
constexpr LabelRow LabelRows[] = {
    {"Label1", "A", 645, 30, 1, false},   {"Label2", "B", 675, 30, 2, false},
    {"Label3", "C", 705, 30, 3, false},   {"Label4", "D", 735, 30, 4, false},
    {"Label5", "E", 765, 30, 5, false},   {"Label6", "F", 795, 30, 6, false},
    {"Lbx", "x", 620, 60, WindowText, false}, {"Lby", "y", 620, 90, WindowText, false},
    {"Lbz", "z", 620, 120, WindowText, false},
    {"Label10", "A", 620, 175, 1, false}, {"Label11", "B", 620, 200, 2, false},
    {"Label12", "C", 620, 225, 3, false}, {"Label13", "D", 620, 250, 4, false},
    {"Label14", "E", 620, 275, 5, false},
    {"Label16", "B", 845, 155, 2, false}, {"Label17", "C", 820, 155, 3, false},
    {"Label18", "D", 795, 155, 4, false}, {"Label19", "E", 770, 155, 5, false},
    {"Label20", "F", 745, 155, 6, false},
    {"Label15", "vx", 770, 315, WindowText, false}, {"Label21", "vy", 770, 345, WindowText, false},
    {"Label22", "vz", 770, 375, WindowText, false},
    {"Label25", "Drehwinkel", 785, 420, WindowText, false},
    {"Label26", "Streckfaktor", 615, 420, WindowText, false},
    {"Label23", "Abbildungen im Raum", 720, 8, WindowText, true},
    {"Label7", "G", 825, 30, 7, false},   {"Label8", "H", 855, 30, 8, false},
    {"Label9", "I", 888, 30, 9, false},   {"Label24", "J", 915, 30, 10, false},
    {"Label27", "G", 720, 155, 7, false}, {"Label28", "H", 695, 155, 8, false},
    {"Label29", "I", 672, 155, 9, false}, {"Label30", "J", 645, 155, 10, false},
    {"Label31", "F", 620, 300, 6, false}, {"Label32", "G", 620, 325, 7, false},
    {"Label33", "H", 620, 350, 8, false}, {"Label34", "I", 625, 375, 9, false},
    {"Label35", "A", 645, 490, 1, false}, {"Label36", "B", 675, 490, 2, false},
    {"Label37", "C", 705, 490, 3, false}, {"Label38", "D", 735, 490, 4, false},
    {"Label39", "E", 765, 490, 5, false}, {"Label40", "F", 795, 490, 6, false},
    {"Label41", "G", 825, 490, 7, false}, {"Label42", "H", 855, 490, 8, false},
    {"Label43", "I", 888, 490, 9, false}, {"Label44", "J", 915, 490, 10, false},
    {"Label45", "Aktuelle Koordinaten", 667, 466, Black, false},
    {"Label46", "x", 620, 524, WindowText, false}, {"Label47", "y", 620, 554, WindowText, false},
    {"Label48", "z", 620, 584, WindowText, false},
    {"Label49", "Verschiebevektor", 770, 291, WindowText, true},
};

// Counted from the table, then held against the fixed size of labels_ in the header: a row added
// or removed stops the build rather than writing past that array.
constexpr std::size_t LabelCount = std::size(LabelRows);
static_assert(LabelCount == 52, "THauptseite holds 52 labels");

// Where a label comes in ShowLabels: Lbx, Lby, Lbz, then Label1 to Label48
// (1 to 51); 0 for Label49, which it leaves alone.
constexpr int ShowOrder(std::string_view name)
{
    // 'x', 'y' and 'z' follow one another, so Lbx gives 1, Lby 2 and Lbz 3.
    if (name.size() == 3 && name.starts_with("Lb"))
        return name[2] - 'x' + 1;
    // The digits after the five letters of "Label" are read as a decimal number: "Label23" gives
    // 2, then 10 * 2 + 3 = 23. A name shorter than five characters would make substr throw, which
    // stops the compile-time evaluation.
    int number = 0;
    for (const char c : name.substr(5))
        number = 10 * number + (c - '0');
    // Numbers follow the three axis labels, so Label1 comes 4th and Label48 comes 51st.
    return number <= 48 ? 3 + number : 0;
}

// The rows of LabelRows in the order of ShowLabels.
constexpr std::array<std::size_t, 51> ShownLabels = [] {
    // Rows are stored one too high, so that 0 can mean "not filled". Taking 1 off at the end
    // restores the index, and an unfilled 0 wraps round to the largest size_t, which the check
    // below rejects as out of range.
    std::array<std::size_t, 51> rows{};
    for (std::size_t i = 0; i < LabelCount; ++i)
        if (const int order = ShowOrder(LabelRows[i].name); order > 0)
            rows[order - 1] = i + 1; // 0 marks a place no row took
    for (std::size_t& row : rows)
        row -= 1;
    return rows;
}();
// Checks that the 51 places hold valid and distinct rows. A duplicate name or a gap in the
// numbering would leave a place unfilled and fail here, not at run time.
static_assert([] {
    std::array<bool, LabelCount> seen{};
    for (const std::size_t row : ShownLabels)
        if (row >= LabelCount || seen[row])
            return false;
        else
            seen[row] = true;
    return true;
}(), "ShowLabels must show each of Lbx, Lby, Lbz and Label1 to Label48 once");

// The start texts of the start-value grid, A x, A y, A z, B x, ….
constexpr const char* StartTexts[CoordinateCount] = {
    "5", "-2", "1",  "6", "4", "0",  "-1", "5", "-1",  "-2", "-2", "0",  "2", "-1", "9",
    "2", "2", "8",   "2", "2", "7",  "2", "2", "6",    "2", "2", "5",    "2", "2", "4",
};

// The pointer to member lets one loop create a box and store it in its own named field. A decimal
// in the text is written with a comma, which StartText replaces.
struct SingleEditRow {
    QLineEdit* THauptseite::*edit;
    int left;
    int top;
    int width;
    const char* text;
    const char* accessibleName;
};

// VzEdit stands 25 pixels below VyEdit, while its label keeps the 30-pixel step.
constexpr SingleEditRow SingleEdits[] = {
    {&THauptseite::VxEdit, 800, 315, 25, "1", "Verschiebevektor x"},
    {&THauptseite::VyEdit, 800, 345, 25, "2", "Verschiebevektor y"},
    {&THauptseite::VzEdit, 800, 370, 25, "-3", "Verschiebevektor z"},
    {&THauptseite::FactorEdit, 725, 420, 50, "1,75", "Streckfaktor"},
    {&THauptseite::AngleEdit, 890, 420, 40, "15", "Drehwinkel"},
};

// A single box's start text, its decimal with the separator it is read with,
// or the program would refuse its own "1,75" under "." settings.
QString StartText(const SingleEditRow& row, const QString& separator)
{
    // With "." as separator "1,75" becomes "1.75"; the whole numbers have no comma and stay as
    // they are.
    return QString::fromUtf8(row.text).replace(QLatin1Char(','), separator);
}

// What a screen reader calls a coordinate box: "Startwert A x".
QString CoordinateName(const char* grid, int pointNumber, int coordinate)
{
    // Points count from 1 but coordinates from 0, so coordinate 1 is "y".
    return QString("%1 %2 %3").arg(grid).arg(PointLetter(pointNumber)).arg(QChar("xyz"[coordinate]));
}

} // namespace

void THauptseite::ShowHistory()
{
    tools_->ShowHistory(wording_.Separator(), wording_.Names());
}

HistoryWindow* THauptseite::History() const
{
    return tools_->History();
}

CustomMapDialog* THauptseite::CustomMap() const
{
    return tools_->CustomMap();
}

void THauptseite::Announce(const QString& sentence)
{
    // Kept even when no screen reader is active, so Announcement returns the latest sentence
    // either way.
    announcement_ = sentence;
    if (QAccessible::isActive())
        announcer_->Announce(sentence);
}

// The captions are copies of the undo stack's texts, so this has to run again after the stack
// moves or its steps are renamed.
void THauptseite::UpdateHistoryActions()
{
    // "Rückgängig: Drehung um die z-Achse"; the bare word where there is
    // nothing to take back.
    const QUndoStack& history = session_.History();
    const auto name = [](const QString& word, const QString& step) {
        return step.isEmpty() ? word : word + QStringLiteral(": ") + step;
    };
    // The step's text is asked for only when there is one; an empty text leaves the bare word.
    undoAction_->setText(name(QStringLiteral("Rückgängig"), history.canUndo() ? history.undoText() : QString()));
    undoAction_->setEnabled(history.canUndo());
    redoAction_->setText(name(QStringLiteral("Wiederholen"), history.canRedo() ? history.redoText() : QString()));
    redoAction_->setEnabled(history.canRedo());
    UpdateTitle();
}

void THauptseite::UpdateTitle()
{
    // "stunde – Raumabbildungen" for the lesson from stunde.raum, marked
    // while it has steps that no file holds.
    const QString file = files_ ? QFileInfo(files_->Path()).completeBaseName() : QString();
    // Qt replaces "[*]" with its mark for unsaved changes, or with nothing. Without the
    // placeholder setWindowModified could not show the mark. The plain title also serves while
    // files_ is still null.
    setWindowTitle(file.isEmpty() ? QStringLiteral("Raumabbildungen[*]") : file + QStringLiteral("[*] – Raumabbildungen"));
    // The stack is clean at the step last marked as saved, so undoing back to that step removes
    // the mark again.
    setWindowModified(!session_.History().isClean());
}

void THauptseite::BuildLabels()
{
    const QFont captionFont = WindowFont(19, true);
    const QFont headingFont = WindowFont(13, true);
    for (const LabelRow& row : LabelRows) {
        auto* label = new QLabel(QString::fromUtf8(row.caption), centralWidget());
        label->setObjectName(row.name);
        const bool heading = QLatin1String(row.name) == QLatin1String("Label23");
        label->setFont(heading ? headingFont : captionFont);
        if (row.colour != WindowText) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText,
                             row.colour == Black ? QColor(Qt::black) : PointColour(row.colour));
            label->setPalette(palette);
        }
        // Sizes the label to its caption in the font just set, so that the width used on the next
        // line is the right one; only the height is fixed.
        label->adjustSize();
        label->setGeometry(row.left, row.top, label->width(), heading ? 16 : 24);
        label->setVisible(row.visibleInLayout);
        // The index comes from the row's address in the table, so the loop must take rows by
        // reference; a copy would have an unrelated address.
        labels_[static_cast<std::size_t>(&row - LabelRows)] = label;
    }
}

// Searches the table, not the widgets, and returns null for an unknown name.
QLabel* THauptseite::Label(const QString& name) const
{
    for (std::size_t i = 0; i < LabelCount; ++i)
        if (name == QLatin1String(LabelRows[i].name))
            return labels_[i];
    return nullptr;
}

QAction* THauptseite::MenuItem(const QString& name) const
{
    // find rather than [], which would insert a null entry for an unknown name.
    const auto it = menuItems_.find(name);
    return it == menuItems_.end() ? nullptr : it->second;
}

void THauptseite::ShowLabels()
{
    for (const std::size_t row : ShownLabels)
        labels_[row]->setVisible(true);
}

QLineEdit* THauptseite::CreateEdit(int left, int top, int width, const QFont& font)
{
    auto* edit = new NumberEdit(font, centralWidget());
    // The box is as high as a line of its font plus the frame.
    edit->setGeometry(left, top, width, QFontMetrics(font).height() + 8);
    return edit;
}

void THauptseite::CreateInputEdits()
{
    const QFont font = WindowFont(16, true); // resolved once for all 35 boxes
    for (int i = 1; i <= PointCount; ++i)
        for (int j = 1; j <= 3; ++j) {
            // Columns are points and rows are coordinates, 30 pixels apart: A x stands at (640,
            // 60) and J z at (910, 120). Creation runs point by point, and Qt's default tab order
            // follows it.
            QLineEdit* edit = CreateEdit(610 + 30 * i, 30 + 30 * j, 25, font);
            edit->setAccessibleName(CoordinateName("Startwert", i, j - 1));
            StartEdits[PointIndex(i, j - 1)] = edit;
        }
    for (int index = 0; index < CoordinateCount; ++index)
        StartEdits[index]->setText(StartTexts[index]);
    for (const SingleEditRow& row : SingleEdits) {
        QLineEdit* edit = CreateEdit(row.left, row.top, row.width, font);
        edit->setText(StartText(row, wording_.Separator()));
        edit->setAccessibleName(QString::fromUtf8(row.accessibleName));
        this->*row.edit = edit;
    }
}

// One box for each pair of points, 9 + 8 + … + 1 = 45 in all. The row is the first point and 11 -
// column the second, so columns run from J down: index 0 is A–J, index 8 is A–B and index 44 is
// I–J. A lesson's edges are stored by this index, so the loop order must stay.
void THauptseite::CreateEdgeBoxes()
{
    int k = 0;
    for (int row = 1; row <= 9; ++row)
        for (int column = 1; column <= 10 - row; ++column) {
            auto* box = new QCheckBox(centralWidget());
            box->setGeometry(620 + 25 * column, 155 + 25 * row, 15, 17);
            box->setAccessibleName(QString("Kante %1–%2").arg(PointLetter(row)).arg(PointLetter(11 - column)));
            EdgeBoxes[k++] = box;
        }
}

void THauptseite::CreateCurrentEdits()
{
    const QFont font = WindowFont(12, false);
    for (int i = 1; i <= PointCount; ++i)
        for (int j = 1; j <= 3; ++j) {
            // The same grid as the start values, 460 pixels lower: A x stands at (640, 520).
            QLineEdit* edit = CreateEdit(610 + 30 * i, 490 + 30 * j, 25, font);
            edit->setAccessibleName(CoordinateName("Aktuelle Koordinate", i, j - 1));
            MarkQuiet(edit);
            CurrentEdits[PointIndex(i, j - 1)] = edit;
        }
}

void THauptseite::ClearEdgeBoxes()
{
    for (QCheckBox* box : EdgeBoxes)
        box->setChecked(false);
}

void THauptseite::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The frame may already be known when the window shows.
    QTimer::singleShot(0, this, &THauptseite::FitOuterSize);
}

void THauptseite::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    FitOuterSize();
}

void THauptseite::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FitOuterSize();
}

void THauptseite::FitOuterSize()
{
    // The outer size counts the frame, which a window manager reports only
    // after it has taken the window (and again when its theme changes); the
    // window moves or is resized then. The client area takes what the frame
    // leaves of the outer size; a size the user chose later, in the same
    // frame, stays.
    if (!isVisible())
        return;
    // The difference is the frame alone. With a frame 8 wide and 31 high, an outer size of 950 ×
    // 670 leaves 942 × 639 for the client area.
    const QSize frame = frameGeometry().size() - geometry().size();
    if (frame == fittedFrame_)
        return;
    // Stored before resizing, since resize leads back here through resizeEvent; that second pass
    // finds the frame already fitted and returns.
    fittedFrame_ = frame;
    resize(OuterWidth - frame.width(), OuterHeight - frame.height());
}

// wording_ must already hold the new separator, and `before` the old one. A box that still shows
// the start text in its old form is rewritten, "1,75" to "1.75"; a box with any other text keeps
// what the user typed.
void THauptseite::RewriteStartTexts(const QString& before)
{
    for (const SingleEditRow& row : SingleEdits)
        if ((this->*row.edit)->text() == StartText(row, before))
            (this->*row.edit)->setText(StartText(row, wording_.Separator()));
}

