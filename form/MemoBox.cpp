#include "form/MemoBox.h"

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
    m_keptAlready = true;
    setPlainText(text);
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

QStringList MemoBox::lines() const
{
    const int n = count();
    QStringList result;
    result.reserve(n);
    for (int i = 0; i < n; ++i)
        result.append(line(i));
    return result;
}

void MemoBox::writeLines(const QStringList &values)
{
    ensureLines();
    // Each value becomes a paragraph of its own, so a value wider than the box wraps without
    // covering the next one; the text from displayed line values.size() on stays as it is.
    QStringList paragraphs = values;
    const size_t next = size_t(values.size());
    if (next < m_pieces.size()) {
        const Piece &p = m_pieces[next];
        paragraphs.append(m_paragraphs.at(p.block).mid(p.start));
        paragraphs.append(m_paragraphs.mid(p.block + 1));
    } else {
        // Lines added past the box's end keep their line break, so an empty last value still
        // counts as a line.
        paragraphs.append(QString());
    }
    // The lines are kept here, in one go, as the box keeps typed text. Loading a record the box
    // already shows (its own lines) leaves the box, and its lines, as they are.
    setKeptText(keptText(paragraphs.join(u'\n'), u'\n'));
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
