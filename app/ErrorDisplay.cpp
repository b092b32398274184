#include "app/ErrorDisplay.h"

#include "record/Cp1251.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace ErrorDisplay {

QString boxText(const QString &message)
{
    if (message.isEmpty())
        return message;
    // A character the code page lacks would be written as "?", whose code is above 46.
    const int code = Cp1251::byteOf(message.back());
    constexpr int FullStop = '.';
    if (code >= 0 && code <= FullStop)
        return message;
    return message + QLatin1Char('.');
}

void show(const QString &message, QWidget *parent)
{
    QMessageBox box(
        QMessageBox::Critical, QGuiApplication::applicationDisplayName(), boxText(message), QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace ErrorDisplay
