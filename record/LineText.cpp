#include "record/LineText.h"

#include "record/Errors.h"

#include <limits>

namespace {

const QString CrLf = QStringLiteral("\r\n");

constexpr int MinWrittenRoom = 512;

static_assert(LineText::Capacity < std::numeric_limits<qint32>::max(), "a line's start is kept in 32 bits");

// What one pass over a text finds of its line breaks, up to its first NUL, where it ends.
struct Breaks
{
    qsizetype end = 0; // the text's length up to its first NUL
    qsizetype size = 0; // its length once every break is CR LF
    qsizetype count = 0; // its breaks: CR LF pairs, lone CRs and lone LFs
};

// One plain loop rather than a search for each kind of break: a record has a break every few
// characters. Characters above CR, nearly all, cost one comparison.
Breaks scanBreaks(QStringView text)
{
    Breaks b;
    const char16_t *p = text.utf16();
    const qsizetype n = text.size();
    qsizetype grown = 0;
    qsizetype i = 0;
    for (; i < n; ++i) {
        const char16_t c = p[i];
        if (c > u'\r')
            continue;
        if (c == u'\0')
            break;
        if (c == u'\r') {
            if (i + 1 < n && p[i + 1] == u'\n')
                ++i;
            else
                ++grown;
            ++b.count;
        } else if (c == u'\n') {
            ++grown;
            ++b.count;
        }
    }
    b.end = i;
    b.size = i + grown;
    return b;
}

// Where each line of a text starts, when every line break in it is CR LF and it holds no NUL:
// false otherwise, before anything is allocated unless the text has as many CRs as line feeds.
// Qt's searches for single characters do the work.
bool findCrLfStarts(QStringView text, std::vector<qint32> *starts)
{
    const qsizetype breaks = text.count(u'\n');
    if (text.count(u'\r') != breaks || text.contains(QChar(u'\0')))
        return false;
    starts->resize(breaks + 1);
    qint32 *s = starts->data();
    qint32 *const end = s + starts->size();
    *s++ = 0;
    // As many CRs as line feeds, each followed by one: then no line feed stands alone.
    for (qsizetype cr = text.indexOf(u'\r'); cr >= 0; cr = text.indexOf(u'\r', cr + 2)) {
        if (s == end || cr + 1 == text.size() || text[cr + 1] != u'\n')
            return false;
        *s++ = qint32(cr + 2);
    }
    return s == end;
}

// The text up to b.end with CR LF for every CR LF, lone CR and lone LF.
QString normalised(QStringView text, const Breaks &b)
{
    if (b.size == b.end)
        return text.left(b.end).toString();
    QString out(b.size, Qt::Uninitialized);
    char16_t *o = reinterpret_cast<char16_t *>(out.data());
    const char16_t *p = text.utf16();
    for (qsizetype i = 0; i < b.end; ++i) {
        const char16_t c = p[i];
        if (c == u'\r' || c == u'\n') {
            *o++ = u'\r';
            *o++ = u'\n';
            if (c == u'\r' && i + 1 < b.end && p[i + 1] == u'\n')
                ++i;
        } else {
            *o++ = c;
        }
    }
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

void LineText::setBase(QString text, std::vector<qint32> starts)
{
    m_text = std::move(text);
    m_starts = std::move(starts);
    m_lines = int(m_starts.size());
    m_written = {};
    m_size = m_text.size();
}

int LineText::count() const
{
    return lineSize(m_lines - 1) == 0 ? m_lines - 1 : m_lines;
}

QStringView LineText::wholeLine(int i) const
{
    if (i < 0 || i >= size())
        return {};
    if (isWritten(i))
        return *m_written[i];
    if (i >= int(m_starts.size()))
        return {};
    return QStringView(m_text).mid(baseStart(i), baseEnd(i) - baseStart(i));
}

QStringView LineText::lineView(int i) const
{
    return wholeLine(i).left(MaxLineRead);
}

QString LineText::line(int i) const
{
    // A written line is shared rather than copied.
    if (isWritten(i) && m_written[i]->size() <= MaxLineRead)
        return *m_written[i];
    return lineView(i).toString();
}

void LineText::setLine(int i, const QString &text)
{
    // A line written with what it holds already changes nothing: a Save after a Load writes most
    // of its lines so.
    if (i < 0 || i >= size() || wholeLine(i) == text)
        return;
    const Breaks breaks = scanBreaks(text);
    if (breaks.count == 0 && breaks.end == text.size()) {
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
    checkCapacity(m_size - lineSize(i) + breaks.size);
    QString whole = contentWith(i, normalised(text, breaks));
    std::vector<qint32> starts;
    findCrLfStarts(whole, &starts);
    setBase(std::move(whole), std::move(starts));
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
    // A text already as the box keeps it is taken as it is, and split once.
    std::vector<qint32> starts;
    if (text.size() <= Capacity && findCrLfStarts(text, &starts)) {
        setBase(text, std::move(starts));
        return;
    }
    // Measured before anything is copied or split.
    const Breaks breaks = scanBreaks(text);
    checkCapacity(breaks.size);
    QString whole = normalised(text, breaks);
    findCrLfStarts(whole, &starts);
    setBase(std::move(whole), std::move(starts));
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
