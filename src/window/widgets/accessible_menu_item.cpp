// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/widgets/accessible_menu_item.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QWindow>

namespace {

// A caption as read aloud: "&&" is an ampersand, a single "&" marks the
// keyboard letter and is not read.
QString Spoken(QString caption)
{
    // After a removal, the character that moved into place i is skipped by ++i, which is what
    // keeps the second "&" of a pair: "&Datei" becomes "Datei", "A && B" becomes "A & B".
    for (qsizetype i = 0; i < caption.size(); ++i)
        if (caption[i] == QLatin1Char('&'))
            caption.remove(i, 1);
    return caption;
}

} // namespace

// Neither object is owned. Both pointers turn null when their object is deleted, which can happen
// while a screen reader still holds this item; hence the null checks in the methods below.
AccessibleMenuItem::AccessibleMenuItem(QWidget* owner, QAction* action) : owner_(owner), action_(action) {}

void* AccessibleMenuItem::interface_cast(QAccessible::InterfaceType t)
{
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

bool AccessibleMenuItem::isValid() const
{
    return action_ && owner_;
}

QObject* AccessibleMenuItem::object() const
{
    return action_;
}

QWindow* AccessibleMenuItem::window() const
{
    if (!owner_)
        return nullptr;
    // An open menu is a window of its own and has a handle; a menu bar usually lies inside another
    // window, so the nearest native parent supplies it.
    if (QWindow* own = owner_->windowHandle())
        return own;
    const QWidget* nativeParent = owner_->nativeParentWidget();
    return nativeParent ? nativeParent->windowHandle() : nullptr;
}

// The point is in screen coordinates, like rect(). The sole thing that can be hit is the submenu.
QAccessibleInterface* AccessibleMenuItem::childAt(int x, int y) const
{
    QAccessibleInterface* submenu = child(0);
    return submenu && submenu->rect().contains(x, y) ? submenu : nullptr;
}

QAccessibleInterface* AccessibleMenuItem::parent() const
{
    return QAccessible::queryAccessibleInterface(owner_.data());
}

// A submenu is the item's single child, at index 0; childCount() and indexOfChild() follow the
// same rule.
QAccessibleInterface* AccessibleMenuItem::child(int index) const
{
    return index == 0 && action_ && action_->menu() ? QAccessible::queryAccessibleInterface(action_->menu()) : nullptr;
}

int AccessibleMenuItem::childCount() const
{
    return action_ && action_->menu() ? 1 : 0;
}

int AccessibleMenuItem::indexOfChild(const QAccessibleInterface* child) const
{
    return child && action_ && child->object() == action_->menu() ? 0 : -1;
}

QString AccessibleMenuItem::text(QAccessible::Text t) const
{
    if (!action_)
        return QString();
    switch (t) {
    case QAccessible::Name:
        return Spoken(action_->text());
    case QAccessible::Description:
        return action_->whatsThis();
    case QAccessible::Accelerator:
        return action_->shortcut().toString(QKeySequence::NativeText);
    default:
        return QString();
    }
}

// Captions belong to the program, so requests to change them are ignored.
void AccessibleMenuItem::setText(QAccessible::Text, const QString&) {}

QRect AccessibleMenuItem::rect() const
{
    QRect rect;
    // Both widgets give the geometry relative to themselves, while rect() must answer in screen
    // coordinates: an item at (40, 0) in a bar at (100, 50) is reported at (140, 50). Another kind
    // of owner leaves the rectangle empty.
    if (auto* bar = qobject_cast<QMenuBar*>(owner_.data()))
        rect = bar->actionGeometry(action_).translated(bar->mapToGlobal(QPoint(0, 0)));
    else if (auto* menu = qobject_cast<QMenu*>(owner_.data()))
        rect = menu->actionGeometry(action_).translated(menu->mapToGlobal(QPoint(0, 0)));
    return rect;
}

QAccessible::Role AccessibleMenuItem::role() const
{
    return action_ && action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
}

QAccessible::State AccessibleMenuItem::state() const
{
    QAccessible::State state;
    // With either object gone, the default state is returned before anything is dereferenced.
    if (!owner_ || !action_)
        return state;
    if (owner_->isHidden() || !owner_->isVisible())
        state.invisible = true;
    if (auto* menu = qobject_cast<QMenu*>(owner_.data()); menu && menu->activeAction() == action_)
        state.focused = true;
    if (auto* bar = qobject_cast<QMenuBar*>(owner_.data()); bar && bar->activeAction() == action_)
        state.focused = true;
    if (owner_->style()->styleHint(QStyle::SH_Menu_MouseTracking))
        state.hotTracked = true;
    // A separator counts as disabled even if its action is enabled. This has to be settled before
    // `focusable` is derived from it below.
    if (action_->isSeparator() || !action_->isEnabled())
        state.disabled = true;
    state.checkable = action_->isCheckable();
    state.checked = action_->isChecked();
    state.focusable = !state.disabled;
    return state;
}

QStringList AccessibleMenuItem::actionNames() const
{
    if (!action_ || action_->isSeparator())
        return {};
    // One action is offered, depending on whether the item has a submenu; doAction() compares
    // against the same two names.
    return {action_->menu() ? showMenuAction() : pressAction()};
}

void AccessibleMenuItem::doAction(const QString& actionName)
{
    if (!action_ || !action_->isEnabled())
        return;
    if (actionName == pressAction()) {
        action_->trigger();
    } else if (actionName == showMenuAction()) {
        // Showing the menu works as a toggle: an open submenu is hidden, otherwise the owner is
        // told to make this item its active one. Names other than the two do nothing.
        if (action_->menu() && action_->menu()->isVisible())
            action_->menu()->hide();
        else if (auto* bar = qobject_cast<QMenuBar*>(owner_.data()))
            bar->setActiveAction(action_);
        else if (auto* menu = qobject_cast<QMenu*>(owner_.data()))
            menu->setActiveAction(action_);
    }
}

QStringList AccessibleMenuItem::keyBindingsForAction(const QString&) const
{
    // The shortcut is reported as the Accelerator text instead.
    return {};
}

QAccessibleInterface* AccessibleMenuItemFor(const QString& className, QObject* object)
{
    auto* action = qobject_cast<QAction*>(object);
    // The text is checked when the interface is requested: an action with no "What's This" text at
    // that moment gets no item from here.
    if (className != QLatin1String("QAction") || !action || action->whatsThis().isEmpty())
        return nullptr;
    // An action can be shown in several places; the first menu or menu bar in the list becomes the
    // owner, and with it the source of parent, position and visibility. An action shown in
    // neither, such as one in a tool bar alone, yields null.
    for (QObject* shownIn : action->associatedObjects())
        if (qobject_cast<QMenu*>(shownIn) || qobject_cast<QMenuBar*>(shownIn))
            return new AccessibleMenuItem(static_cast<QWidget*>(shownIn), action);
    return nullptr;
}
