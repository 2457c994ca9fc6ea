// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

#include <functional>

#include "window/views/worksheet.h"

class QWidget;

// "Arbeitsblatt drucken …" (Strg+P) and "Arbeitsblatt als PDF speichern …"
// (Strg+Umschalt+P): the worksheet of the lesson as it is now (`current`),
// printed or written as a PDF; what fails is named in the error box over
// the window. In the browser the PDF is offered as a download; where the
// build has no printing, printing saves the PDF, which prints anywhere.
class WorksheetOutput : public QObject {
public:
    WorksheetOutput(QWidget* window, std::function<Worksheet()> current);

    bool SaveAs(const QString& path);
    void SaveWithDialog();
    void Print();

private:
    QWidget* window_;
    std::function<Worksheet()> current_;
};
