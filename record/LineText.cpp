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
    bool startsFound = false; // every break was CR LF, and where each line starts was kept

    // The text holds no NUL and every break in it is CR LF: it is kept as it is.
    bool isWhole(QStringView text) const { return end == text.size() && size == end; }
};

// One plain loop rather than a search for each kind of break: a record has a break every few
// characters. Characters above CR, nearly all, cost one comparison. Given `starts`, the same pass
// keeps where each line starts for as long as every break is CR LF, in room for one start after
// each CR, counted first by Qt's search; a text beyond the capacity keeps none.
Breaks scanBreaks(QStringView text, std::vector<qint32> *starts = nullptr)
{
    const char16_t *p = text.utf16();
    const qsizetype n = text.size();
    qint32 *s = nullptr;
    if (starts && n <= LineText::Capacity) {
        starts->resize(text.count(u'\r') + 1);
        s = starts->data();
        *s++ = 0;
    }
    // Counted in locals rather than in the result, which the sanitizers would check at each break.
    qsizetype count = 0;
    qsizetype grown = 0;
    qsizetype i = 0;
    for (; i < n; ++i) {
        const char16_t c = p[i];
        if (c > u'\r')
            continue;
        if (c == u'\0')
            break;
        if (c == u'\r' && i + 1 < n && p[i + 1] == u'\n') {
            ++count;
            ++i;
            if (s)
                *s++ = qint32(i + 1);
        } else if (c == u'\r' || c == u'\n') {
            ++count;
            ++grown;
            // A lone CR or LF: the lines start elsewhere once it is CR LF, found then.
            if (s) {
                std::vector<qint32>().swap(*starts);
                s = nullptr;
            }
        }
    }
    Breaks b;
    b.end = i;
    b.size = i + grown;
    b.count = count;
    if (s) {
        starts->resize(size_t(s - starts->data()));
        b.startsFound = true;
    }
    return b;
}

// Where each line of a text whose every break is CR LF, exactly `breaks` of them, starts.
std::vector<qint32> findLineStarts(QStringView text, qsizetype breaks)
{
    std::vector<qint32> starts(breaks + 1);
    qint32 *s = starts.data();
    qint32 *const end = s + starts.size();
    *s++ = 0;
    const char16_t *p = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; s != end && i < n; ++i)
        if (p[i] == u'\r')
            *s++ = qint32(++i + 1);
    Q_ASSERT(s == end);
    return starts;
}

// The text up to b.end with CR LF for every CR LF, lone CR and lone LF; given `starts`, also
// where each of its lines starts.
QString normalised(QStringView text, const Breaks &b, std::vector<qint32> *starts = nullptr)
{
    if (b.size == b.end) {
        QString out = text.left(b.end).toString();
        if (starts && !b.startsFound)
            *starts = findLineStarts(out, b.count);
        return out;
    }
    QString out(b.size, Qt::Uninitialized);
    char16_t *const first = reinterpret_cast<char16_t *>(out.data());
    char16_t *o = first;
    qint32 *s = nullptr;
    if (starts) {
        starts->resize(b.count + 1);
        s = starts->data();
        *s++ = 0;
    }
    const char16_t *p = text.utf16();
    for (qsizetype i = 0; i < b.end; ++i) {
        const char16_t c = p[i];
        if (c == u'\r' || c == u'\n') {
            *o++ = u'\r';
            *o++ = u'\n';
            if (c == u'\r' && i + 1 < b.end && p[i + 1] == u'\n')
                ++i;
            if (s)
                *s++ = qint32(o - first);
        } else {
            *o++ = c;
        }
    }
    Q_ASSERT(!starts || s == starts->data() + starts->size());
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
    return QStringView(m_text.constData() + baseStart(i), baseEnd(i) - baseStart(i));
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
    std::vector<qint32> starts = findLineStarts(whole, m_lines - 1 + breaks.count);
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
    // Measured before anything is copied; a text already as the box keeps it is taken as it is,
    // split by the same pass.
    std::vector<qint32> starts;
    const Breaks breaks = scanBreaks(text, &starts);
    checkCapacity(breaks.size);
    if (breaks.isWhole(text)) {
        setBase(text, std::move(starts));
        return;
    }
    QString whole = normalised(text, breaks, &starts);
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
