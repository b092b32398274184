#pragma once

#include <QPlainTextEdit>

#include <vector>

// The free-text box: words wrap at the box's width (a word wider than the box breaks inside
// it), no scroll bars, Tab moves the focus. Its lines are the displayed lines.
//
// The lines follow LineText's rules with the box's wrap: the count leaves out an empty last
// line and a read gives at most LineText::MaxLineRead characters. They are computed from the box's fixed size, so they
// are right while the box is hidden on another page too, and cached until the text, the font or the size changes.
// Characters that Windows-1251 lacks become "?" as they arrive.
class MemoBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit MemoBox(QWidget *parent);

    // The box starts with 50 empty lines: 50 line breaks.
    static constexpr int InitialLines = 50;
    static QString initialText();
    // Puts the initial text back, as a new box has it; a box that holds nothing else is left as
    // it is.
    void restoreInitialText();

    // The count of displayed lines, an empty last line not counted.
    int count() const;
    // Displayed line i, "" when there is none.
    QString line(int i) const;
    // Displayed lines 0 to count() - 1, each followed by a line feed (Answers::freeText).
    QString freeText() const;
    QStringList lines() const;
    // Writes lines 0 to n - 1 in one go from the n lines of `text`, each followed by a line feed,
    // each on a line of its own, adding lines where the box has fewer; the box's lines beyond keep
    // their text.
    void writeFreeText(const QString &text);
    void writeLines(const QStringList &values);

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // A displayed line: a piece of one paragraph (document block).
    struct Piece
    {
        int block;
        qsizetype start;
        qsizetype length;
    };

    void onContentsChange(int position, int removed, int added);
    void keepToCodePage(int position, int added);
    void ensureLines() const;
    // The box's text from the start of displayed line n to its end, laid out up to line n only;
    // "" when the box has no line n.
    QString textFromLine(int n) const;
    // The width the box lays its text out at: the viewport's width less the document margins.
    qreal wrapWidth() const;
    // The lengths of the displayed pieces of a paragraph laid out at the width; an empty
    // paragraph is one piece of 0.
    QList<qsizetype> layOutLengths(const QString &paragraph, qreal width) const;
    // Whether setting `text` would leave the box as it is: the same text, no undo or redo
    // steps, the caret at the start and the start shown.
    bool alreadyHolds(const QString &text) const;
    // Sets a text already kept to the code page, unless the box holds it as alreadyHolds says.
    void setKeptText(const QString &text);
    void invalidate() { m_valid = false; }

    mutable QStringList m_paragraphs;
    mutable std::vector<Piece> m_pieces;
    mutable bool m_valid = false;
    // Set while the box takes a text already kept to the code page.
    bool m_keptAlready = false;
};
