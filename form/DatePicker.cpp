#include "form/DatePicker.h"

#include "record/Conversions.h"
#include "record/Errors.h"
#include "record/PickerDates.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>

DatePicker::DatePicker(QWidget *parent)
    : QDateEdit(PickerDates::Initial, parent)
{
    setCalendarPopup(true);
    setDateRange(PickerDates::First, PickerDates::Last);
    // Dates show as records hold them: numbers in the locale's order, a four-digit year.
    setDisplayFormat(Conversions::dateFormat());
}

void DatePicker::setPickerDate(const QDate &date)
{
    if (const QString refusal = PickerDates::refusal(date); !refusal.isEmpty())
        throw PlatformError(refusal);
    setDate(date);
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
                QWidget::focusNextPrevChild(!back);
                return true;
            }
        }
    }
    return QDateEdit::event(event);
}

bool DatePicker::isSeparator(QChar c) const
{
    static const QString fields = QStringLiteral("dMy'");
    return !c.isDigit() && !c.isLetter() && !fields.contains(c) && displayFormat().contains(c);
}

void DatePicker::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    if (text.size() == 1 && isSeparator(text.front())
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const int next = currentSectionIndex() + 1;
        if (!m_movedOn && next < sectionCount()) {
            setCurrentSectionIndex(next);
            setSelectedSection(sectionAt(next));
        }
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
}

void DatePicker::mousePressEvent(QMouseEvent *event)
{
    m_movedOn = false;
    QDateEdit::mousePressEvent(event);
}
