// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/picture_widget.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>

#include "drawing/surface.h"

PictureWidget::PictureWidget(const Surface& surface, QWidget* parent)
    : QWidget(parent), surface_(surface)
{
    setFixedSize(SurfaceSize, SurfaceSize);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The picture's context menu: the picture as it is now, for a worksheet,
    // on the clipboard or in a file.
    auto* copy = new QAction(QStringLiteral("Bild kopieren"), this);
    copy->setObjectName("BildKopieren");
    connect(copy, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setImage(surface_.Image()); });
    addAction(copy);
    auto* save = new QAction(QStringLiteral("Bild speichern …"), this);
    save->setObjectName("BildSpeichern");
    // Shown beside the item; the window's own Ctrl+S does the work, as the
    // picture never has the focus.
    save->setShortcut(QKeySequence::Save);
    save->setShortcutContext(Qt::WidgetShortcut);
    connect(save, &QAction::triggered, this, &PictureWidget::saveRequested);
    addAction(save);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

namespace {

class AccessiblePicture : public QAccessibleWidget {
public:
    explicit AccessiblePicture(PictureWidget* picture) : QAccessibleWidget(picture) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return static_cast<const PictureWidget*>(widget())->Description();
        return QAccessibleWidget::text(t);
    }
};

} // namespace

QAccessibleInterface* AccessiblePictureFor(const QString& className, QObject* object)
{
    if (className == QLatin1String("PictureWidget") && object && object->isWidgetType())
        return new AccessiblePicture(static_cast<PictureWidget*>(object));
    return nullptr;
}

void PictureWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // On a scaled screen every drawn pixel stays a sharp block.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(0, 0, SurfaceSize, SurfaceSize), surface_.Image());
}
