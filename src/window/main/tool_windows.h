// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

#include "geometry/affine_map.h"
#include "window/views/custom_map_dialog.h"
#include "words/coordinate_words.h"

class HistoryWindow;
class QWidget;
class Session;

// The windows beside the main window: "Verlauf" (F9) and "Eigene Abbildung"
// (Strg+M), each made when first asked for and kept. The history opens
// beside the main window where the screen has room, else over the picture,
// never over the boxes; afterwards it stays where the user puts it. Both
// get the lesson's keys (`shareKeys`); a typed map is handed to `apply`.
class ToolWindows : public QObject {
public:
    ToolWindows(QWidget* window, const QWidget* picture, const Session& session,
                std::function<void(QWidget*)> shareKeys, std::function<void(const AffineMap&)> apply);

    void ShowHistory(const QString& separator, CoordinateNames names);
    // The history anew where it is shown: after a step, or other words.
    void Refresh(const QString& separator, CoordinateNames names);
    HistoryWindow* History() const { return history_; }

    void ShowCustomMap(const std::vector<CustomMapDialog::Preset>& presets, const QString& separator);
    CustomMapDialog* CustomMap() const { return customMap_; }

private:
    QPoint HistoryPlace(QSize inner) const;

    QWidget* window_;
    const QWidget* picture_;
    const Session& session_;
    std::function<void(QWidget*)> shareKeys_;
    std::function<void(const AffineMap&)> apply_;
    HistoryWindow* history_ = nullptr;
    CustomMapDialog* customMap_ = nullptr;
};
