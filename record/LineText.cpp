#include "record/LineText.h"

#include "record/Errors.h"

namespace {

qsizetype endOfText(const QString &text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text.size() : nul;
}

// The length of the text up to its first NUL once every line break is CR LF: a lone CR or LF
// grows by one character.
qsizetype normalisedSize(const QString &text, qsizetype end)
{
    qsizetype size = end;
    for (qsizetype i = 0; i < end; ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' && i + 1 < end && text.at(i + 1) == u'\n')
            ++i;
        else if (c == u'\r' || c == u'\n')
            ++size;
    }
    return size;
}

// Splits a text into lines on CR LF, a lone CR or a lone LF, up to `end`.
QStringList splitLines(const QString &text, qsizetype end)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < end; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < end && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    lines.append(text.mid(start, end - start));
    return lines;
}

void checkCapacity(qsizetype size)
{
    if (size > LineText::Capacity)
        throw PlatformError(Messages::textExceedsCapacity());
}

} // namespace

LineText::LineText()
    : m_lines {QString()}
{ }

LineText LineText::emptyLines(int n)
{
    LineText t;
    t.ensureSize(qMax(0, n) + 1);
    return t;
}

int LineText::count() const
{
    return m_lines.constLast().isEmpty() ? size() - 1 : size();
}

QString LineText::line(int i) const
{
    if (i < 0 || i >= size())
        return QString();
    return m_lines.at(i).left(MaxLineRead);
}

void LineText::setLine(int i, const QString &text)
{
    if (i < 0 || i >= size())
        return;
    const qsizetype end = endOfText(text);
    if (end == text.size() && !text.contains(u'\r') && !text.contains(u'\n')) {
        const qsizetype size = m_size - m_lines.at(i).size() + text.size();
        checkCapacity(size);
        m_lines[i] = text;
        m_size = size;
        return;
    }
    // A value with line breaks becomes several lines, as it would in a text box; a NUL ends it.
    const qsizetype size = m_size - m_lines.at(i).size() + normalisedSize(text, end);
    checkCapacity(size);
    const QStringList parts = splitLines(text, end);
    m_lines[i] = parts.constFirst();
    for (qsizetype k = 1; k < parts.size(); ++k)
        m_lines.insert(i + k, parts.at(k));
    m_size = size;
}

QString LineText::content() const
{
    return m_lines.join(QStringLiteral("\r\n"));
}

void LineText::setContent(const QString &text)
{
    const qsizetype end = endOfText(text);
    const qsizetype size = normalisedSize(text, end);
    checkCapacity(size);
    QStringList lines = splitLines(text, end);
    if (lines == m_lines)
        return;
    m_lines = std::move(lines);
    m_size = size;
}

void LineText::ensureSize(int n)
{
    const int added = n - size();
    if (added <= 0)
        return;
    // Each new line brings the line break before it.
    checkCapacity(m_size + 2 * qsizetype(added));
    for (int k = 0; k < added; ++k)
        m_lines.append(QString());
    m_size += 2 * qsizetype(added);
}
