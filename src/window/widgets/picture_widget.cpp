// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/widgets/picture_widget.h"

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
    // A key of its own, as the menu cannot be reached by screen readers;
    // Ctrl+C stays the edit boxes' copy.
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    copy->setShortcutContext(Qt::WindowShortcut);
    connect(copy, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setImage(surface_.Image()); });
    addAction(copy);
    auto* save = new QAction(QStringLiteral("Bild speichern …"), this);
    save->setObjectName("BildSpeichern");
    // Shown beside the item; the window's own Ctrl+S does the work, as the
    // picture never has the focus.
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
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

class AccessibleAnnouncer : public QAccessibleWidget {
public:
    explicit AccessibleAnnouncer(Announcer* announcer) : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const Announcer*>(widget())->Sentence();
        return QAccessibleWidget::text(t);
    }
};

} // namespace

QAccessibleInterface* AccessiblePictureFor(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("PictureWidget"))
        return new AccessiblePicture(static_cast<PictureWidget*>(object));
    if (className == QLatin1String("Announcer"))
        return new AccessibleAnnouncer(static_cast<Announcer*>(object));
    return nullptr;
}

Announcer::Announcer(QWidget* parent) : QWidget(parent)
{
    setObjectName("Ansage");
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 1, 1);
}

void Announcer::Announce(const QString& sentence)
{
    // Shown anew, it is a new notification to read.
    sentence_ = sentence;
    hide();
    show();
}

void PictureWidget::SetFrame(std::function<QImage()> frame)
{
    frame_ = std::move(frame);
    update();
}

void PictureWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // On a scaled screen every drawn pixel stays a sharp block.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(0, 0, SurfaceSize, SurfaceSize), frame_ ? frame_() : surface_.Image());
    if (overlay_)
        overlay_(painter);
}
