// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>

#include "geometry/figure.h"
#include "window/main/hauptseite.h"
#include "geometry/linear_maps.h"
#include "geometry/projection.h"

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// What an error box showed: its message as a screen reader reads it from
// the box's static text, which is also what the label paints, and the
// second line under it (empty for none).
struct ErrorBox {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    qsizetype buttons;
    QString hint;
};

// The box's static texts as the accessibility interface gives them to a
// screen reader, each label checked to paint its text as it stands.
inline QStringList DisplayedTexts(QMessageBox* box)
{
    QStringList texts;
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(box);
    for (int i = 0; dialog && i < dialog->childCount(); ++i) {
        QAccessibleInterface* child = dialog->child(i);
        if (child->role() != QAccessible::StaticText || child->text(QAccessible::Name).isEmpty())
            continue;
        if (auto* label = qobject_cast<QLabel*>(child->object())) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << "markup in the message would be read as markup";
        }
        texts << child->text(QAccessible::Name);
    }
    return texts;
}

// The message, without the second line, and the second line if a screen
// reader can read it.
inline ErrorBox ReadErrorBox(QMessageBox* box)
{
    QStringList texts = DisplayedTexts(box);
    QString hint;
    if (!box->informativeText().isEmpty() && texts.removeOne(box->informativeText()))
        hint = box->informativeText();
    return ErrorBox{box->windowTitle(), texts.join('\n'), box->icon(), box->buttons().size(), hint};
}

// Runs an action and reads and closes the error box it opens, if any. The
// timer fires only inside the box's own event loop.
inline std::optional<ErrorBox> WithErrorBox(const std::function<void()>& action)
{
    std::optional<ErrorBox> seen;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen = ReadErrorBox(box);
            box->accept();
        }
    });
    timer.start(0);
    action();
    return seen;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<THauptseite>();
    }

    // Chooses a menu item; returns the error box it opened, if any.
    std::optional<ErrorBox> Choose(const char* item)
    {
        QAction* action = window->MenuItem(item);
        EXPECT_NE(action, nullptr) << item;
        return WithErrorBox([&] { action->trigger(); });
    }

    // Chooses a menu item that must succeed.
    void Do(const char* item)
    {
        const auto box = Choose(item);
        EXPECT_FALSE(box.has_value()) << item << " showed " << box->text.toStdString();
    }

    static void Type(QLineEdit* edit, const QString& text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // Qt Test types ASCII by key; "√" and "−" come as the text of a key
        // event, as a keyboard layout or a compose key gives them.
        for (const QChar c : text) {
            if (c.unicode() < 128) {
                QTest::keyClick(edit, c.toLatin1());
            } else {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QCoreApplication::sendEvent(edit, &press);
            }
        }
    }

    QImage Picture() { return window->Canvas().Image(); }
    const PointArray& Points() const { return window->Lesson().Points(); }
    const ScreenPointArray& ScreenPoints() const { return window->Lesson().ScreenPoints(); }

    QStringList CurrentTexts() const
    {
        QStringList texts;
        for (const QLineEdit* edit : window->CurrentEdits)
            texts << edit->text();
        return texts;
    }

    std::unique_ptr<THauptseite> window;
};

// The window shown and active: keys go through the window system, as a
// user's do, to its shortcuts and its focus.
class ShownWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
};
