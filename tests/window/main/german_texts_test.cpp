// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's own words, where the user meets them, in German like the rest.

#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>

#include "window_fixture.h"

namespace {

// An item's caption as the user reads it: without the mnemonic's marker
// and without the shortcut shown beside it.
QString Caption(const QAction* action)
{
    QString text = action->text().section('\t', 0, 0);
    text.remove('&');
    return text;
}

using GermanTexts = WindowTest;

} // namespace

TEST_F(GermanTexts, EditBoxContextMenu)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QLineEdit* edit = window->FactorEdit;
    // A right click into the box, as the user opens the menu.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "the box shows its menu";
    QStringList captions;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            captions << Caption(action);
    menu->close();
    EXPECT_EQ(captions, (QStringList{"Rückgängig", "Wiederherstellen", "Ausschneiden", "Kopieren", "Einfügen",
                                     "Löschen", "Alles auswählen"}));
}

TEST_F(GermanTexts, SaveDialog)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QStringList buttons, labels;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        for (const QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->isVisible() && !button->text().isEmpty())
                buttons << button->text().remove('&');
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty())
                labels << label->text().remove('&');
        dialog->reject();
    });
    window->SavePicture();
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"Abbrechen", "Speichern"}));
    for (const char* english : {"Look in:", "File name:", "Files of type:"})
        EXPECT_FALSE(labels.contains(english)) << english << " in " << labels.join(" | ").toStdString();
    for (const char* german : {"Suchen in:", "Dateiname:", "Dateien des Typs:"})
        EXPECT_TRUE(labels.contains(german)) << german << " not in " << labels.join(" | ").toStdString();
}
