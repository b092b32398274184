#include "app/ErrorDisplay.h"

#include "app/Application.h"
#include "record/Cp1251.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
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

int leastWidth(const QString &caption)
{
    // The title bar's font, bold as most window managers draw it, and room for the icon and the
    // buttons beside the caption.
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    constexpr int TitleBarButtons = 150;
    return QFontMetrics(font).horizontalAdvance(caption) + TitleBarButtons;
}

void show(const QString &message, QWidget *parent)
{
    QMessageBox box(QMessageBox::Critical, Application::title(), boxText(message), QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.setFont(Application::dialogFont());
    // The icon is a picture that readers would announce without a name; it says what kind of
    // message this is.
    if (auto *icon = box.findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label")))
        icon->setAccessibleName(QStringLiteral("Ошибка"));
    // Qt sizes the box to its text alone; a short text would leave the title bar too narrow for
    // the caption.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(leastWidth(box.windowTitle()), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
            grid->rowCount(), 0, 1, grid->columnCount());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace ErrorDisplay
