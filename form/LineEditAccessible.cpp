/*
 * Answers assistive technology's questions about a one-line text field and carries out the edits
 * it asks for. A factory registered with Qt creates one accessible object per field, and each
 * query then reads the live field, so no copy of the text can go stale. What is read out passes
 * through one masking step, which keeps a password's characters hidden, while edits work on the
 * real text. The queries by character, word or sentence share one search for the segment around an
 * offset; its neighbours are found by searching again from that segment's edges.
 */
#include "form/LineEditAccessible.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// Qt tries an object's class name first and then those of its base classes, so a subclass of
// QLineEdit also arrives here under this key unless a factory answered for it earlier. A null
// result lets Qt go on looking.
QAccessibleInterface *factory(const QString &key, QObject *object)
{
    if (key == QLatin1String("QLineEdit"))
        if (auto *edit = qobject_cast<QLineEdit *>(object))
            return new LineEditAccessible(edit);
    return nullptr;
}

// Only segmentAt calls this, after it has dealt with line, paragraph and whole-text boundaries
// itself, so the default serves single characters. A grapheme keeps a letter and its combining
// marks together.
QTextBoundaryFinder::BoundaryType finderType(QAccessible::TextBoundaryType type)
{
    switch (type) {
    case QAccessible::WordBoundary:
        return QTextBoundaryFinder::Word;
    case QAccessible::SentenceBoundary:
        return QTextBoundaryFinder::Sentence;
    default:
        return QTextBoundaryFinder::Grapheme;
    }
}

} // namespace

LineEditAccessible::LineEditAccessible(QLineEdit *edit)
    : QAccessibleWidget(edit, QAccessible::EditableText)
{
    // An object connected to one of these signals is reported by Qt as controlled by this field.
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

void LineEditAccessible::install()
{
    // The static's initialiser runs on the first call alone, so repeated calls do not register the
    // factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

QLineEdit *LineEditAccessible::lineEdit() const
{
    // The cast needs no check because the constructor accepts nothing but a QLineEdit.
    return static_cast<QLineEdit *>(widget());
}

QString LineEditAccessible::shownText() const
{
    const QLineEdit *edit = lineEdit();
    switch (edit->echoMode()) {
    case QLineEdit::Normal:
        return edit->text();
    case QLineEdit::NoEcho:
        return {};
    default:
        // One star per UTF-16 unit keeps offsets in the masked text equal to offsets in the real
        // one, which replaceText relies on.
        return QString(edit->text().size(), QLatin1Char('*'));
    }
}

QString LineEditAccessible::text(QAccessible::Text t) const
{
    QString str = t == QAccessible::Value ? shownText() : QString();
    if (str.isEmpty())
        str = QAccessibleWidget::text(t);
    // The placeholder serves as description only when the widget has none of its own.
    if (str.isEmpty() && t == QAccessible::Description)
        str = lineEdit()->placeholderText();
    return str;
}

void LineEditAccessible::setText(QAccessible::Text t, const QString &text)
{
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    lineEdit()->setText(text);
}

QAccessible::State LineEditAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    const QLineEdit *edit = lineEdit();
    if (edit->isReadOnly())
        s.readOnly = true;
    else
        s.editable = true;
    if (edit->echoMode() != QLineEdit::Normal)
        s.passwordEdit = true;
    s.selectable = true;
    s.selected = edit->hasSelectedText();
    return s;
}

QList<QPair<QAccessibleInterface *, QAccessible::Relation>> LineEditAccessible::relations(
    QAccessible::Relation match) const
{
    auto found = QAccessibleWidget::relations(match);
    // The bridge passes each label as a relation of its own, and readers take the first alone:
    // a caption in several labels would be read in part. The field's name is the whole caption.
    const auto isLabel = [](const QPair<QAccessibleInterface *, QAccessible::Relation> &relation) {
        return relation.second == QAccessible::Label;
    };
    // A single label stays as a relation; with two or more, all of them go and the other relations
    // remain.
    if (std::count_if(found.cbegin(), found.cend(), isLabel) > 1)
        found.removeIf(isLabel);
    return found;
}

void *LineEditAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // Each interface is a separate base with its own address, so the cast must come before the
    // conversion to void pointer; returning plain "this" would give the caller a wrong pointer.
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

void LineEditAccessible::addSelection(int startOffset, int endOffset)
{
    // A field holds one selection, so adding one replaces it.
    setSelection(0, startOffset, endOffset);
}

QString LineEditAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // A field has one style: its whole text is one run.
    const int count = characterCount();
    // An offset equal to the count is accepted, as it is the caret's place after the last
    // character.
    if (offset < 0 || offset > count) {
        *startOffset = *endOffset = -1;
        return {};
    }
    *startOffset = 0;
    *endOffset = count;
    return {};
}

int LineEditAccessible::cursorPosition() const
{
    return lineEdit()->cursorPosition();
}

QRect LineEditAccessible::characterRect(int offset) const
{
    const QLineEdit *edit = lineEdit();
    const QString text = shownText();
    if (offset < 0 || offset >= text.size())
        return {};
    // The field's text as drawn from its left margin, unscrolled.
    const QFontMetrics metrics(edit->font());
    const QRect contents = edit->contentsRect().marginsRemoved(edit->textMargins());
    const QRect r(contents.x() + metrics.horizontalAdvance(text.left(offset)), contents.y(),
        metrics.horizontalAdvance(text.at(offset)), contents.height());
    return {edit->mapToGlobal(r.topLeft()), r.size()};
}

int LineEditAccessible::selectionCount() const
{
    return lineEdit()->hasSelectedText() ? 1 : 0;
}

int LineEditAccessible::offsetAtPoint(const QPoint &point) const
{
    const QPoint local = lineEdit()->mapFromGlobal(point);
    return lineEdit()->cursorPositionAt(local);
}

void LineEditAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // Without a selection the field gives -1 as its start, so the empty range 0, 0 is left in
    // place.
    if (selectionIndex != 0 || !lineEdit()->hasSelectedText())
        return;
    *startOffset = lineEdit()->selectionStart();
    *endOffset = *startOffset + int(lineEdit()->selectedText().size());
}

QString LineEditAccessible::text(int startOffset, int endOffset) const
{
    if (startOffset > endOffset)
        return {};
    // A range that runs past the end is cut to the text there is.
    return shownText().mid(startOffset, endOffset - startOffset);
}

// Finds the segment that holds the character at the offset and writes its half-open range. On
// failure it returns false and leaves both outputs untouched, so callers keep the -1 they set
// beforehand.
bool LineEditAccessible::segmentAt(int offset, QAccessible::TextBoundaryType type, int *start, int *end) const
{
    const QString text = shownText();
    const int count = int(text.size());
    if (count == 0 || offset < 0 || offset > count)
        return false;
    if (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary
        || type == QAccessible::NoBoundary) {
        *start = 0;
        *end = count;
        return true;
    }
    // The caret's place after the last character counts as part of the last segment.
    const int at = qMin(offset, count - 1);
    QTextBoundaryFinder finder(finderType(type), text);
    // Searching from just after the character finds its own segment even when it begins one. In
    // "ab cd" the word boundaries are 0, 2, 3 and 5: offset 1 starts at 2, already a boundary, so
    // the end is 2 and the previous boundary gives 0, hence "ab". The finder returns -1 when it
    // has no further boundary, which qMax turns into a usable limit.
    finder.setPosition(at + 1);
    *end = finder.isAtBoundary() ? at + 1 : qMax(int(finder.toNextBoundary()), at + 1);
    // The search for the end may have moved the finder, so it is put back before looking for the
    // start.
    finder.setPosition(at + 1);
    *start = qMax(0, int(finder.toPreviousBoundary()));
    return true;
}

QString LineEditAccessible::textAtOffset(
    int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = -1;
    int start = 0;
    int end = 0;
    if (!segmentAt(offset, boundaryType, &start, &end))
        return {};
    *startOffset = start;
    *endOffset = end;
    return text(start, end);
}

QString LineEditAccessible::textBeforeOffset(
    int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = -1;
    int start = 0;
    int end = 0;
    // Nothing precedes a segment that starts at 0. Otherwise the character just before it lies in
    // the segment wanted: in "ab cd", offset 3 gives "cd" from 3, and searching at 2 gives the
    // space.
    if (!segmentAt(offset, boundaryType, &start, &end) || start == 0)
        return {};
    if (!segmentAt(start - 1, boundaryType, startOffset, endOffset))
        return {};
    return text(*startOffset, *endOffset);
}

QString LineEditAccessible::textAfterOffset(
    int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = -1;
    int start = 0;
    int end = 0;
    // The end is exclusive, so it is also the first offset of the next segment; at the text's end
    // there is none.
    if (!segmentAt(offset, boundaryType, &start, &end) || end >= characterCount())
        return {};
    if (!segmentAt(end, boundaryType, startOffset, endOffset))
        return {};
    return text(*startOffset, *endOffset);
}

void LineEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        lineEdit()->deselect();
}

void LineEditAccessible::setCursorPosition(int position)
{
    lineEdit()->setCursorPosition(position);
}

void LineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    // QLineEdit takes a start and a length, not an end: offsets 2 and 5 become start 2, length 3.
    lineEdit()->setSelection(startOffset, endOffset - startOffset);
}

int LineEditAccessible::characterCount() const
{
    return int(shownText().size());
}

void LineEditAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // Visiting the end first and the start last scrolls towards both, with the start winning if
    // the range is wider than the field. The caret is left at the start.
    lineEdit()->setCursorPosition(endIndex);
    lineEdit()->setCursorPosition(startIndex);
}

void LineEditAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void LineEditAccessible::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void LineEditAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    QLineEdit *edit = lineEdit();
    if (edit->isReadOnly() || startOffset < 0 || startOffset > endOffset)
        return;
    // Works on the real text, not the stars, and sets the whole result: replacing 1 to 3 of "abcd"
    // with "X" gives "aXd". Equal offsets remove nothing and so insert, and an empty text deletes.
    edit->setText(edit->text().replace(startOffset, endOffset - startOffset, text));
}
