// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/picture_widget.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>

#include "drawing/surface.h"

PictureWidget::PictureWidget(Surface& surface, QWidget* parent)
    : QWidget(parent), surface_(surface)
{
    setFixedSize(SurfaceSize, SurfaceSize);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The one item of the picture's context menu: the picture as it is now,
    // for a worksheet.
    auto* copy = new QAction(QStringLiteral("Bild kopieren"), this);
    copy->setObjectName("BildKopieren");
    connect(copy, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setImage(surface_.Image()); });
    addAction(copy);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void PictureWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // On a scaled screen every drawn pixel stays a sharp block.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(0, 0, SurfaceSize, SurfaceSize), surface_.Image());
}
