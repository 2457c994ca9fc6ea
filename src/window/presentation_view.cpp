// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/presentation_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "drawing/picture_painter.h"
#include "drawing/surface.h"

namespace {

constexpr double ZoomStep = 1.25;
// Far enough to see a point a billion pixels away, near enough to see a
// single pixel of the picture as a large square.
constexpr double SmallestScale = 1e-9;
constexpr double LargestScale = 64;
// Room left around everything "Alles zeigen" brings into view.
constexpr double Margin = 0.05;
const QString KeysHint = QStringLiteral("← → Schritt   + − Zoom   A alles zeigen   0 einpassen   Esc zurück");

} // namespace

PresentationView::PresentationView(const Surface& surface, QWidget* parent)
    : QWidget(parent, Qt::Window), surface_(surface)
{
    setWindowTitle(QStringLiteral("Raumabbildungen – Präsentation"));
    setAccessibleName(QStringLiteral("Präsentation der Zeichnung"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont large = font();
    large.setPixelSize(28);
    setFont(large);
}

QTransform PresentationView::ViewTransform() const
{
    // The middle on a whole pixel: pixel for pixel, the picture's pixels
    // then fall on the screen's.
    QTransform transform;
    transform.translate(std::floor(width() / 2.0), std::floor(height() / 2.0));
    transform.scale(scale_, scale_);
    transform.translate(-centre_.x(), -centre_.y());
    return transform;
}

void PresentationView::SetView(double scale, QPointF centre)
{
    scale_ = std::clamp(scale, SmallestScale, LargestScale);
    centre_ = centre;
    fitted_ = false;
    update();
}

void PresentationView::FitPicture()
{
    // The 600 × 600 picture as large as the screen allows, the lower edge's
    // line below it.
    const double room = std::min(width(), height() - 2 * fontMetrics().height());
    scale_ = std::max(room, 1.0) / SurfaceSize;
    centre_ = QPointF(SurfaceSize / 2.0, SurfaceSize / 2.0);
    fitted_ = true;
    update();
}

void PresentationView::ShowAll()
{
    const std::optional<QRectF> extent = PictureExtent(surface_);
    if (!extent) {
        FitPicture();
        return;
    }
    const QRectF all = extent->united(QRectF(0, 0, SurfaceSize, SurfaceSize));
    const double room = std::min(width() / all.width(), (height() - 2 * fontMetrics().height()) / all.height());
    SetView(room * (1 - 2 * Margin), all.center());
}

void PresentationView::ZoomBy(double factor, QPointF at)
{
    const QPointF before = ViewTransform().inverted().map(at);
    scale_ = std::clamp(scale_ * factor, SmallestScale, LargestScale);
    // Keep the picture's point under `at` where it is.
    const QPointF after = ViewTransform().inverted().map(at);
    centre_ += before - after;
    fitted_ = false;
    update();
}

void PresentationView::SetStepText(const QString& text)
{
    stepText_ = text;
    update();
}

void PresentationView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QTransform transform = ViewTransform();
    const QRectF visible = transform.inverted().mapRect(QRectF(rect()));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setTransform(transform);
    PaintPicture(painter, surface_, visible);
    painter.resetTransform();
    // Pixel for pixel, the picture is its own pixels, as the main window
    // shows them; what lies beyond it is drawn around them.
    const QPointF corner = transform.map(QPointF(0, 0));
    if (scale_ == 1 && corner == corner.toPoint())
        painter.drawImage(corner.toPoint(), surface_.Image());

    // The lower edge: the step on the left, the keys on the right in grey.
    const QRect line(0, height() - fontMetrics().height() - 8, width(), fontMetrics().height() + 8);
    painter.fillRect(line, QColor(255, 255, 255, 230));
    painter.setPen(Qt::black);
    painter.drawText(line.adjusted(16, 0, -16, 0), Qt::AlignVCenter | Qt::AlignLeft, stepText_);
    QFont small = font();
    small.setPixelSize(font().pixelSize() * 2 / 3);
    painter.setFont(small);
    painter.setPen(QColor(0x60, 0x60, 0x60));
    painter.drawText(line.adjusted(16, 0, -16, 0), Qt::AlignVCenter | Qt::AlignRight, KeysHint);
}

void PresentationView::keyPressEvent(QKeyEvent* event)
{
    const QPointF middle(width() / 2.0, height() / 2.0);
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        emit ended();
        return;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        ZoomBy(ZoomStep, middle);
        return;
    case Qt::Key_Minus:
        ZoomBy(1 / ZoomStep, middle);
        return;
    case Qt::Key_0:
        FitPicture();
        return;
    case Qt::Key_1:
        SetView(1, QPointF(SurfaceSize / 2.0, SurfaceSize / 2.0));
        return;
    case Qt::Key_A:
        ShowAll();
        return;
    case Qt::Key_Left:
    case Qt::Key_PageUp:
        emit stepRequested(-1);
        return;
    case Qt::Key_Right:
    case Qt::Key_PageDown:
    case Qt::Key_Space:
        emit stepRequested(1);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void PresentationView::wheelEvent(QWheelEvent* event)
{
    const double notches = event->angleDelta().y() / 120.0;
    if (notches != 0)
        ZoomBy(std::pow(ZoomStep, notches), event->position());
    event->accept();
}

void PresentationView::mousePressEvent(QMouseEvent* event)
{
    dragFrom_ = event->position().toPoint();
}

void PresentationView::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint now = event->position().toPoint();
    centre_ -= QPointF(now - dragFrom_) / scale_;
    dragFrom_ = now;
    fitted_ = false;
    update();
}

void PresentationView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (fitted_)
        FitPicture();
}
