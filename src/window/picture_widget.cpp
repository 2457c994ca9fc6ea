#include "picture_widget.h"

#include <QPainter>

#include "surface.h"

PictureWidget::PictureWidget(Surface& surface, QWidget* parent)
    : QWidget(parent), surface_(surface)
{
    setFixedSize(SurfaceSize, SurfaceSize);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, surface_.Image());
}
