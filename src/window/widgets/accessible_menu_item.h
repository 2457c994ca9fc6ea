// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessibleInterface>
#include <QPointer>

class QAction;
class QWidget;

// What a screen reader learns of a menu item that explains itself: the same
// as Qt's own menu item reports, and as its description the item's "What's
// This" text (for a map, its matrix), which Qt 6.4 leaves out.
class AccessibleMenuItem : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AccessibleMenuItem(QWidget* owner, QAction* action);

    void* interface_cast(QAccessible::InterfaceType t) override;
    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    // QAccessibleActionInterface
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QPointer<QWidget> owner_; // the menu or menu bar that shows the item
    QPointer<QAction> action_;
};

// The factory for QAccessible::installFactory: menu items with a "What's
// This" text report it as their description.
QAccessibleInterface* AccessibleMenuItemFor(const QString& className, QObject* object);
