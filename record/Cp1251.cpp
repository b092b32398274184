#include "record/Cp1251.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>

namespace {

constexpr const char *CodecName = "windows-1251";

// Each BMP character's byte in the code page, or -1. The code page maps its 256 bytes to
// 256 distinct characters, so decoding every byte once gives the whole table.
struct ByteTable
{
    std::array<qint16, 65536> byteOf;

    ByteTable()
    {
        byteOf.fill(-1);
        QByteArray all(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        QStringDecoder decoder(CodecName);
        const QString chars = decoder(all);
        Q_ASSERT(chars.size() == 256);
        for (int b = 0; b < chars.size(); ++b)
            byteOf[chars.at(b).unicode()] = qint16(b);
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
    QStringDecoder decoder(CodecName);
    return decoder(bytes);
}

QByteArray encode(const QString &text, bool *complete)
{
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
