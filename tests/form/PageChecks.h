#pragma once

#include "form/CheckListBox.h"
#include "form/RadioGroup.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

// Checks of a page's controls against the page's description, shared by the page tests.
namespace PageChecks {

inline void addControlColumns()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hidden");
}

// One control: its class, its parent's name ("" for the page), geometry, caption or initial
// text, and whether it starts hidden.
inline void control(
    const char *name, const char *kind, const char *parent, QRect geometry, const QString &text, bool hidden = false)
{
    QTest::newRow(name) << QString::fromLatin1(kind) << QString::fromLatin1(parent) << geometry << text << hidden;
}

// The caption of a label, check box, frame or radio group; the text of an edit or combo box.
inline QString controlText(QWidget *w)
{
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentText();
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text();
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(w))
        return spin->text();
    if (auto *box = qobject_cast<QGroupBox *>(w))
        return box->title();
    return QString();
}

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

// Checks the control named by the current data tag, on the given page.
inline void checkControl(QWidget *page)
{
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(bool, hidden);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    const QList<QWidget *> found = page->findChildren<QWidget *>(name);
    QCOMPARE(found.size(), 1);
    QWidget *w = found.first();
    QCOMPARE(QString::fromLatin1(w->metaObject()->className()), kind);
    QCOMPARE(w->parentWidget()->objectName(), parent.isEmpty() ? page->objectName() : parent);
    if (parent.isEmpty())
        QCOMPARE(w->parentWidget(), page);
    if (auto *label = qobject_cast<QLabel *>(w); label && !label->wordWrap()) {
        // A label stands where the table puts it and is as large as its caption.
        QCOMPARE(w->pos(), geometry.topLeft());
        QCOMPARE(w->size(), label->sizeHint());
    } else if (auto *box = qobject_cast<QCheckBox *>(w)) {
        // A check box is as wide as designed, or as its caption where that is wider.
        QCOMPARE(w->pos(), geometry.topLeft());
        QCOMPARE(w->height(), geometry.height());
        QVERIFY(w->width() == geometry.width() || w->width() == box->sizeHint().width());
        QVERIFY(w->width() >= geometry.width());
    } else {
        QCOMPARE(w->geometry(), geometry);
    }
    QCOMPARE(controlText(w), text);
    QCOMPARE(w->isHidden(), hidden);
    QCOMPARE(w->font(), page->window()->font());
}

// The names of the page's own controls: Qt's inner widgets are unnamed or named "qt_...".
inline QStringList namedControls(QWidget *page)
{
    QStringList names;
    for (QWidget *w : page->findChildren<QWidget *>()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            names << w->objectName();
    }
    names.sort();
    return names;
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

} // namespace PageChecks
