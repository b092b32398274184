#include "support/QuestionnaireHost.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <memory>

// The editable boxes' drop-down lists, used as a person uses them: with the keyboard and the
// mouse, from a window just shown, where no box has opened its list before.
class TestComboBoxes : public QObject
{
    Q_OBJECT

    std::unique_ptr<QuestionnaireHost> w;

    QComboBox *shownBox(const QString &name)
    {
        w = std::make_unique<QuestionnaireHost>();
        w->show();
        if (!QTest::qWaitForWindowActive(w.get()))
            return nullptr;
        auto *box = w->findChild<QComboBox *>(name);
        if (box)
            QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        return box;
    }

    static QStringList shownItems(QAbstractItemView *view)
    {
        QStringList items;
        for (int row = 0; row < view->model()->rowCount(); ++row)
            items << view->model()->index(row, 0).data().toString();
        return items;
    }

    static QStringList boxItems(QComboBox *box)
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }

private Q_SLOTS:
    void cleanup() { w.reset(); }

    void boxes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("city") << QStringLiteral("ComboBox1");
        QTest::newRow("citizenship") << QStringLiteral("ComboBox5");
        QTest::newRow("year of study") << QStringLiteral("ComboBox6");
    }

    // Alt+Down drops the list down with every item, Down walks it from the top, Return takes the
    // item and closes the list; Escape closes a list and leaves the text as it was.
    void keyboardPicksFromTheList_data() { boxes_data(); }
    void keyboardPicksFromTheList()
    {
        QFETCH(QString, name);
        QComboBox *box = shownBox(name);
        QVERIFY(box);
        QTRY_VERIFY(box->hasFocus());
        const QString initial = box->currentText();
        QCOMPARE(box->currentIndex(), -1);

        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView *view = box->view();
        QTRY_VERIFY(view->isVisible());
        QCOMPARE(shownItems(view), boxItems(box));
        QCOMPARE(view->font(), w->font());
        QTest::keyClick(view, Qt::Key_Escape);
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(box->currentText(), initial);

        QTest::keyClick(box, Qt::Key_F4);
        QTRY_VERIFY(view->isVisible());
        QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Down);
        const int row = view->currentIndex().row();
        QVERIFY(row >= 0);
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(box->currentIndex(), row);
        QCOMPARE(box->currentText(), box->itemText(row));
        QCOMPARE(box->lineEdit()->text(), box->itemText(row));
    }

    // With the list closed, Down and Up step through the items in the box itself.
    void arrowsStepThroughTheItems_data() { boxes_data(); }
    void arrowsStepThroughTheItems()
    {
        QFETCH(QString, name);
        QComboBox *box = shownBox(name);
        QVERIFY(box);
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClick(box, Qt::Key_Down);
        const int first = box->currentIndex();
        QVERIFY(first >= 0);
        QCOMPARE(box->currentText(), box->itemText(first));
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->currentIndex(), first + 1);
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(box->currentIndex(), first);
        QCOMPARE(box->currentText(), box->itemText(first));
    }

    // A click on the arrow drops the list down; a click on an item takes it.
    void mousePicksFromTheList_data() { boxes_data(); }
    void mousePicksFromTheList()
    {
        QFETCH(QString, name);
        QComboBox *box = shownBox(name);
        QVERIFY(box);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 5, box->height() / 2));
        QAbstractItemView *view = box->view();
        QTRY_VERIFY(view->isVisible());
        const QModelIndex last = view->model()->index(box->count() - 1, 0);
        view->scrollTo(last);
        // A release as quick as a double click after the press that opened the list is not a pick.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(last).center());
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(box->currentIndex(), box->count() - 1);
        QCOMPARE(box->currentText(), box->itemText(box->count() - 1));
    }
};

QTEST_MAIN(TestComboBoxes)
#include "tst_comboboxes.moc"
