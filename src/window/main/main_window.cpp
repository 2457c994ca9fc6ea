// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window put together: its controls, its menu and the objects it
// hands its concerns to, wired to the commands; and what it does with the
// keys and the regional settings.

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
#include "window/main/worksheet_output.h"
#include "window/main/wording.h"
#include "window/widgets/number_edit.h"
#include "drawing/figure_drawing.h"
#include "window/widgets/picture_widget.h"

namespace {

// A red diagonal cross, the picture of a cancel button.
QIcon CancelIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(3, 3, 12, 12);
    painter.drawLine(12, 3, 3, 12);
    return QIcon(pixmap);
}

} // namespace


THauptseite::THauptseite(QWidget* parent) : QMainWindow(parent)
{
    Hauptseite = this;
    // What screen readers get from the edit boxes and the map commands,
    // set up once per process, before the first control is asked.
    static const bool accessible = [] {
        QAccessible::installFactory(AccessibleLineEditFor);
        QAccessible::installFactory(AccessibleMenuItemFor);
        QAccessible::installFactory(AccessiblePictureFor);
        InstallQuietUpdates();
        return true;
    }();
    Q_UNUSED(accessible);
    wording_.ReadSeparator(locale());
    worksheets_ = new WorksheetOutput(this, [this] { return CurrentWorksheet(); });
    files_ = new LessonFiles(
        this, [this] { return CurrentLesson(); }, [this](const LessonFile& lesson) { Replay(lesson); });
    files_->OnFileChanged([this] {
        session_.History().setClean();
        UpdateTitle();
    });
    BuildLayout();
    FormCreate(this);
    for (QLineEdit* edit : {VxEdit, VyEdit, VzEdit, FactorEdit, AngleEdit})
        connect(edit, &QLineEdit::textChanged, this, &THauptseite::UpdateMapTexts);
    UpdateMapTexts();
    session_.DescribeStart(QStringLiteral("Gitter und Achsen"));
    connect(&session_, &Session::Changed, this, &THauptseite::ShowLesson);
    connect(&session_, &Session::InputsChanged, this, &THauptseite::ShowInputs);
    connect(&session_.History(), &QUndoStack::indexChanged, files_, &LessonFiles::KeepSoon);
    setAcceptDrops(true);
    ShowLesson();
}

THauptseite::~THauptseite()
{
    files_->Close();
    if (Hauptseite == this)
        Hauptseite = nullptr;
}

void THauptseite::BuildLayout()
{
    setFont(WindowFont(11, false));
    auto* client = new QWidget(this);
    client->setAutoFillBackground(true);
    setCentralWidget(client);

    Image1 = new PictureWidget(session_.Canvas(), client);
    Image1->setObjectName("Image1");
    Image1->setAccessibleName("Zeichnung");
    Image1->SetDescriber([this] {
        const LessonState& state = session_.State();
        QString described = DescribePicture(LastDrawn(), state.images, state.describedPoints, wording_.Separator());
        if (fixedAction_ && fixedAction_->isChecked()) {
            const ShownFixedElements fixed = FixedElementsNow();
            described += fixed.elements.empty() ? QStringLiteral(" Fixelemente: keine gezeigt.")
                                                : QStringLiteral(" Fixelemente: ") + fixed.sentences.join(QStringLiteral("; ")) + '.';
        }
        return described;
    });
    connect(Image1, &PictureWidget::saveRequested, this, &THauptseite::SavePicture);
    // Strg+S saves the lesson; the picture has Strg+E (export).
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), this);
    connect(save, &QShortcut::activated, this, &THauptseite::SavePicture);
    Image1->move(10, 5);
    announcer_ = new Announcer(client);
    // In the strip under the picture, where the layout has nothing.
    undoNotice_ = new QLabel(QStringLiteral("Bild gelöscht – Strg+Z holt es zurück."), client);
    undoNotice_->setObjectName("UndoNotice");
    undoNotice_->setGeometry(10, 607, 600, 18);
    undoNotice_->hide();
    undoNoticeTimer_ = new QTimer(this);
    undoNoticeTimer_->setSingleShot(true);
    undoNoticeTimer_->setInterval(6000);
    connect(undoNoticeTimer_, &QTimer::timeout, undoNotice_, &QWidget::hide);
    stepLabel_ = new QLabel(client);
    stepLabel_->setObjectName("StepLabel");
    stepLabel_->setGeometry(10, 607, 930, 18);
    // A long step's name wraps; its further lines go up over the picture's
    // lower edge, on the window's colour, rather than being cut.
    stepLabel_->setWordWrap(true);
    stepLabel_->setAutoFillBackground(true);
    stepLabel_->hide();
    tools_ = new ToolWindows(
        this, Image1, session_, [this](QWidget* window) { ShareLessonKeys(window); },
        [this](const AffineMap& map) {
            Execute(command::TypedMap{map, CheckedEdges()});
            Announce(LastDrawn());
        });
    presenter_ = new Presenter(this, session_, stepLabel_,
                               {[this] { return ViewSteps(); }, [this] { return wording_.AxisNames(); },
                                [this](const QString& sentence) { Announce(sentence); },
                                [this] { return FixedElementsNow(); }, [this] { return fixedAction_->isChecked(); },
                                [this](bool shown) { fixedAction_->setChecked(shown); },
                                [this](bool wholeLesson) {
                                    ShowMotion(wholeLesson ? MotionPlayer::Span::WholeLesson
                                                           : MotionPlayer::Span::LastStep);
                                },
                                [this] { return namesAction_->isChecked(); },
                                [this](bool shown) { namesAction_->setChecked(shown); }});
    BuildHistoryActions();
    BuildLabels();
    BuildResetButton();
    BuildMenu();
    resize(OuterWidth, OuterHeight);
}

void THauptseite::BuildHistoryActions()
{
    // In the picture's context menu, before what it offers of the picture;
    // their keys work anywhere in the window, as the picture never has the
    // focus.
    undoAction_ = new QAction(Image1);
    undoAction_->setObjectName("Rueckgaengig");
    undoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoAction_ = new QAction(Image1);
    redoAction_->setObjectName("Wiederholen");
    redoAction_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    for (QAction* action : {undoAction_, redoAction_})
        action->setShortcutContext(Qt::WindowShortcut);
    QUndoStack& history = session_.History();
    connect(undoAction_, &QAction::triggered, this, [this] {
        const QString step = session_.History().undoText();
        session_.History().undo();
        Announce(QStringLiteral("Rückgängig: ") + step);
    });
    connect(redoAction_, &QAction::triggered, this, [this] {
        const QString step = session_.History().redoText();
        session_.History().redo();
        Announce(QStringLiteral("Wiederholen: ") + step);
    });
    connect(&history, &QUndoStack::indexChanged, this, &THauptseite::UpdateHistoryActions);
    connect(&history, &QUndoStack::cleanChanged, this, &THauptseite::UpdateHistoryActions);
    auto* showHistory = new QAction(QStringLiteral("Verlauf …"), Image1);
    showHistory->setObjectName("Verlauf");
    showHistory->setShortcut(QKeySequence(Qt::Key_F9));
    showHistory->setShortcutContext(Qt::WindowShortcut);
    connect(showHistory, &QAction::triggered, this, &THauptseite::ShowHistory);
    auto* customMap = new QAction(QStringLiteral("Eigene Abbildung …"), Image1);
    customMap->setObjectName("EigeneAbbildung");
    customMap->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    customMap->setShortcutContext(Qt::WindowShortcut);
    connect(customMap, &QAction::triggered, this, &THauptseite::ShowCustomMap);
    BuildFixedElementsAction();
    BuildMotionActions();
    lessonKeys_ = {undoAction_, redoAction_, showHistory, customMap, fixedAction_, namesAction_, motionAction_,
                   lessonMotionAction_};
    for (QAction* action : Image1->actions())
        if (action->objectName() == QLatin1String("BildKopieren"))
            lessonKeys_ << action;
    const auto separator = [this] {
        auto* line = new QAction(Image1);
        line->setSeparator(true);
        return line;
    };
    QAction* first = Image1->actions().value(0);
    Image1->insertActions(first, {undoAction_, redoAction_, separator(), showHistory, customMap, separator(), fixedAction_,
                                  namesAction_, motionAction_, lessonMotionAction_, separator()});
    UpdateHistoryActions();
}

void THauptseite::BuildFixedElementsAction()
{
    fixedElements_ = std::make_unique<FixedElementsOfLesson>(session_);
    fixedAction_ = new QAction(QStringLiteral("Fixelemente zeigen"), Image1);
    fixedAction_->setObjectName("FixelementeZeigen");
    fixedAction_->setCheckable(true);
    fixedAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    fixedAction_->setShortcutContext(Qt::WindowShortcut);
    fixedAction_->setToolTip(QStringLiteral("Fixpunkte, Fixpunktgeraden und -ebenen, Drehachse, Spiegelebene und "
                                            "Eigenrichtungen der Abbildung im Bild zeigen"));
    connect(fixedAction_, &QAction::toggled, this, [this](bool shown) {
        Image1->update();
        if (PresentationView* view = presenter_ ? presenter_->View() : nullptr)
            view->ShowFixedElements(shown);
        const ShownFixedElements fixed = FixedElementsNow();
        Announce(!shown                   ? QStringLiteral("Fixelemente ausgeblendet")
                 : fixed.elements.empty() ? QStringLiteral("Fixelemente gezeigt: keine")
                                          : QStringLiteral("Fixelemente gezeigt: ") + fixed.sentences.join(QStringLiteral("; ")));
    });
    // The names of the points and axes, off by default so that the picture
    // stays as the layout has it; the same choice as the presentation's N.
    namesAction_ = new QAction(QStringLiteral("Namen zeigen"), Image1);
    namesAction_->setObjectName("NamenZeigen");
    namesAction_->setCheckable(true);
    namesAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    namesAction_->setShortcutContext(Qt::WindowShortcut);
    connect(namesAction_, &QAction::toggled, this, [this](bool shown) {
        Image1->update();
        if (PresentationView* view = presenter_ ? presenter_->View() : nullptr)
            view->ShowNames(shown);
        Announce(shown ? QStringLiteral("Namen gezeigt") : QStringLiteral("Namen ausgeblendet"));
    });
    Image1->SetOverlay([this](QPainter& painter) { PaintFixedElementsOver(painter); });
}

void THauptseite::BuildMotionActions()
{
    motion_ = new MotionPlayer(session_, this);
    const auto add = [this](const QString& caption, const char* name, QKeySequence key, MotionPlayer::Span span) {
        auto* action = new QAction(caption, Image1);
        action->setObjectName(name);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, span] { ShowMotion(span); });
        return action;
    };
    motionAction_ = add(QStringLiteral("Bewegung zeigen"), "BewegungZeigen", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B),
                        MotionPlayer::Span::LastStep);
    motionAction_->setToolTip(QStringLiteral("Die Figur der letzten Abbildung in zwei Sekunden in ihr Bild bewegen; "
                                             "Leertaste hält an, Esc springt ans Ende"));
    lessonMotionAction_ = add(QStringLiteral("Bewegung der ganzen Lektion zeigen"), "LektionBewegen",
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L), MotionPlayer::Span::WholeLesson);
    connect(motion_, &MotionPlayer::frameChanged, this, [this] {
        Image1->update();
        if (PresentationView* view = presenter_ ? presenter_->View() : nullptr)
            view->update();
    });
    connect(motion_, &MotionPlayer::finished, this, [this] {
        Image1->SetFrame({});
        if (PresentationView* view = presenter_ ? presenter_->View() : nullptr)
            view->SetMoment({});
    });
    // A command while it plays shows its own picture at once.
    connect(&session_, &Session::Changed, motion_, &MotionPlayer::Finish);
}

void THauptseite::ShowMotion(MotionPlayer::Span span)
{
    if (!motion_->Start(span)) {
        QApplication::beep();
        Announce(QStringLiteral("Keine Abbildung im Bild, die sich bewegen ließe"));
        return;
    }
    Image1->SetFrame([this] { return motion_->PixelFrame(); });
    if (PresentationView* view = presenter_ ? presenter_->View() : nullptr)
        view->SetMoment([this] { return motion_->Running() ? &motion_->DrawnMoment() : nullptr; });
}

void THauptseite::ShareLessonKeys(QWidget* window)
{
    // An action's window shortcut works in every window it was added to.
    window->addActions(lessonKeys_);
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), window);
    connect(save, &QShortcut::activated, this, &THauptseite::SavePicture);
    // An edit box there keeps its own Ctrl+Z first, as here: the window's
    // filter of the application's events sees its keys too.
}

void THauptseite::BuildResetButton()
{
    BitBtn1 = new QPushButton(" ", centralWidget());
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setAccessibleName("Kanten löschen und Bild erneuern");
    BitBtn1->setIcon(CancelIcon());
    BitBtn1->setGeometry(888, 184, 33, 33);
    BitBtn1->setAutoDefault(true); // Enter clicks it when it has the focus
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Run([this] { BitBtn1Click(BitBtn1); }); });
    // The cancel button of the window: Esc clicks it from every control.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, BitBtn1, [this] {
        // An Esc pressed again after one that closed a menu, left the menu
        // bar or closed a dialog is a person getting out, not asking to
        // clear the picture.
        if (std::exchange(escapeSpent_, false))
            return;
        BitBtn1->click();
    });
    // Every key and click of the program passes the window's filter: the
    // spent Esc, the keys of a presentation and an edit box's own Ctrl+Z,
    // in this window and in its tool windows.
    qApp->installEventFilter(this);
}

void THauptseite::BuildMenu()
{
    // Desktops with a global menu bar would take the menu out of the window,
    // moving everything below it up, and might not offer the six commands
    // of the bar itself: the menu stays where the layout puts it. It is let
    // go of before it belongs to the window, so it is never offered at all.
    MainMenu1 = new QMenuBar;
    MainMenu1->setNativeMenuBar(false);
    setMenuBar(MainMenu1);
    MainMenu1->setVisible(true); // an offered bar was hidden from the window
    MainMenu1->setObjectName("MainMenu1");

    std::map<QString, QMenu*> submenus;
    for (const MenuRow& row : MenuRows()) {
        const QString caption = QString::fromUtf8(row.caption);
        QAction* item;
        if (!row.handler && !row.map) {
            QMenu* submenu = MainMenu1->addMenu(caption);
            submenu->setFont(font()); // a popup is a window of its own and would not inherit it
            submenu->setToolTipsVisible(true); // each map shows its matrix
            submenus[row.name] = submenu;
            item = submenu->menuAction();
        } else {
            // The bar and the submenus both take their items as actions.
            QWidget* menu = row.menu ? static_cast<QWidget*>(submenus.at(row.menu)) : MainMenu1;
            item = menu->addAction(caption);
            if (row.handler)
                connect(item, &QAction::triggered, this,
                        [this, handler = row.handler, item] { Run([this, handler, item] { (this->*handler)(item); }); });
            else // a map of the catalogue needs no handler of its own
                connect(item, &QAction::triggered, this,
                        [this, kind = *row.map] { Run([this, kind] { MapCommand(kind); }); });
        }
        item->setObjectName(row.name);
        menuItems_[row.name] = item;
    }
    BuildLessonMenu();
}

void THauptseite::FormCreate(QObject*)
{
    move(50, 50);
    ShowLabels();
    DrawGrid();
    DrawAxes();
    CreateInputEdits();
    CreateEdgeBoxes();
    CreateCurrentEdits();
}

bool THauptseite::eventFilter(QObject* watched, QEvent* event)
{
    // Ctrl+Z in an edit box takes back the typing there, as everywhere in
    // Qt; once the box has nothing left to take back, the key goes on to
    // the lesson's history. Likewise for Ctrl+Y and Ctrl+Shift+Z.
    if (motion_ && motion_->Running() && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        // While the figure moves, Space holds it and Esc ends it on its
        // image, in this window and in the presentation; every other key
        // does what it always does.
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Space || key->key() == Qt::Key_Escape) && key->modifiers() == Qt::NoModifier) {
            if (event->type() == QEvent::KeyPress) {
                if (key->key() == Qt::Key_Space)
                    motion_->TogglePause();
                else
                    motion_->Finish();
            }
            event->accept();
            return true;
        }
    }
    if (presenter_ && presenter_->Presenting() && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        // While presenting, the keys of the steps are taken before any box
        // or shortcut of this window sees them.
        auto* widget = qobject_cast<QWidget*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        const int direction = key->key() == Qt::Key_PageDown || key->key() == Qt::Key_Right || key->key() == Qt::Key_Space ? 1
                              : key->key() == Qt::Key_PageUp || key->key() == Qt::Key_Left                                ? -1
                                                                                                                          : 0;
        const bool handled = direction != 0 || key->key() == Qt::Key_Escape;
        if (handled && widget && widget->window() == this && key->modifiers() == Qt::NoModifier) {
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept(); // the key comes as a key, not as a shortcut
                return true;
            }
            if (key->key() == Qt::Key_Escape)
                StopPresenting();
            else
                presenter_->Step(direction);
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress) {
        // An Esc taken by a menu, the menu bar or another window spends the
        // next Esc in this window; any other key or a click lets it be.
        const auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (key && key->key() == Qt::Key_Escape && widget && !key->isAutoRepeat())
            escapeSpent_ = widget == MainMenu1 || qobject_cast<QMenu*>(widget) || widget->window() != this;
        else if (!key || (key->key() != Qt::Key_Escape && !key->isAutoRepeat()))
            escapeSpent_ = false;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        const auto isOneOf = [&](const QAction* action) { return action->shortcuts().contains(pressed); };
        if (edit && ((isOneOf(undoAction_) && !edit->isUndoAvailable()) ||
                     (isOneOf(redoAction_) && !edit->isRedoAvailable()))) {
            event->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void THauptseite::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange) {
        // The window's locale is the regional settings' unless the program
        // sets another; the application hands every window the new one when
        // the settings change.
        const QString before = wording_.Separator();
        if (wording_.ReadSeparator(locale()) && FactorEdit) {
            // What the program wrote, it writes anew with the new separator:
            // a start text while it is untouched, and the lower grid.
            RewriteStartTexts(before);
            showings_ = -1;
            ShowCurrentCoordinates();
        }
        if (FactorEdit) {
            UpdateMapTexts();
            session_.RenameSteps([this](const Command& command) { return WordsFor(command).name; });
            UpdateHistoryActions();
        }
        tools_->Refresh(wording_.Separator(), wording_.Names());
    }
    QMainWindow::changeEvent(event);
}
