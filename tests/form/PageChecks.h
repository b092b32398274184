#pragma once

#include "form/CheckListBox.h"
#include "form/DatePicker.h"
#include "form/FormTable.h"
#include "form/MemoBox.h"
#include "form/Questionnaire.h"
#include "form/RadioGroup.h"
#include "form/WindowFont.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <type_traits>
#include <utility>
#include <variant>

// Checks of the pages that their tables cannot make, shared by the page tests.
namespace PageChecks {

// A page's own controls carry their form names; Qt's inner widgets are unnamed or "qt_...".
inline bool isNamed(const QWidget *w)
{
    return !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"));
}

inline QStringList namedControls(QWidget *page)
{
    QStringList names;
    for (QWidget *w : page->findChildren<QWidget *>()) {
        if (isNamed(w))
            names << w->objectName();
    }
    names.sort();
    return names;
}

// The page under a notebook's tab, by the tab's caption; null when no tab reads so.
inline QWidget *pageOf(QTabWidget *notebook, const QString &tab)
{
    for (int i = 0; i < notebook->count(); ++i) {
        if (notebook->tabText(i) == tab)
            return notebook->widget(i);
    }
    return nullptr;
}

// The questionnaire's field that a row fills, and the class its kind names.
inline std::pair<QWidget *, const QMetaObject *> fieldOf(Questionnaire &form, const FormTable::Row &row)
{
    return std::visit(
        [&](auto field) -> std::pair<QWidget *, const QMetaObject *> {
            using Control = std::remove_pointer_t<std::remove_reference_t<decltype(form.*field)>>;
            return {form.*field, &Control::staticMetaObject};
        },
        row.target);
}

// Every row of the table is one control on the page: found by its form name once, the
// questionnaire's field of that name, of its kind, under its parent, hidden at start exactly where
// the row says so, in the window's font; and the page holds no other named control.
inline void checkTableControls(Questionnaire &form, QWidget *page, const FormTable::Table &table)
{
    QVERIFY(page);
    QVERIFY(table.size > 0);
    QStringList names;
    for (const FormTable::Row &row : table) {
        const QString name = QString::fromUtf16(row.name);
        names << name;
        const QList<QWidget *> found = page->findChildren<QWidget *>(name);
        QVERIFY2(found.size() == 1, qPrintable(name));
        QWidget *w = found.first();
        const auto [field, kind] = fieldOf(form, row);
        QVERIFY2(field == w, qPrintable(name));
        QVERIFY2(
            w->metaObject()->inherits(kind), qPrintable(name + u' ' + QLatin1String(w->metaObject()->className())));
        if (row.parent)
            QCOMPARE(w->parentWidget()->objectName(), QString::fromUtf16(row.parent));
        else
            QCOMPARE(w->parentWidget(), page);
        QVERIFY2(w->isHidden() == (row.start == FormTable::Hidden), qPrintable(name));
        QVERIFY2(w->font() == windowFont(), qPrintable(name));
    }
    names.sort();
    QCOMPARE(namedControls(page), names);
}

// The text a control shows: an edit's or a combo box's text, a label's caption, a frame's title.
inline QString textOf(QWidget *w)
{
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentText();
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *frame = qobject_cast<QGroupBox *>(w))
        return frame->title();
    return QString();
}

// The items a list, combo box or radio group shows, in index order.
inline QStringList itemsOf(QWidget *w)
{
    QStringList items;
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
    } else if (auto *list = qobject_cast<CheckListBox *>(w)) {
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
    } else if (auto *group = qobject_cast<RadioGroup *>(w)) {
        for (int i = 0; i < group->count(); ++i)
            items << group->button(i)->text();
    }
    return items;
}

inline bool hasItems(QWidget *w)
{
    return qobject_cast<QComboBox *>(w) || qobject_cast<CheckListBox *>(w) || qobject_cast<RadioGroup *>(w);
}

// The names of the page's controls that show an item list.
inline QStringList listControls(QWidget *page)
{
    QStringList names;
    for (QWidget *w : page->findChildren<QWidget *>()) {
        if (isNamed(w) && hasItems(w))
            names << w->objectName();
    }
    names.sort();
    return names;
}

template<std::size_t N> QStringList textsOf(const char16_t *const (&items)[N])
{
    QStringList list;
    for (const char16_t *item : items)
        list << QString::fromUtf16(item);
    return list;
}

// What has the focus: a control's name, "RadioGroup1:Женский" for a radio button, and
// "TabbedNotebook1:tabs" for a notebook's tab strip.
inline QString focusName()
{
    QWidget *w = QApplication::focusWidget();
    if (!w)
        return QStringLiteral("(none)");
    if (auto *button = qobject_cast<QRadioButton *>(w))
        return button->parentWidget()->objectName() + u':' + button->text();
    if (qobject_cast<QTabBar *>(w))
        return w->parentWidget()->objectName() + QStringLiteral(":tabs");
    return w->objectName();
}

// Types the text into the widget as key presses, one character each; QTest::keyClicks takes
// only Latin-1.
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The focus as Tab moves it on from the start, the start included.
inline QStringList tabChain(QWidget *start, int steps)
{
    start->setFocus(Qt::TabFocusReason);
    QStringList chain {focusName()};
    for (int i = 0; i < steps; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        chain << focusName();
    }
    return chain;
}

// The controls of a shown page that Tab can reach, a radio group once: named, shown, enabled and
// taking the focus by Tab.
inline QStringList tabStops(QWidget *page)
{
    QSet<QString> stops;
    for (QWidget *w : page->findChildren<QWidget *>()) {
        if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (qobject_cast<QRadioButton *>(w))
            stops.insert(w->parentWidget()->objectName());
        else if (isNamed(w))
            stops.insert(w->objectName());
    }
    QStringList sorted(stops.begin(), stops.end());
    sorted.sort();
    return sorted;
}

// The controls that a Tab chain meets before it comes back to a tab strip, a radio group by its
// name; each must be met once.
inline QStringList controlsMet(const QStringList &chain)
{
    QStringList met;
    for (const QString &entry : chain) {
        if (entry.endsWith(QLatin1String(":tabs"))) {
            if (!met.isEmpty())
                break;
            continue;
        }
        met << entry.section(u':', 0, 0);
    }
    return met;
}

// The chain meets every control of the page that Tab can reach, each once.
inline void checkChainCoversThePage(const QStringList &chain, QWidget *page)
{
    QStringList met = controlsMet(chain);
    QVERIFY(!met.isEmpty());
    const qsizetype walked = met.size();
    met.sort();
    met.removeDuplicates();
    QCOMPARE(met.size(), walked);
    QCOMPARE(met, tabStops(page));
}

} // namespace PageChecks
