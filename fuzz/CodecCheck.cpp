#include "fuzz/CodecCheck.h"

#include "record/Cp1251.h"
#include "record/Errors.h"
#include "record/LineText.h"
#include "record/RecordBytes.h"
#include "record/RecordCodec.h"
#include "record/RecordLayout.h"

#include <QDate>
#include <QLocale>

namespace CodecCheck {

namespace {

// The records' users write dates in the Russian short format; a fixed day keeps two-digit years
// in one century, so that every run reads the same input the same way.
const QLocale &locale()
{
    static const QLocale russian(QLocale::Russian, QLocale::Russia);
    return russian;
}

const QDate Today(2002, 4, 1);

bool isCapacityError(const PlatformError &e)
{
    return e.message() == Messages::textExceedsCapacity();
}

RecordCodec::Reading read(const LineText &record)
{
    return RecordCodec::read(record, locale(), Today);
}

// Writes the answers read back into the record. False when the buffer would outgrow its capacity
// on the way, which a Save reports and which ends the check.
bool write(const RecordCodec::Reading &reading, LineText &record, QString *violation)
{
    try {
        RecordCodec::write(reading.answers, record, locale());
    } catch (const PlatformError &e) {
        if (!isCapacityError(e))
            *violation = QStringLiteral("a write failed with an unknown message: ") + e.message();
        return false;
    }
    if (record.contentSize() > LineText::Capacity)
        *violation = QStringLiteral("the record holds %1 characters").arg(record.contentSize());
    else if (record.size() < RecordLayout::TemplateSize)
        *violation = QStringLiteral("the record has %1 lines").arg(record.size());
    return violation->isEmpty();
}

// The record's bytes in the code page: every character it holds came from the code page.
bool encode(const QString &content, const LineText &record, QByteArray *bytes, QString *violation)
{
    bool complete = false;
    *bytes = Cp1251::encode(content, &complete);
    if (!complete)
        *violation = QStringLiteral("the record holds a character the code page lacks");
    else if (bytes->size() != record.contentSize())
        *violation = QStringLiteral("%1 bytes for %2 characters").arg(bytes->size()).arg(record.contentSize());
    return violation->isEmpty();
}

} // namespace

QString run(const QByteArray &bytes)
{
    QString violation;
    LineText record;
    try {
        RecordBytes::setContent(record, bytes);
    } catch (const PlatformError &e) {
        return isCapacityError(e) ? QString() : QStringLiteral("unknown message: ") + e.message();
    }

    const RecordCodec::Reading first = read(record);
    QByteArray written;
    if (!write(first, record, &violation))
        return violation;
    const QString content = record.content();
    if (!encode(content, record, &written, &violation))
        return violation;

    LineText loaded;
    try {
        RecordBytes::setContent(loaded, written);
    } catch (const PlatformError &e) {
        return QStringLiteral("the written record does not load: ") + e.message();
    }
    if (loaded.content() != content)
        return QStringLiteral("the written record loads as another text");

    const RecordCodec::Reading second = read(loaded);
    if (!write(second, loaded, &violation))
        return violation.isEmpty() ? QStringLiteral("the written record outgrows the capacity") : violation;
    // The second writing's text in place of its bytes: the code page gives every character of
    // the first text a byte of its own, so the bytes are the same exactly when the texts are.
    // Only a text that differs is encoded, for what differs in it.
    const QString again = loaded.content();
    if (again != content) {
        QByteArray bytes;
        if (!encode(again, loaded, &bytes, &violation))
            return violation;
    } else if (again.size() != loaded.contentSize()) {
        return QStringLiteral("%1 bytes for %2 characters").arg(again.size()).arg(loaded.contentSize());
    }
    for (const auto &[field, message] : second.errors)
        if (!first.errors.count(field))
            return QStringLiteral("the written record refuses a field the first reading took: ") + message;
    if (again != content)
        return QStringLiteral("a second reading and writing gives other bytes");
    return QString();
}

} // namespace CodecCheck
