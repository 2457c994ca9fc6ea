// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts a window, and when its first frame has been painted prints the wall
// clock time in microseconds and quits. Built twice: with the program's main
// window, and with a bare Qt main window of the same outer size.

#include <QApplication>
#include <QMainWindow>
#include <QPaintEvent>
#include <QTimer>

#include <chrono>
#include <cstdio>

#ifndef BARE_WINDOW
#include "window/main/german_texts.h"
#include "window/main/hauptseite.h"
#include "window/widgets/picture_widget.h"
#endif

namespace {

class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Report once the frame that holds this paint has gone out.
            QTimer::singleShot(0, [] {
                const auto now = std::chrono::system_clock::now().time_since_epoch();
                std::printf("%lld\n",
                            static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(object, event);
    }

private:
    bool seen_ = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    FirstPaint probe;
#ifdef BARE_WINDOW
    QMainWindow window;
    window.move(50, 50);
    window.resize(950, 670);
    QWidget* painted = &window;
#else
    InstallGermanQtTexts(application); // as the program starts
    THauptseite window;
    QWidget* painted = window.Image1;
#endif
    painted->installEventFilter(&probe);
    window.show();
    return application.exec();
}
