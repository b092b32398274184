#include "record/LineText.h"

#include "record/Errors.h"

#include <limits>

namespace {

const QString CrLf = QStringLiteral("\r\n");

constexpr int MinWrittenRoom = 512;

static_assert(LineText::Capacity < std::numeric_limits<qint32>::max(), "a line's start is kept in 32 bits");

qsizetype endOfText(QStringView text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text.size() : nul;
}

// The length of the text once every line break is CR LF: a lone CR or LF grows by one character.
qsizetype normalisedSize(QStringView text)
{
    const qsizetype pairs = text.count(CrLf);
    return text.size() + text.count(u'\r') + text.count(u'\n') - 2 * pairs;
}

// Where each line starts, when every line break of the text is CR LF already; false otherwise.
bool findLineStarts(QStringView text, std::vector<qint32> *starts)
{
    const qsizetype breaks = text.count(u'\r');
    if (text.count(u'\n') != breaks)
        return false;
    starts->clear();
    starts->reserve(breaks + 1);
    starts->push_back(0);
    for (qsizetype at = text.indexOf(u'\r'); at >= 0; at = text.indexOf(u'\r', at + 2)) {
        if (at + 1 == text.size() || text.at(at + 1) != u'\n')
            return false;
        starts->push_back(qint32(at + 2));
    }
    return true;
}

// The text with CR LF for every CR LF, lone CR and lone LF. Searches for the breaks rather than
// testing every character, so that long lines cost what copying them costs.
QString normalised(QStringView text)
{
    QString out;
    out.reserve(normalisedSize(text));
    qsizetype pos = 0;
    qsizetype cr = text.indexOf(u'\r');
    qsizetype lf = text.indexOf(u'\n');
    while (cr >= 0 || lf >= 0) {
        const qsizetype at = cr < 0 ? lf : lf < 0 ? cr : qMin(cr, lf);
        out.append(text.mid(pos, at - pos));
        out.append(CrLf);
        pos = at + (at == cr && lf == at + 1 ? 2 : 1);
        if (cr >= 0 && cr < pos)
            cr = text.indexOf(u'\r', pos);
        if (lf >= 0 && lf < pos)
            lf = text.indexOf(u'\n', pos);
    }
    out.append(text.mid(pos));
    return out;
}

void checkCapacity(qsizetype size)
{
    if (size > LineText::Capacity)
        throw PlatformError(Messages::textExceedsCapacity());
}

} // namespace

LineText::LineText()
{
    setBase(QString(), {0});
}

LineText LineText::emptyLines(int n)
{
    LineText t;
    t.ensureSize(qMax(0, n) + 1);
    return t;
}

void LineText::setBase(QString text)
{
    std::vector<qint32> starts;
    [[maybe_unused]] const bool normalised = findLineStarts(text, &starts);
    Q_ASSERT(normalised);
    setBase(std::move(text), std::move(starts));
}

void LineText::setBase(QString text, std::vector<qint32> starts)
{
    m_text = std::move(text);
    m_starts = std::move(starts);
    m_lines = int(m_starts.size());
    m_written = {};
    m_size = m_text.size();
}

qsizetype LineText::lineSize(int i) const
{
    if (isWritten(i))
        return m_written[i]->size();
    if (i >= int(m_starts.size()))
        return 0;
    return baseEnd(i) - baseStart(i);
}

int LineText::count() const
{
    return lineSize(m_lines - 1) == 0 ? m_lines - 1 : m_lines;
}

QString LineText::line(int i) const
{
    if (i < 0 || i >= size())
        return QString();
    if (isWritten(i))
        return m_written[i]->left(MaxLineRead);
    if (i >= int(m_starts.size()))
        return QString();
    const qsizetype start = baseStart(i);
    return m_text.mid(start, qMin(baseEnd(i) - start, MaxLineRead));
}

void LineText::setLine(int i, const QString &text)
{
    if (i < 0 || i >= size())
        return;
    if (!text.contains(u'\r') && !text.contains(u'\n') && !text.contains(QChar(u'\0'))) {
        const qsizetype size = m_size - lineSize(i) + text.size();
        checkCapacity(size);
        if (i >= int(m_written.size()))
            // At once room for a record's lines, so that writing them in any order moves none.
            m_written.resize(qMin(m_lines, qMax(i + 1, MinWrittenRoom)));
        m_written[i] = text;
        m_size = size;
        return;
    }
    // A value with line breaks becomes several lines, as it would in a text box; a NUL ends it.
    // Rare, so the content is made anew around it.
    const QStringView value = QStringView(text).left(endOfText(text));
    checkCapacity(m_size - lineSize(i) + normalisedSize(value));
    setBase(contentWith(i, normalised(value)));
}

QString LineText::contentWith(int i, QStringView value) const
{
    QString out;
    out.reserve(m_size + value.size());
    // The set text's lines, the written ones and line i in place of theirs; then the lines added
    // after it, empty unless written.
    const int textLines = int(m_starts.size());
    const int written = int(m_written.size());
    qsizetype pos = 0;
    for (int line = 0; line < textLines && (line < written || line <= i); ++line) {
        if (line != i && !isWritten(line))
            continue;
        out.append(QStringView(m_text).mid(pos, m_starts[line] - pos));
        out.append(line == i ? value : QStringView(*m_written[line]));
        pos = baseEnd(line);
    }
    out.append(QStringView(m_text).mid(pos));
    for (int line = textLines; line < m_lines; ++line) {
        out.append(CrLf);
        if (line == i)
            out.append(value);
        else if (isWritten(line))
            out.append(*m_written[line]);
    }
    return out;
}

QString LineText::content() const
{
    if (m_written.empty() && m_lines == int(m_starts.size()))
        return m_text;
    return contentWith(-1, QString());
}

void LineText::setContent(const QString &text)
{
    const QStringView content = QStringView(text).left(endOfText(text));
    // Normalising never shortens a text.
    checkCapacity(content.size());
    std::vector<qint32> starts;
    if (findLineStarts(content, &starts)) {
        setBase(content.size() == text.size() ? text : content.toString(), std::move(starts));
        return;
    }
    checkCapacity(normalisedSize(content));
    setBase(normalised(content));
}

void LineText::ensureSize(int n)
{
    const int added = n - size();
    if (added <= 0)
        return;
    // Each new line brings the line break before it.
    checkCapacity(m_size + 2 * qsizetype(added));
    m_lines = n;
    m_size += 2 * qsizetype(added);
}
