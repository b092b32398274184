/*
 * Presents a date-time edit as one editable text field whose description names the part being
 * edited. Text requests and edits are passed to the accessible interface of the picker's inner
 * line edit, while value, description and states come from the picker itself. A watcher object
 * reports moves between parts, and is also the context of the connection that reports new dates.
 * The factory must be installed before Qt can create this interface for a picker.
 */
#include "form/DatePickerAccessible.h"

#include <QDateTimeEdit>
#include <QEvent>
#include <QLineEdit>

namespace {

// Qt asks by class name, starting at the object's own class and going up through its bases. A
// subclass such as DatePicker therefore arrives here under the name QDateTimeEdit, unless a
// factory has answered for a nearer class.
QAccessibleInterface *factory(const QString &key, QObject *object)
{
    if (key == QLatin1String("QDateTimeEdit"))
        if (auto *picker = qobject_cast<QDateTimeEdit *>(object))
            return new DatePickerAccessible(picker);
    return nullptr;
}

// Announces a change of the part being edited, which the picker signals nowhere: it follows
// every key, click and focus change of the picker.
class SectionWatcher : public QObject
{
public:
    explicit SectionWatcher(QDateTimeEdit *picker)
        : QObject(picker)
        , m_picker(picker)
        , m_section(picker->currentSection())
    {
        picker->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        // A filter sees an event before the picker handles it, so a key is judged on its release,
        // when the press has already moved the section.
        case QEvent::KeyRelease:
        case QEvent::MouseButtonRelease:
        case QEvent::FocusIn:
            if (m_picker->currentSection() != m_section) {
                // Stored even while no reader is active; otherwise a reader started later would be
                // told of an old move at the next event.
                m_section = m_picker->currentSection();
                if (QAccessible::isActive()) {
                    // The description is what changes, because text() returns the section name for
                    // it.
                    QAccessibleEvent changed(m_picker, QAccessible::DescriptionChanged);
                    QAccessible::updateAccessibility(&changed);
                }
            }
            break;
        default:
            break;
        }
        // The watcher only observes: returning true would keep the event from the picker.
        return false;
    }

private:
    QDateTimeEdit *m_picker;
    QDateTimeEdit::Section m_section;
};

} // namespace

DatePickerAccessible::DatePickerAccessible(QDateTimeEdit *picker)
    : QAccessibleWidget(picker, QAccessible::EditableText)
    , m_watcher(new SectionWatcher(picker))
{
    // A new date reaches a reader as the picker's new text.
    QObject::connect(picker, &QDateTimeEdit::dateTimeChanged, m_watcher, [picker] {
        if (!QAccessible::isActive())
            return;
        // The whole text is reported as inserted at 0 with nothing removed, even when a single
        // digit has changed.
        QAccessibleTextUpdateEvent updated(picker, 0, QString(), picker->text());
        QAccessible::updateAccessibility(&updated);
        QAccessibleValueChangeEvent value(picker, picker->text());
        QAccessible::updateAccessibility(&value);
    });
}

DatePickerAccessible::~DatePickerAccessible()
{
    // Removes the event filter and, as the watcher is the connection's context, ends the date
    // announcements too, so neither outlives this interface.
    delete m_watcher;
}

void DatePickerAccessible::install()
{
    // A static local is initialised once, so repeated calls install no second factory.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

QDateTimeEdit *DatePickerAccessible::picker() const
{
    // The cast holds because the constructor accepts nothing but a QDateTimeEdit.
    return static_cast<QDateTimeEdit *>(widget());
}

QString DatePickerAccessible::sectionName() const
{
    switch (picker()->currentSection()) {
    case QDateTimeEdit::DaySection:
        return QStringLiteral("день");
    case QDateTimeEdit::MonthSection:
        return QStringLiteral("месяц");
    case QDateTimeEdit::YearSection:
        return QStringLiteral("год");
    // Hours, minutes and the state of having no section give an empty description.
    default:
        return {};
    }
}

QString DatePickerAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return picker()->text();
    if (t == QAccessible::Description)
        return sectionName();
    return QAccessibleWidget::text(t);
}

QAccessible::State DatePickerAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = !picker()->isReadOnly();
    s.readOnly = picker()->isReadOnly();
    s.hasPopup = picker()->calendarPopup();
    return s;
}

void *DatePickerAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // The result travels as void *, so the cast to the exact base must happen here: with several
    // bases, each may lie at a different address within the object, and a plain this would point
    // to the wrong one.
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

QAccessibleTextInterface *DatePickerAccessible::field() const
{
    // Looked up on every call, so replacing the line edit leaves no stale pointer here. Without a
    // line edit the query gets null and returns null, which callers must expect.
    QAccessibleInterface *edit = QAccessible::queryAccessibleInterface(picker()->findChild<QLineEdit *>());
    return edit ? edit->textInterface() : nullptr;
}

QAccessibleEditableTextInterface *DatePickerAccessible::editableField() const
{
    QAccessibleInterface *edit = QAccessible::queryAccessibleInterface(picker()->findChild<QLineEdit *>());
    return edit ? edit->editableTextInterface() : nullptr;
}

// Offsets pass unchanged here and in the methods below, so they count characters in the line
// edit's text.
void DatePickerAccessible::addSelection(int startOffset, int endOffset)
{
    if (QAccessibleTextInterface *f = field())
        f->addSelection(startOffset, endOffset);
}

QString DatePickerAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = -1;
    // The outputs were set to -1 first, so the caller reads defined values even when there is no
    // field to fill them.
    QAccessibleTextInterface *f = field();
    return f ? f->attributes(offset, startOffset, endOffset) : QString();
}

int DatePickerAccessible::cursorPosition() const
{
    QAccessibleTextInterface *f = field();
    return f ? f->cursorPosition() : 0;
}

QRect DatePickerAccessible::characterRect(int offset) const
{
    QAccessibleTextInterface *f = field();
    return f ? f->characterRect(offset) : QRect();
}

int DatePickerAccessible::selectionCount() const
{
    QAccessibleTextInterface *f = field();
    return f ? f->selectionCount() : 0;
}

int DatePickerAccessible::offsetAtPoint(const QPoint &point) const
{
    QAccessibleTextInterface *f = field();
    // Here -1 means no character at the point; 0 would name the first one.
    return f ? f->offsetAtPoint(point) : -1;
}

void DatePickerAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // Without a field both ends stay 0, which reads as an empty selection.
    if (QAccessibleTextInterface *f = field())
        f->selection(selectionIndex, startOffset, endOffset);
}

// Unlike the overload taking QAccessible::Text, this returns a stretch of the displayed date.
QString DatePickerAccessible::text(int startOffset, int endOffset) const
{
    QAccessibleTextInterface *f = field();
    return f ? f->text(startOffset, endOffset) : QString();
}

QString DatePickerAccessible::textBeforeOffset(
    int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = -1;
    QAccessibleTextInterface *f = field();
    // The field decides where a word or line begins and writes both ends through the pointers; the
    // same holds for the two methods that follow.
    return f ? f->textBeforeOffset(offset, boundaryType, startOffset, endOffset) : QString();
}

QString DatePickerAccessible::textAfterOffset(
    int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = -1;
    QAccessibleTextInterface *f = field();
    return f ? f->textAfterOffset(offset, boundaryType, startOffset, endOffset) : QString();
}

QString DatePickerAccessible::textAtOffset(
    int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = -1;
    QAccessibleTextInterface *f = field();
    return f ? f->textAtOffset(offset, boundaryType, startOffset, endOffset) : QString();
}

void DatePickerAccessible::removeSelection(int selectionIndex)
{
    if (QAccessibleTextInterface *f = field())
        f->removeSelection(selectionIndex);
}

void DatePickerAccessible::setCursorPosition(int position)
{
    // With no field the request is dropped silently, as in the other methods that change
    // something.
    if (QAccessibleTextInterface *f = field())
        f->setCursorPosition(position);
}

void DatePickerAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (QAccessibleTextInterface *f = field())
        f->setSelection(selectionIndex, startOffset, endOffset);
}

int DatePickerAccessible::characterCount() const
{
    QAccessibleTextInterface *f = field();
    return f ? f->characterCount() : 0;
}

void DatePickerAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    if (QAccessibleTextInterface *f = field())
        f->scrollToSubstring(startIndex, endIndex);
}

void DatePickerAccessible::deleteText(int startOffset, int endOffset)
{
    // Edits need the editable interface, fetched separately from the one used for reading. If an
    // edit gives the picker a new date, dateTimeChanged brings the announcement, so none is made
    // here.
    if (QAccessibleEditableTextInterface *f = editableField())
        f->deleteText(startOffset, endOffset);
}

void DatePickerAccessible::insertText(int offset, const QString &text)
{
    if (QAccessibleEditableTextInterface *f = editableField())
        f->insertText(offset, text);
}

void DatePickerAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    // Passed on as one call, not as deleteText followed by insertText, so this class puts no
    // half-edited date between the two.
    if (QAccessibleEditableTextInterface *f = editableField())
        f->replaceText(startOffset, endOffset, text);
}
