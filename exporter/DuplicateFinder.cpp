#include "exporter/DuplicateFinder.h"

#include "exporter/ApplicationRecord.h"
#include "record/RecordLayout.h"

#include <QCryptographicHash>

namespace RL = RecordLayout;

namespace {

// The person's name and address as one key, or "" for a record that gives none of them.
QString personKey(const ApplicationRecord &record)
{
    QStringList parts;
    bool any = false;
    for (int line : {RL::Surname, RL::FirstName, RL::Patronymic, RL::ContactEmail}) {
        parts.append(record.text(line).simplified().toCaseFolded());
        any = any || !parts.constLast().isEmpty();
    }
    return any ? parts.join(QChar(u'\x1f')) : QString();
}

} // namespace

QString DuplicateFinder::check(const QString &path, const QByteArray &bytes, const ApplicationRecord &record)
{
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    const auto sameBytes = m_byContent.constFind(digest);
    if (sameBytes != m_byContent.cend())
        return QStringLiteral("вероятно, повтор файла %1: совпадает с ним байт в байт").arg(*sameBytes);
    m_byContent.insert(digest, path);

    const QString key = personKey(record);
    if (key.isEmpty())
        return {};
    const auto samePerson = m_byPerson.constFind(key);
    if (samePerson != m_byPerson.cend())
        return QStringLiteral("вероятно, повтор файла %1: те же фамилия, имя, отчество и контактный e-mail")
            .arg(*samePerson);
    m_byPerson.insert(key, path);
    return {};
}
