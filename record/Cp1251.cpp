#include "record/Cp1251.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr const char *CodecName = "windows-1251";

// The code page keeps ASCII as it is; its upper half, bytes 0x80 to 0xFF, as Qt's codec reads
// them, sorted by character so that a character's byte is found by a binary search. The code
// page maps its 256 bytes to 256 distinct characters.
struct UpperHalf
{
    std::array<std::pair<char16_t, uchar>, 128> bytes;

    UpperHalf()
    {
        QByteArray upper(128, Qt::Uninitialized);
        for (int k = 0; k < 128; ++k)
            upper[k] = char(0x80 + k);
        const QString chars = QStringDecoder(CodecName)(upper);
        Q_ASSERT(chars.size() == 128);
        for (int k = 0; k < 128; ++k)
            bytes[k] = {chars.at(k).unicode(), uchar(0x80 + k)};
        std::sort(bytes.begin(), bytes.end());
    }
};

const UpperHalf &upperHalf()
{
    static const UpperHalf table;
    return table;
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
    // A character the code page lacks: the codec writes its substitute, one for a surrogate pair.
    QStringEncoder encoder(CodecName);
    QByteArray bytes = encoder(text);
    if (complete)
        *complete = !encoder.hasError();
    return bytes;
}

int byteOf(QChar c)
{
    if (c.unicode() < 0x80)
        return c.unicode();
    const auto &bytes = upperHalf().bytes;
    const auto found = std::lower_bound(bytes.begin(), bytes.end(), std::pair {c.unicode(), uchar(0)});
    return found != bytes.end() && found->first == c.unicode() ? found->second : -1;
}

QString representable(const QString &text, QStringView kept)
{
    const auto fits = [&](QChar c) { return byteOf(c) >= 0 || kept.contains(c); };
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
