#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

class ApplicationRecord;

// Spots applications sent more than once: the same bytes, or the same surname, first name,
// patronymic and contact e-mail (compared without regard to case and runs of spaces).
class DuplicateFinder
{
public:
    // Remembers the file and returns why it likely repeats a file seen before, naming that file;
    // "" when it does not.
    QString check(const QString &path, const QByteArray &bytes, const ApplicationRecord &record);

private:
    QHash<QByteArray, QString> m_byContent;
    QHash<QString, QString> m_byPerson;
};
