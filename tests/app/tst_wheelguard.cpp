#include "app/Application.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <qpa/qwindowsysteminterface.h>

// The wheel over a combo box or date box: it scrolls the page past a box without the focus, and
// changes only the box that has it. The wheel comes as from a mouse, through the window system, so
// Qt's own focus-on-wheel and passing on to parents take part.
class TestWheelGuard : public QObject
{
    Q_OBJECT

private:
    // A scrolled page, taller than its view, with the boxes near its top and a field to hold the
    // focus elsewhere.
    struct Page
    {
        QScrollArea area;
        QWidget *content = new QWidget;
        QLineEdit *elsewhere = new QLineEdit(content);
        QComboBox *combo = new QComboBox(content);
        QComboBox *editableCombo = new QComboBox(content);
        QDateEdit *date = new QDateEdit(QDate(1980, 5, 17), content);

        Page()
        {
            for (QComboBox *box : {combo, editableCombo})
                box->addItems({QStringLiteral("один"), QStringLiteral("два"), QStringLiteral("три")});
            editableCombo->setEditable(true);
            combo->setObjectName(QStringLiteral("combo"));
            editableCombo->setObjectName(QStringLiteral("editable combo"));
            date->setObjectName(QStringLiteral("date"));
            auto *layout = new QVBoxLayout(content);
            for (QWidget *w : std::initializer_list<QWidget *> {elsewhere, combo, editableCombo, date})
                layout->addWidget(w);
            layout->addStretch();
            content->setMinimumHeight(2000);
            area.setWidget(content);
            area.setWidgetResizable(true);
            area.resize(300, 200);
        }

        QString value(QWidget *box) const
        {
            if (auto *c = qobject_cast<QComboBox *>(box))
                return c->currentText();
            return qobject_cast<QDateEdit *>(box)->date().toString(Qt::ISODate);
        }
    };

    // One notch towards the user over the middle of the widget, as the mouse sends it.
    static void turnWheelOver(QWidget *widget)
    {
        QWidget *top = widget->window();
        const QPoint local = widget->mapTo(top, widget->rect().center());
        QWindowSystemInterface::handleWheelEvent(
            top->windowHandle(), local, top->mapToGlobal(local), QPoint(), QPoint(0, -120));
        QWindowSystemInterface::flushWindowSystemEvents();
    }

private Q_SLOTS:
    void initTestCase() { Application::setUp(*qApp); }

    void wheel_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("focused");
        for (const char *box : {"combo", "editable combo", "date"}) {
            QTest::addRow("%s, unfocused", box) << QString::fromLatin1(box) << false;
            QTest::addRow("%s, focused", box) << QString::fromLatin1(box) << true;
        }
    }

    void wheel()
    {
        QFETCH(QString, box);
        QFETCH(bool, focused);
        Page page;
        auto *target = page.content->findChild<QWidget *>(box);
        QVERIFY(target);
        page.area.show();
        QVERIFY(QTest::qWaitForWindowActive(&page.area));
        (focused ? target : page.elsewhere)->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(target->hasFocus(), focused);

        const QString before = page.value(target);
        QScrollBar *bar = page.area.verticalScrollBar();
        QCOMPARE(bar->value(), 0);
        turnWheelOver(target);

        if (focused) {
            QVERIFY(page.value(target) != before);
            QCOMPARE(bar->value(), 0);
        } else {
            QCOMPARE(page.value(target), before);
            QVERIFY(!target->hasFocus());
            QVERIFY(bar->value() > 0);
        }
    }

    // An event sent straight to an unfocused box is left for its parents; a focused box takes it.
    void sentEvent_data()
    {
        QTest::addColumn<bool>("focused");
        QTest::newRow("unfocused") << false;
        QTest::newRow("focused") << true;
    }

    void sentEvent()
    {
        QFETCH(bool, focused);
        Page page;
        page.area.show();
        QVERIFY(QTest::qWaitForWindowActive(&page.area));
        for (QWidget *box : std::initializer_list<QWidget *> {page.combo, page.date}) {
            (focused ? box : page.elsewhere)->setFocus(Qt::OtherFocusReason);
            QTRY_COMPARE(box->hasFocus(), focused);
            const QString before = page.value(box);
            const QPointF centre = box->rect().center();
            QWheelEvent event(centre, box->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
            QApplication::sendEvent(box, &event);
            QCOMPARE(event.isAccepted(), focused);
            QCOMPARE(page.value(box) != before, focused);
        }
    }
};

QTEST_MAIN(TestWheelGuard)
#include "tst_wheelguard.moc"
