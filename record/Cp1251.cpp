#include "record/Cp1251.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <cstring>

namespace {

constexpr const char *CodecName = "windows-1251";

// The code page as two tables taken from Qt's codec once: each byte's character, and each BMP
// character's byte or -1. The code page maps its 256 bytes to 256 distinct characters, each of
// which the codec writes back as its byte, so the tables convert as the codec does, without a
// codec and a temporary text for every record. Only a text with a character the code page
// lacks goes through the codec, for its substitutes.
struct ByteTable
{
    std::array<char16_t, 256> charOf;
    std::array<qint16, 65536> byteOf;
    // False when the codec does not write each character back as the byte it read it from;
    // then every text goes through the codec.
    bool exact = false;
    // The code page keeps ASCII as it is, as Latin-1 does, so ASCII converts by Qt's Latin-1
    // routines, many characters at a time, and only the rest by the tables.
    bool asciiKept = false;

    ByteTable()
    {
        byteOf.fill(-1);
        QByteArray all(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        QStringDecoder decoder(CodecName);
        const QString chars = decoder(all);
        Q_ASSERT(chars.size() == 256);
        for (int b = 0; b < chars.size(); ++b) {
            charOf[b] = chars.at(b).unicode();
            byteOf[chars.at(b).unicode()] = qint16(b);
        }
        QStringEncoder encoder(CodecName);
        exact = chars.size() == 256 && encoder(chars) == all && !encoder.hasError();
        asciiKept = exact && chars.left(128) == QLatin1String(all.left(128));
    }
};

const ByteTable &table()
{
    static const ByteTable t;
    return t;
}

// Eight bytes or four characters are looked at as one 64-bit word, so that a run of ASCII, most
// of a record, passes with one test: the bits that any byte above ASCII, or any character above
// it, sets in such a word.
constexpr quint64 AboveAsciiBytes = 0x8080808080808080;
constexpr quint64 AboveAsciiChars = 0xFF80FF80FF80FF80;

Q_ALWAYS_INLINE quint64 wordAt(const void *p)
{
    quint64 word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// The characters of the bytes from `from` to `to`.
Q_ALWAYS_INLINE void decodeByTable(const ByteTable &t, const char *in, char16_t *out, qsizetype from, qsizetype to)
{
    for (qsizetype k = from; k < to; ++k)
        out[k] = t.charOf[uchar(in[k])];
}

// The bytes of the characters from `from` to `to`; negative when one of them has none.
Q_ALWAYS_INLINE int encodeByTable(const ByteTable &t, const char16_t *in, char *out, qsizetype from, qsizetype to)
{
    int missing = 0;
    for (qsizetype k = from; k < to; ++k) {
        const qint16 b = t.byteOf[in[k]];
        missing |= b;
        out[k] = char(b);
    }
    return missing;
}

} // namespace

namespace Cp1251 {

QString decode(const QByteArray &bytes)
{
    const ByteTable &t = table();
    if (!t.exact) {
        QStringDecoder decoder(CodecName);
        return decoder(bytes);
    }
    const char *in = bytes.constData();
    const qsizetype n = bytes.size();
    QString text;
    char16_t *out = nullptr;
    qsizetype i = 0;
    if (t.asciiKept) {
        // Every byte as Latin-1, then the bytes above ASCII by the table.
        text = QString::fromLatin1(bytes);
        out = n ? reinterpret_cast<char16_t *>(text.data()) : nullptr;
        for (; i + 8 <= n; i += 8) {
            if (wordAt(in + i) & AboveAsciiBytes)
                decodeByTable(t, in, out, i, i + 8);
        }
    } else {
        text = QString(n, Qt::Uninitialized);
        out = n ? reinterpret_cast<char16_t *>(text.data()) : nullptr;
    }
    decodeByTable(t, in, out, i, n);
    return text;
}

QByteArray encode(const QString &text, bool *complete)
{
    const ByteTable &t = table();
    if (t.exact) {
        const char16_t *in = reinterpret_cast<const char16_t *>(text.constData());
        const qsizetype n = text.size();
        QByteArray bytes;
        char *out = nullptr;
        int missing = 0; // negative once a character has no byte
        qsizetype i = 0;
        if (t.asciiKept) {
            // Every character as Latin-1, then the characters above ASCII by the table.
            bytes = text.toLatin1();
            out = n ? bytes.data() : nullptr;
            for (; i + 4 <= n; i += 4) {
                if (wordAt(in + i) & AboveAsciiChars)
                    missing |= encodeByTable(t, in, out, i, i + 4);
            }
        } else {
            bytes = QByteArray(n, Qt::Uninitialized);
            out = n ? bytes.data() : nullptr;
        }
        missing |= encodeByTable(t, in, out, i, n);
        if (missing >= 0) {
            if (complete)
                *complete = true;
            return bytes;
        }
    }
    // A character the code page lacks: the codec writes its substitute, one for a surrogate pair.
    QStringEncoder encoder(CodecName);
    QByteArray bytes = encoder(text);
    if (complete)
        *complete = !encoder.hasError();
    return bytes;
}

int byteOf(QChar c)
{
    return table().byteOf[c.unicode()];
}

QString representable(const QString &text, QStringView kept)
{
    const auto &t = table();
    const auto fits = [&](QChar c) { return t.byteOf[c.unicode()] >= 0 || kept.contains(c); };
    qsizetype i = 0;
    while (i < text.size() && fits(text.at(i)))
        ++i;
    if (i == text.size())
        return text;
    QString out = text.left(i);
    out.reserve(text.size());
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (fits(c)) {
            out.append(c);
        } else {
            out.append(QLatin1Char('?'));
            if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                ++i;
        }
    }
    return out;
}

} // namespace Cp1251
