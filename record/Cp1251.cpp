#include "record/Cp1251.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>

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
    }
};

const ByteTable &table()
{
    static const ByteTable t;
    return t;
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
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (const char *in = bytes.cbegin(), *end = bytes.cend(); in != end; ++in)
        *out++ = t.charOf[uchar(*in)];
    return text;
}

QByteArray encode(const QString &text, bool *complete)
{
    const ByteTable &t = table();
    if (t.exact) {
        QByteArray bytes(text.size(), Qt::Uninitialized);
        char *out = bytes.data();
        int missing = 0; // negative once a character has no byte
        for (const QChar *in = text.cbegin(), *end = text.cend(); in != end; ++in) {
            const qint16 b = t.byteOf[in->unicode()];
            missing |= b;
            *out++ = char(b);
        }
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
