#include "exporter/RecordText.h"

#include "record/Cp1251.h"
#include "record/RecordLayout.h"

#include <QStringDecoder>

namespace RL = RecordLayout;

namespace {

// The kind of binary data, by the bytes it begins with; "" when unknown.
QString binaryKind(const QByteArray &bytes)
{
    static const std::pair<QByteArray, QString> signatures[] = {
        {QByteArray("\x89PNG\r\n\x1a\n", 8), QStringLiteral("PNG")},
        {QByteArray("\xff\xd8\xff"), QStringLiteral("JPEG")},
        {QByteArray("GIF8"), QStringLiteral("GIF")},
        {QByteArray("%PDF-"), QStringLiteral("PDF")},
        {QByteArray("PK\x03\x04"), QStringLiteral("ZIP")},
        {QByteArray("\xd0\xcf\x11\xe0"), QStringLiteral("документ Office")},
        {QByteArray("Rar!"), QStringLiteral("RAR")},
    };
    for (const auto &[signature, kind] : signatures)
        if (bytes.startsWith(signature))
            return kind;
    return {};
}

// Binary data: a NUL byte, or more than one byte in twenty a control character other than a
// tab or a line break. An answer may hold a control character or two; a text does not hold many.
bool binary(const QByteArray &bytes)
{
    qsizetype controls = 0;
    for (const char c : bytes) {
        const auto b = uchar(c);
        if (b == 0)
            return true;
        controls += (b < 0x20 && b != '\t' && b != '\r' && b != '\n') || b == 0x7f;
    }
    return controls * 20 > bytes.size();
}

bool hasNonAscii(const QByteArray &bytes)
{
    for (const char c : bytes)
        if (uchar(c) >= 0x80)
            return true;
    return false;
}

// Why the lines are not laid out as a record (RecordText::read); "" when they are.
QString notLaidOut(const LineText &lines)
{
    // Save writes "М" or "Ж"; a hand-edited record may hold another letter, which Load reads as "Ж".
    const QString sex = lines.line(RL::SexCode).trimmed();
    if (lines.size() <= RL::SexCode || sex.size() != 1 || !sex.at(0).isLetter())
        return QStringLiteral("в строке %1 нет буквы пола, «%2» или «%3»").arg(RL::SexCode).arg(RL::Male, RL::Female);
    int present = 0;
    int inForm = 0;
    if (lines.size() > RL::Talk) {
        ++present;
        const QString talk = lines.line(RL::Talk);
        inForm += talk == QString::fromUtf16(RL::TalkWords.yes) || talk == QString::fromUtf16(RL::TalkWords.no);
    }
    for (const RL::FlagBlock block : {RL::PersonalityTests, RL::IntelligenceTests, RL::SocialTests, RL::ProjectiveTests,
             RL::MathMethods, RL::ResearchMethods}) {
        for (int k = 0; k < block.count && block.line(k) < lines.size(); ++k) {
            ++present;
            const QString flag = lines.line(block.line(k));
            inForm += flag == RL::Ticked || flag == RL::Unticked;
        }
    }
    if (inForm * 4 < present * 3)
        return QStringLiteral("из %1 строк выступления и флажков методик заданный вид только у %2")
            .arg(present)
            .arg(inForm);
    return {};
}

} // namespace

namespace RecordText {

Reading read(const QByteArray &bytes)
{
    Reading reading;
    if (bytes.trimmed().isEmpty()) {
        reading.notARecord = bytes.isEmpty() ? QStringLiteral("пустой файл, а не заявка")
                                             : QStringLiteral("в файле одни пробелы и переводы строк, а не заявка");
        return reading;
    }
    // Windows-1251 text with Russian words is next to never valid UTF-8: a text that is, and has
    // letters beyond ASCII, was saved again as UTF-8. UTF-16 is told by its byte-order mark.
    const auto remark = [](const char *encoding) {
        return QStringLiteral("файл в кодировке %1, а не Windows-1251, в которой его пишет анкета: прочитан как %1")
            .arg(QLatin1String(encoding));
    };
    QString text;
    if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff")) {
        QStringDecoder utf16(QStringDecoder::Utf16, QStringDecoder::Flag::Stateless);
        text = utf16.decode(bytes);
        if (!utf16.hasError())
            reading.remark = remark("UTF-16");
    }
    if (reading.remark.isEmpty() && binary(bytes)) {
        const QString kind = binaryKind(bytes);
        reading.notARecord = kind.isEmpty() ? QStringLiteral("двоичные данные, а не заявка")
                                            : QStringLiteral("двоичные данные (%1), а не заявка").arg(kind);
        return reading;
    }
    const QByteArray bom("\xef\xbb\xbf");
    const bool hasBom = bytes.startsWith(bom);
    if (reading.remark.isEmpty() && (hasBom || hasNonAscii(bytes))) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8.decode(hasBom ? bytes.mid(bom.size()) : bytes);
        if (!utf8.hasError())
            reading.remark = remark("UTF-8");
    }
    if (reading.remark.isEmpty())
        text = Cp1251::decode(bytes);
    reading.lines.setContent(text);
    if (const QString why = notLaidOut(reading.lines); !why.isEmpty()) {
        reading.notARecord = QStringLiteral("текст не по макету заявки (%1), а не заявка").arg(why);
        reading.remark.clear();
    }
    return reading;
}

} // namespace RecordText
