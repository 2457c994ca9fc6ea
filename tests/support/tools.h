// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Whether this test program can start the tool and see it end: being on the
// PATH is not enough, since the Windows build's tests under Wine find Linux's
// pdflatex there and cannot run it. The tool runs with versionFlag, which
// prints its version and touches nothing.
inline bool ToolRuns(const QString& tool, const QString& versionFlag)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(tool, {versionFlag});
    if (!process.waitForStarted(60000))
        return false;
    process.closeWriteChannel();
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Whether pdfLaTeX and Poppler's pdftotext, which compile the history's
// LaTeX copy and read the page back, can be started from here.
inline bool LatexToolsRun()
{
    return ToolRuns(QStringLiteral("pdflatex"), QStringLiteral("-version")) &&
           ToolRuns(QStringLiteral("pdftotext"), QStringLiteral("-v"));
}
