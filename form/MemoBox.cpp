#include "form/MemoBox.h"

#include "form/WaitCursor.h"
#include "record/Answers.h"
#include "record/Cp1251.h"
#include "record/LineText.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <functional>

MemoBox::MemoBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setLineWrapMode(WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    // The initial text is line breaks alone, already in the code page, so it is set before the
    // check.
    setPlainText(initialText());
    connect(document(), &QTextDocument::contentsChange, this, &MemoBox::onContentsChange);
}

qreal MemoBox::wrapWidth() const
{
    // The viewport fills the contents rectangle (there are no scroll bars), but it only takes
    // its size once the box is shown, so the width comes from the box's own geometry.
    const QMargins margins = viewportMargins();
    const int viewport = contentsRect().width() - margins.left() - margins.right();
    return viewport - 2 * document()->documentMargin();
}

namespace {

// Text as the box keeps it: a line or paragraph separator (Shift+Enter, Enter) is a line break
// written as `lineBreak`, and every character the code page lacks becomes "?".
QString keptText(QString text, QChar lineBreak)
{
    text.replace(QChar::LineSeparator, lineBreak).replace(QChar::ParagraphSeparator, lineBreak);
    return Cp1251::representable(text, QStringView(&lineBreak, 1));
}

} // namespace

QList<qsizetype> MemoBox::layOutLengths(const QString &paragraph, qreal width) const
{
    if (paragraph.isEmpty())
        return {0};
    // Room left for the last glyph's overhang: Qt counts it at a paragraph's end.
    constexpr qreal Overhang = 4;
    const QFont font = document()->defaultFont();
    const QTextOption option = document()->defaultTextOption();
    struct Line
    {
        qsizetype length;
        qreal width;
    };
    const auto layOut = [&](const QString &text) {
        QTextLayout layout(text, font);
        layout.setTextOption(option);
        std::vector<Line> lines;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines.push_back({line.textLength(), line.naturalTextWidth()});
        }
        layout.endLayout();
        return lines;
    };

    // Qt may fit a line inside a paragraph that it wraps once the same line stands alone: the
    // overhang of the last glyph counts only at a paragraph's end. Such a line counts as the lines
    // it makes alone, so that a line written back on its own, as Load does, counts as it did.
    QList<qsizetype> lengths;
    const std::function<void(const QString &)> add = [&](const QString &text) {
        const std::vector<Line> lines = layOut(text);
        qsizetype start = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line &line = lines[i];
            const bool last = i + 1 == lines.size();
            if (!last && line.length > 1 && line.width > width - Overhang) {
                const QString alone = text.mid(start, line.length);
                if (layOut(alone).size() > 1) {
                    add(alone);
                    start += line.length;
                    continue;
                }
            }
            lengths.append(line.length);
            start += line.length;
        }
    };
    add(paragraph);
    return lengths;
}

void MemoBox::ensureLines() const
{
    if (m_valid)
        return;
    m_paragraphs.clear();
    m_pieces.clear();
    const QTextDocument *doc = document();
    m_paragraphs.reserve(doc->blockCount());
    const qreal width = wrapWidth();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const int number = int(m_paragraphs.size());
        m_paragraphs.append(block.text());
        qsizetype start = 0;
        for (qsizetype length : layOutLengths(m_paragraphs.constLast(), width)) {
            m_pieces.push_back({number, start, length});
            start += length;
        }
    }
    m_valid = true;
}

bool MemoBox::alreadyHolds(const QString &text) const
{
    const QTextDocument *doc = document();
    if (doc->characterCount() != text.size() + 1 || doc->isUndoAvailable() || doc->isRedoAvailable()
        || doc->isModified())
        return false;
    const QTextCursor caret = textCursor();
    if (caret.position() != 0 || caret.anchor() != 0 || verticalScrollBar()->value() != 0
        || horizontalScrollBar()->value() != 0)
        return false;
    // The same characters in the same paragraphs: each paragraph is followed by a line break in
    // the text, or ends it.
    qsizetype start = 0;
    int number = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next(), ++number) {
        const qsizetype end = block.next().isValid() ? text.indexOf(u'\n', start) : text.size();
        if (end < 0 || end - start != block.length() - 1)
            return false;
        const QStringView piece = QStringView(text).mid(start, end - start);
        if (!piece.isEmpty() && piece != (m_valid ? m_paragraphs.at(number) : block.text()))
            return false;
        start = end + 1;
    }
    return true;
}

void MemoBox::setKeptText(const QString &text)
{
    if (alreadyHolds(text))
        return;
    // A long text goes in by pieces that end at a line break, the wait cursor checked between
    // them: the box takes each piece as it takes the text in one go.
    constexpr qsizetype PieceSize = 64 * 1024;
    const auto pieceEnd = [&](qsizetype from) {
        if (text.size() - from <= PieceSize)
            return text.size();
        const qsizetype lineBreak = text.lastIndexOf(u'\n', from + PieceSize - 1);
        return lineBreak >= from ? lineBreak + 1 : from + PieceSize;
    };
    m_keptAlready = true;
    qsizetype end = pieceEnd(0);
    setPlainText(end == text.size() ? text : text.left(end));
    if (end < text.size()) {
        QTextDocument *doc = document();
        doc->setUndoRedoEnabled(false);
        QTextCursor tail(doc);
        tail.movePosition(QTextCursor::End);
        while (end < text.size()) {
            WaitCursor::check();
            const qsizetype next = pieceEnd(end);
            tail.insertText(text.mid(end, next - end));
            end = next;
        }
        doc->setUndoRedoEnabled(true);
        doc->setModified(false);
    }
    m_keptAlready = false;
}

void MemoBox::restoreInitialText()
{
    setKeptText(initialText());
}

QString MemoBox::initialText()
{
    return QString(InitialLines, u'\n');
}

int MemoBox::count() const
{
    ensureLines();
    const int n = int(m_pieces.size());
    return m_paragraphs.constLast().isEmpty() ? n - 1 : n;
}

QString MemoBox::line(int i) const
{
    ensureLines();
    if (i < 0 || size_t(i) >= m_pieces.size())
        return QString();
    const Piece &p = m_pieces[size_t(i)];
    return m_paragraphs.at(p.block).mid(p.start, qMin(p.length, LineText::MaxLineRead));
}

QString MemoBox::freeText() const
{
    const int n = count();
    qsizetype size = n;
    for (int i = 0; i < n; ++i)
        size += qMin(m_pieces[size_t(i)].length, LineText::MaxLineRead);
    QString text;
    text.reserve(size);
    for (int i = 0; i < n; ++i) {
        const Piece &p = m_pieces[size_t(i)];
        text.append(QStringView(m_paragraphs.at(p.block)).mid(p.start, qMin(p.length, LineText::MaxLineRead)));
        text.append(u'\n');
    }
    return text;
}

QStringList MemoBox::lines() const
{
    Answers displayed;
    displayed.freeText = freeText();
    return displayed.freeTextLines();
}

QString MemoBox::textFromLine(int n) const
{
    const qreal width = wrapWidth();
    int line = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QString paragraph = block.text();
        const QList<qsizetype> lengths = layOutLengths(paragraph, width);
        if (n - line < lengths.size()) {
            qsizetype start = 0;
            for (int k = 0; k < n - line; ++k)
                start += lengths.at(k);
            QString text = paragraph.mid(start);
            for (block = block.next(); block.isValid(); block = block.next())
                text += u'\n' + block.text();
            return text;
        }
        line += int(lengths.size());
    }
    return QString();
}

void MemoBox::writeFreeText(const QString &text)
{
    // Each line becomes a paragraph of its own, so a line wider than the box wraps without covering
    // the next one; the box's text from displayed line n on follows them. A box with no line n
    // keeps the line break after the last line, so an empty last line still counts as a line.
    // Only the paragraphs up to line n are laid out, and the text is not copied when nothing
    // follows it.
    QString whole = text;
    if (const QString rest = textFromLine(int(text.count(u'\n'))); !rest.isEmpty())
        whole += rest;
    // The lines are kept here, in one go, as the box keeps typed text. Loading a record the box
    // already shows (its own lines) leaves the box, and its lines, as they are.
    setKeptText(keptText(std::move(whole), u'\n'));
}

void MemoBox::writeLines(const QStringList &values)
{
    writeFreeText(Answers::freeTextOf(values));
}

void MemoBox::onContentsChange(int position, int, int added)
{
    invalidate();
    if (added > 0 && !m_keptAlready)
        keepToCodePage(position, added);
}

void MemoBox::keepToCodePage(int position, int added)
{
    QTextDocument *doc = document();
    const int end = qMin(position + added, doc->characterCount() - 1);
    if (end <= position)
        return;
    QTextCursor range(doc);
    range.setPosition(position);
    range.setPosition(end, QTextCursor::KeepAnchor);
    const QString text = range.selectedText();
    const QString kept = keptText(text, QChar::ParagraphSeparator);
    if (kept == text)
        return;
    // The replacement joins the edit that brought the characters, as one undo step.
    range.joinPreviousEditBlock();
    range.insertText(kept);
    range.endEditBlock();
}

void MemoBox::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        invalidate();
}

void MemoBox::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    invalidate();
}
