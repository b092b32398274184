#include "record/LineText.h"

#include "record/Errors.h"

namespace {

// Splits a text into hard lines on CR LF, a lone CR or a lone LF, up to the first NUL.
QStringList splitHardLines(const QString &text)
{
    QStringList lines;
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    const qsizetype end = nul < 0 ? text.size() : nul;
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

qsizetype joinedLength(const QStringList &lines)
{
    qsizetype n = 2 * (lines.size() - 1);
    for (const QString &l : lines)
        n += l.size();
    return n;
}

} // namespace

LineText::LineText()
    : m_hard{QString()}
{
}

LineText LineText::emptyLines(int n)
{
    LineText t;
    t.m_hard = QStringList(qMax(0, n) + 1, QString());
    return t;
}

void LineText::setWrap(WrapFunction wrap)
{
    m_wrap = std::move(wrap);
    m_piecesValid = false;
}

QList<qsizetype> LineText::wrapLine(const QString &hardLine) const
{
    QList<qsizetype> lengths = m_wrap(hardLine);
    if (lengths.isEmpty())
        lengths.append(hardLine.size());
    return lengths;
}

void LineText::rebuildPieces() const
{
    m_pieces.clear();
    m_pieces.reserve(size_t(m_hard.size()));
    for (int h = 0; h < m_hard.size(); ++h) {
        qsizetype start = 0;
        for (qsizetype len : wrapLine(m_hard.at(h))) {
            m_pieces.push_back({h, start, len});
            start += len;
        }
    }
    m_piecesValid = true;
}

int LineText::lineCount() const
{
    if (!m_wrap)
        return int(m_hard.size());
    if (!m_piecesValid)
        rebuildPieces();
    return int(m_pieces.size());
}

int LineText::count() const
{
    const int n = lineCount();
    return m_hard.constLast().isEmpty() ? n - 1 : n;
}

QString LineText::line(int i) const
{
    if (i < 0 || i >= lineCount())
        return QString();
    if (!m_wrap)
        return m_hard.at(i).left(MaxLineRead);
    const Piece &p = m_pieces[size_t(i)];
    return m_hard.at(p.hard).mid(p.start, qMin(p.length, MaxLineRead));
}

void LineText::setLine(int i, const QString &text)
{
    if (i < 0 || i >= lineCount())
        return;
    int hard = i;
    QString replaced = text;
    if (m_wrap) {
        const Piece p = m_pieces[size_t(i)];
        hard = p.hard;
        const QString &old = m_hard.at(hard);
        replaced = old.left(p.start) + text + old.mid(p.start + p.length);
    }
    // A value with line breaks becomes several hard lines, as it would in a text box.
    const QStringList parts = text.contains(u'\r') || text.contains(u'\n') || text.contains(QChar(u'\0'))
        ? splitHardLines(replaced)
        : QStringList{replaced};
    if (parts.size() == 1) {
        m_hard[hard] = parts.constFirst();
    } else {
        m_hard[hard] = parts.constFirst();
        for (qsizetype k = 1; k < parts.size(); ++k)
            m_hard.insert(hard + k, parts.at(k));
    }
    if (!m_wrap)
        return;
    if (parts.size() != 1) {
        m_piecesValid = false;
        return;
    }
    // Re-wrap only the changed hard line and splice its pieces in.
    auto first = m_pieces.begin() + i;
    while (first != m_pieces.begin() && (first - 1)->hard == hard)
        --first;
    auto last = first;
    while (last != m_pieces.end() && last->hard == hard)
        ++last;
    std::vector<Piece> fresh;
    qsizetype start = 0;
    for (qsizetype len : wrapLine(m_hard.at(hard))) {
        fresh.push_back({hard, start, len});
        start += len;
    }
    if (fresh.size() == size_t(last - first)) {
        std::copy(fresh.begin(), fresh.end(), first);
    } else {
        const auto at = m_pieces.erase(first, last);
        m_pieces.insert(at, fresh.begin(), fresh.end());
    }
}

QString LineText::content() const
{
    return m_hard.join(QStringLiteral("\r\n"));
}

void LineText::setContent(const QString &text)
{
    QStringList lines = splitHardLines(text);
    if (lines == m_hard)
        return;
    if (joinedLength(lines) > Capacity)
        throw PlatformError(Messages::textExceedsCapacity());
    m_hard = std::move(lines);
    m_piecesValid = false;
}

void LineText::ensureLineCount(int n)
{
    if (!m_wrap) {
        while (m_hard.size() < n)
            m_hard.append(QString());
        return;
    }
    while (lineCount() < n) {
        m_hard.append(QString());
        m_pieces.push_back({int(m_hard.size() - 1), 0, 0});
    }
}

void LineText::setHardLines(QStringList lines)
{
    if (lines.isEmpty())
        lines.append(QString());
    m_hard = std::move(lines);
    m_piecesValid = false;
}
