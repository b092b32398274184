#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// A text box's content seen as numbered lines. Lines are separated by CR LF and, when a wrap
// function is set, further by the box's wrap points. Line writes replace existing lines only,
// and the count does not include an empty last line.
//
// The content is kept as its hard lines, so reading or writing one line never copies the
// whole text.
class LineText
{
public:
    // Splits one hard line (no line breaks in it) into the lengths of its displayed pieces,
    // in order; the lengths add up to the line's length. An empty line is one piece of 0.
    using WrapFunction = std::function<QList<qsizetype>(const QString &hardLine)>;

    // A line read returns at most this many characters.
    static constexpr qsizetype MaxLineRead = 4096;
    // The largest content, in characters, that the box holds.
    static constexpr qsizetype Capacity = 16 * 1024 * 1024;

    LineText();
    // A content of n CR LF pairs: n + 1 empty lines, count n.
    static LineText emptyLines(int n);

    void setWrap(WrapFunction wrap);
    bool wraps() const { return bool(m_wrap); }

    // Lines, an empty last line not counted.
    int count() const;
    // Lines that exist and can be written, an empty last line included.
    int lineCount() const;
    // Line i without its line break, at most MaxLineRead characters; "" when there is none.
    QString line(int i) const;
    // Replaces line i, keeping its line break; does nothing when there is no line i.
    void setLine(int i, const QString &text);

    QString content() const;
    // Normalises line breaks to CR LF and stops at the first NUL; an unchanged content changes
    // nothing. Throws PlatformError "Text exceeds memo capacity" beyond Capacity.
    void setContent(const QString &text);

    // Adds empty lines at the end until at least n lines exist.
    void ensureLineCount(int n);

    const QStringList &hardLines() const { return m_hard; }
    // Replaces the content with these hard lines (none of them holding a line break).
    void setHardLines(QStringList lines);

private:
    struct Piece
    {
        int hard;
        qsizetype start;
        qsizetype length;
    };

    void rebuildPieces() const;
    QList<qsizetype> wrapLine(const QString &hardLine) const;

    QStringList m_hard;
    WrapFunction m_wrap;
    mutable std::vector<Piece> m_pieces;
    mutable bool m_piecesValid = false;
};
