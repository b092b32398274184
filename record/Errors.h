#pragma once

#include <QString>

#include <exception>

// An error that ends the running command. Its message is the text the user sees in the
// error box; the texts are the platform's ones that users of this program know.
class PlatformError : public std::exception
{
public:
    explicit PlatformError(QString message);

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// The messages a user can meet, each filled in the way the platform fills it.
namespace Messages {
QString cannotCreateFile(const QString &fileName);
QString cannotOpenFile(const QString &fileName);
QString streamWriteError();
QString textExceedsCapacity();
QString notAValidDate(const QString &text);
QString notAValidInteger(const QString &text);
QString listIndexOutOfBounds(int index);
QString dateNeedsCheckbox();
QString failedToSetCalendarDate();
} // namespace Messages
