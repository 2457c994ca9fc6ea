#include "error_display.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

QString DisplayedMessage(const QString& message)
{
    if (!message.isEmpty() && message.back() > QChar('.'))
        return message + '.';
    return message;
}

QString ApplicationTitle(const QString& programFile)
{
    const QString name = QFileInfo(programFile).fileName();
    const QString stem = name.left(name.indexOf('.'));
    return stem.left(1) + stem.mid(1).toLower();
}

void ShowErrorBox(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(QCoreApplication::applicationFilePath()),
                    DisplayedMessage(message), QMessageBox::Ok, parent);
    box.exec();
}
