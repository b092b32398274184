#pragma once

#include <QString>

#include <optional>
#include <vector>

// A text box's content seen as numbered lines: the pieces between CR LF pairs. Line writes
// replace existing lines only, and the count does not include an empty last line.
//
// The content is kept as one text, as it was set, with where each line starts, and the lines
// written since beside it: memory stays a small multiple of the content's size however many
// lines it has, and reading or writing one line never copies the whole text.
class LineText
{
public:
    // A line read returns at most this many characters.
    static constexpr qsizetype MaxLineRead = 4096;
    // The largest content, in characters, that the box holds. The fuzz build makes it smaller.
#ifdef ZAYAVKA_LINETEXT_CAPACITY
    static constexpr qsizetype Capacity = ZAYAVKA_LINETEXT_CAPACITY;
#else
    static constexpr qsizetype Capacity = 16 * 1024 * 1024;
#endif

    LineText();
    // A content of n CR LF pairs: n + 1 empty lines, count n.
    static LineText emptyLines(int n);

    // Lines, an empty last line not counted.
    int count() const;
    // Lines that exist and can be written, an empty last line included.
    int size() const
    {
        return m_lines;
    }
    // Line i without its line break, at most MaxLineRead characters; "" when there is none.
    QString line(int i) const;
    // The same characters as line(i), without copying them: valid until the content next changes.
    QStringView lineView(int i) const;
    // Replaces line i, keeping its line break; does nothing when there is no line i. Throws
    // PlatformError "Text exceeds memo capacity" when the content would grow beyond Capacity, and
    // then changes nothing.
    void setLine(int i, const QString &text);

    QString content() const;
    // The content's length in characters, without building it.
    qsizetype contentSize() const
    {
        return m_size;
    }
    // Normalises line breaks to CR LF and stops at the first NUL; an unchanged content changes
    // nothing. Throws PlatformError "Text exceeds memo capacity" beyond Capacity, measured before
    // the text is split, and then changes nothing.
    void setContent(const QString &text);

    // Adds empty lines at the end until at least n lines exist, within Capacity as setLine.
    void ensureSize(int n);

private:
    // Line i whole, however long; empty when there is none.
    QStringView wholeLine(int i) const;
    // Takes a text already normalised as the whole content, with where its lines start.
    void setBase(QString text, std::vector<qint32> starts);
    // Inlined whatever the build, as each runs for every line read, written or joined.
    Q_ALWAYS_INLINE bool isWritten(int i) const
    {
        return size_t(i) < m_written.size() && m_written[size_t(i)].has_value();
    }
    // Where line i of the set text starts and ends, its line break left out.
    Q_ALWAYS_INLINE qsizetype baseStart(int i) const
    {
        return m_starts[i];
    }
    Q_ALWAYS_INLINE qsizetype baseEnd(int i) const
    {
        return i + 1 < int(m_starts.size()) ? m_starts[i + 1] - 2 : m_text.size();
    }
    Q_ALWAYS_INLINE qsizetype lineSize(int i) const
    {
        if (isWritten(i))
            return m_written[i]->size();
        return i < int(m_starts.size()) ? baseEnd(i) - baseStart(i) : 0;
    }
    // The content with line i holding `value` (normalised), or as it is for i < 0.
    QString contentWith(int i, QStringView value) const;

    QString m_text; // the content as set, lines parted by CR LF
    std::vector<qint32> m_starts; // where each line of m_text starts
    std::vector<std::optional<QString>> m_written; // lines written since, by index
    int m_lines = 1; // m_text's lines, then the empty lines added after them
    qsizetype m_size = 0;
};
