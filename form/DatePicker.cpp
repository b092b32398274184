#include "form/DatePicker.h"

#include "record/Conversions.h"
#include "record/Errors.h"
#include "record/PickerDates.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace {

bool isArrow(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right
        || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}

// The keys that open a drop-down and, pressed in it, close it again.
bool isDropDownKey(const QKeyEvent *key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_F4 && modifiers == Qt::NoModifier)
        || (key->key() == Qt::Key_Down && modifiers == Qt::AltModifier);
}

} // namespace

DatePicker::DatePicker(QWidget *parent)
    : QDateEdit(PickerDates::Initial, parent)
{
    setCalendarPopup(true);
    setDateRange(PickerDates::First, PickerDates::Last);
    // Dates show as records hold them: numbers in the locale's order, a four-digit year.
    setDisplayFormat(Conversions::dateFormat());
    lineEdit()->installEventFilter(this);
}

void DatePicker::setPickerDate(const QDate &date)
{
    if (const QString refusal = PickerDates::refusal(date); !refusal.isEmpty())
        throw PlatformError(refusal);
    setDate(date);
}

void DatePicker::openCalendar()
{
    if (isReadOnly())
        return;
    // The date edit opens its calendar only from a press on its button; the press is made there.
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.frame = hasFrame();
    option.subControls = QStyle::SC_All;
    const QRect button = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
    QMouseEvent press(QEvent::MouseButtonPress, button.center(), mapToGlobal(button.center()), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    mousePressEvent(&press);
}

void DatePicker::guardCalendar()
{
    if (m_calendarGuarded)
        return;
    QCalendarWidget *calendar = findChild<QCalendarWidget *>();
    if (!calendar)
        return;
    m_calendarGuarded = true;
    calendar->installEventFilter(this);
    const auto parts = calendar->findChildren<QWidget *>();
    for (QWidget *part : parts)
        part->installEventFilter(this);
}

bool DatePicker::event(QEvent *event)
{
    // The date edit would take Tab to step through the date's parts, as it takes a separator.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const bool back = key->key() == Qt::Key_Backtab
                || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
            if (back || key->key() == Qt::Key_Tab) {
                // Calls QWidget's version by name, because the date edit's own would step through
                // the parts.
                QWidget::focusNextPrevChild(!back);
                return true;
            }
        }
    }
    return QDateEdit::event(event);
}

bool DatePicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit()) {
        // The press has put the cursor in a part; on the release that whole part is selected.
        if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
            && currentSectionIndex() >= 0)
            beginPart(currentSectionIndex());
        return QDateEdit::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        // In the open calendar.
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool altUp = key->key() == Qt::Key_Up && (key->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
        if (isDropDownKey(key) || altUp) {
            if (QWidget *popup = static_cast<QWidget *>(watched)->window(); popup != window())
                popup->close();
            return true;
        }
        if ((key->modifiers() & Qt::AltModifier) && isArrow(key->key()))
            return true;
    }
    return QDateEdit::eventFilter(watched, event);
}

bool DatePicker::isSeparator(QChar c) const
{
    // The format also contains its own codes and quote marks, which are not separators. With
    // "dd.MM.yyyy" a '.' counts, while '/' goes on to QDateEdit.
    static const QString fields = QStringLiteral("dMy'");
    return !c.isDigit() && !c.isLetter() && !fields.contains(c) && displayFormat().contains(c);
}

void DatePicker::beginPart(int index)
{
    setCurrentSectionIndex(index);
    setSelectedSection(sectionAt(index));
    m_movedOn = false;
}

void DatePicker::keyPressEvent(QKeyEvent *event)
{
    if (isDropDownKey(event)) {
        openCalendar();
        event->accept();
        return;
    }
    // Alt with an arrow belongs to the window, not to the date's steps.
    if ((event->modifiers() & Qt::AltModifier) && isArrow(event->key())) {
        event->ignore();
        return;
    }
    const QString text = event->text();
    if (text.size() == 1 && isSeparator(text.front())
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const int next = currentSectionIndex() + 1;
        if (!m_movedOn && next < sectionCount())
            beginPart(next);
        m_movedOn = false;
        event->accept();
        return;
    }
    const int before = currentSectionIndex();
    QDateEdit::keyPressEvent(event);
    m_movedOn = text.size() == 1 && text.front().isDigit() && currentSectionIndex() != before;
}

void DatePicker::focusInEvent(QFocusEvent *event)
{
    m_movedOn = false;
    QDateEdit::focusInEvent(event);
    // Entered from the keyboard, a date is typed from its first part, whichever way Tab came.
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        beginPart(0);
        break;
    default:
        break;
    }
}

void DatePicker::mousePressEvent(QMouseEvent *event)
{
    m_movedOn = false;
    QDateEdit::mousePressEvent(event);
    guardCalendar();
}
