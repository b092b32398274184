/*
 * Builds the error that ends a command and the texts it shows. The Messages functions only return
 * a string and throw nothing, so a caller may wrap one in PlatformError or pass it on, as
 * PickerDates::refusal does.
 */
#include "record/Errors.h"

// The UTF-8 copy is kept because what() returns a pointer into it. m_message must stay declared
// before m_utf8, which is built from it.
PlatformError::PlatformError(QString message)
    : m_message(std::move(message))
    , m_utf8(m_message.toUtf8())
{ }

namespace Messages {

QString cannotCreateFile(const QString &fileName)
{
    return QStringLiteral("Cannot create file %1").arg(fileName);
}

QString cannotOpenFile(const QString &fileName)
{
    return QStringLiteral("Cannot open file %1").arg(fileName);
}

QString streamWriteError()
{
    return QStringLiteral("Stream write error");
}

QString textExceedsCapacity()
{
    return QStringLiteral("Text exceeds memo capacity");
}

QString notAValidDate(const QString &text)
{
    return QStringLiteral("'%1' is not a valid date").arg(text);
}

QString notAValidInteger(const QString &text)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

QString listIndexOutOfBounds(int index)
{
    return QStringLiteral("List index out of bounds (%1)").arg(index);
}

QString dateNeedsCheckbox()
{
    return QStringLiteral("You must be in ShowCheckbox mode to set to this date");
}

QString failedToSetCalendarDate()
{
    return QStringLiteral("Failed to set calendar date or time");
}

} // namespace Messages
