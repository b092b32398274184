#include "exporter/ShownName.h"

#include <QList>
#include <QStringView>

namespace {

void appendByte(QString &out, uchar byte)
{
    out += QStringLiteral("\\x") + QString::number(byte, 16).toUpper().rightJustified(2, u'0');
}

void appendChar(QString &out, char32_t c)
{
    switch (c) {
    case U'\n':
        out += QStringLiteral("\\n");
        return;
    case U'\t':
        out += QStringLiteral("\\t");
        return;
    case U'\r':
        out += QStringLiteral("\\r");
        return;
    case U'\\':
        out += QStringLiteral("\\\\");
        return;
    }
    // C0, DEL and C1 controls, and the line and paragraph separators, which break lines too.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
        appendByte(out, uchar(c)); // below 0x100, so one byte's escape names it
        return;
    }
    if (c == 0x2028 || c == 0x2029) {
        out += QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
        return;
    }
    out += QString::fromUcs4(&c, 1);
}

// The length of the well-formed UTF-8 sequence at i, or 0 when there is none.
int sequenceAt(const QByteArray &bytes, qsizetype i, char32_t *c)
{
    const auto at = [&](qsizetype k) { return uchar(bytes.at(k)); };
    const uchar b = at(i);
    if (b < 0x80) {
        *c = b;
        return 1;
    }
    int length = 0;
    char32_t value = 0;
    char32_t least = 0;
    if ((b & 0xE0) == 0xC0)
        length = 2, value = b & 0x1F, least = 0x80;
    else if ((b & 0xF0) == 0xE0)
        length = 3, value = b & 0x0F, least = 0x800;
    else if ((b & 0xF8) == 0xF0)
        length = 4, value = b & 0x07, least = 0x10000;
    else
        return 0;
    if (i + length > bytes.size())
        return 0;
    for (int k = 1; k < length; ++k) {
        if ((at(i + k) & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (at(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are not UTF-8.
    if (value < least || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
        return 0;
    *c = value;
    return length;
}

} // namespace

namespace ShownName {

QString of(const QByteArray &path)
{
    QString out;
    out.reserve(path.size());
    for (qsizetype i = 0; i < path.size();) {
        char32_t c = 0;
        const int length = sequenceAt(path, i, &c);
        if (length == 0) {
            appendByte(out, uchar(path.at(i)));
            ++i;
        } else {
            appendChar(out, c);
            i += length;
        }
    }
    return out;
}

QString ofText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        if (c == U'\\')
            out += u'\\';
        else
            appendChar(out, c);
    }
    return out;
}

} // namespace ShownName
