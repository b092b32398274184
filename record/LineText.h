#pragma once

#include <QString>
#include <QStringList>

// A text box's content seen as numbered lines: the pieces between CR LF pairs. Line writes
// replace existing lines only, and the count does not include an empty last line.
//
// The content is kept as its lines, so reading or writing one line never copies the whole text.
class LineText
{
public:
    // A line read returns at most this many characters.
    static constexpr qsizetype MaxLineRead = 4096;
    // The largest content, in characters, that the box holds.
    static constexpr qsizetype Capacity = 16 * 1024 * 1024;

    LineText();
    // A content of n CR LF pairs: n + 1 empty lines, count n.
    static LineText emptyLines(int n);

    // Lines, an empty last line not counted.
    int count() const;
    // Lines that exist and can be written, an empty last line included.
    int size() const { return int(m_lines.size()); }
    // Line i without its line break, at most MaxLineRead characters; "" when there is none.
    QString line(int i) const;
    // Replaces line i, keeping its line break; does nothing when there is no line i. Throws
    // PlatformError "Text exceeds memo capacity" when the content would grow beyond Capacity, and
    // then changes nothing.
    void setLine(int i, const QString &text);

    QString content() const;
    // Normalises line breaks to CR LF and stops at the first NUL; an unchanged content changes
    // nothing. Throws PlatformError "Text exceeds memo capacity" beyond Capacity, measured before
    // the text is split, and then changes nothing.
    void setContent(const QString &text);

    // Adds empty lines at the end until at least n lines exist, within Capacity as setLine.
    void ensureSize(int n);

private:
    QStringList m_lines;
    // The content's length, kept as lines change, so that a write is measured against Capacity
    // without building the content.
    qsizetype m_size = 0;
};
