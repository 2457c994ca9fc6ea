// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/main/tool_windows.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

#include "window/views/history_window.h"

// Makes the two side windows on first request, keeps them for later calls and brings them to the
// front each time they are asked for. A null pointer marks the first call, and only then are the
// history's size and place, the dialog's starting map and the shared keys set. Refresh updates a
// history that exists and never makes one. The session is held by reference, so it must stay valid
// as long as these windows use it.
ToolWindows::ToolWindows(QWidget* window, const QWidget* picture, const Session& session,
                         std::function<void(QWidget*)> shareKeys, std::function<void(const AffineMap&)> apply)
    : QObject(window), window_(window), picture_(picture), session_(session), shareKeys_(std::move(shareKeys)),
      apply_(std::move(apply))
{
}

QPoint ToolWindows::HistoryPlace(QSize inner) const
{
    // QRect::right() is left + width − 1. An outer frame at x = 100, 800 wide, has right() 899, so
    // the history goes to 900; to the left, a 300 wide one would start at −200, which a screen
    // beginning at 0 rejects.
    const QRect outer = window_->frameGeometry();
    const QRect geometry = window_->geometry();
    const QMargins frame(geometry.left() - outer.left(), geometry.top() - outer.top(), outer.right() - geometry.right(),
                         outer.bottom() - geometry.bottom());
    // Not yet shown, the history has no frame to measure, so the main window's stands in.
    const QSize size = inner.grownBy(frame);
    // Without a screen the rectangle is null and contains nothing, which leads to the place over
    // the picture.
    const QRect screen = window_->screen() ? window_->screen()->availableGeometry() : QRect();
    for (const QPoint place : {QPoint(outer.right() + 1, outer.top()), QPoint(outer.left() - size.width(), outer.top()),
                               QPoint(outer.left(), outer.bottom() + 1)})
        if (screen.contains(QRect(place, size)))
            return place;
    // No room beside: over the picture, whose place the boxes never share.
    const QPoint picture = picture_->mapToGlobal(QPoint(0, 0));
    return {picture.x(), picture.y()};
}

void ToolWindows::ShowHistory(const QString& separator, CoordinateNames names)
{
    if (!history_) {
        history_ = new HistoryWindow(session_, window_);
        // Not wider than the picture it may lie over; afterwards it stays
        // where the user puts it, for the rest of the run.
        history_->resize(std::min(history_->width(), picture_->width() - 10), history_->height());
        // Only after the resize, since the place depends on the final size.
        history_->move(HistoryPlace(history_->size()));
        shareKeys_(history_);
    }
    history_->SetCoordinateNames(names);
    history_->Refresh(separator);
    history_->show();
    history_->raise();
    history_->activateWindow();
}

void ToolWindows::Refresh(const QString& separator, CoordinateNames names)
{
    if (!history_)
        return;
    // A hidden history still takes the names; its content can wait, as ShowHistory refreshes
    // before showing.
    history_->SetCoordinateNames(names);
    if (history_->isVisible())
        history_->Refresh(separator);
}

void ToolWindows::ShowCustomMap(const std::vector<CustomMapDialog::Preset>& presets, const QString& separator)
{
    // Noted before the pointer is set, because the filling below must follow Offer and happen only
    // once.
    const bool first = !customMap_;
    if (first)
        customMap_ = new CustomMapDialog(apply_, window_);
    customMap_->Offer(presets, separator);
    if (first) {
        customMap_->Fill(IdentityMap());
        shareKeys_(customMap_);
    }
    customMap_->show();
    customMap_->raise();
    customMap_->activateWindow();
}
