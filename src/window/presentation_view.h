// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QPointF>
#include <QString>
#include <QTransform>
#include <QWidget>

class Surface;

// "Präsentation": the picture alone on the whole screen, for a class to see
// from the back row. It is drawn from the picture's display list at the
// screen's size, so that lines, their widths and the markers stay sharp.
// Wheel, + and − zoom, dragging pans, 0 fits the picture, 1 shows it pixel
// for pixel, A ("Alles zeigen") brings every image into view, also those
// beyond the picture; ← and → ask for the lesson's step back or forward;
// Esc ends it.
class PresentationView : public QWidget {
    Q_OBJECT

public:
    explicit PresentationView(const Surface& surface, QWidget* parent = nullptr);

    // How many of the screen's pixels a pixel of the picture takes, and the
    // point of the picture at the middle of the screen.
    double Scale() const { return scale_; }
    QPointF Centre() const { return centre_; }
    void SetView(double scale, QPointF centre);
    // From the picture's pixels to the view's.
    QTransform ViewTransform() const;

    void FitPicture();                          // 0
    void ShowAll();                             // A: "Alles zeigen"
    void ZoomBy(double factor, QPointF at);     // what is at `at` stays there

    // The line at the lower edge: the lesson's step.
    void SetStepText(const QString& text);
    QString StepText() const { return stepText_; }

signals:
    void stepRequested(int direction); // −1 back, +1 forward
    void ended();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const Surface& surface_;
    double scale_ = 1;
    QPointF centre_{300, 300};
    bool fitted_ = true; // follows the size of the screen until zoomed or moved
    QPoint dragFrom_;
    QString stepText_;
};
