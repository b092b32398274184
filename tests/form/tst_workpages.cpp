/*
 * Checks the five pages of the notebook nested in the form's work page: where the controls sit,
 * what texts and list items they hold, what is set at the start, how lists flow in columns and how
 * Tab moves the focus. Qt Test calls a slot ending in _data first and then runs the slot of the
 * same name once per row, so the tables hold the expectations and the test bodies stay short.
 * Tests that just read share one form, made before the first test. Those that need a visible
 * window or another current page build a form of their own, so the shared one keeps its initial
 * state.
 */
#include "app/Unit1.h"
#include "form/PageChecks.h"

#include <QCollator>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace PageChecks;

// Page numbers in this class are indexes into TabbedNotebook2, from 0 for the main page to 4 for
// the cited authors. The work page around that notebook is page 1 of TabbedNotebook1.
class TestWorkPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> w;
    // The pointer belongs to the form and is valid between initTestCase and cleanupTestCase.
    // QTabWidget gives null for an index outside its pages.
    QWidget *page(int i) const { return w->TabbedNotebook2->widget(i); }

private Q_SLOTS:
    // Qt Test runs this before the first test. A test that changed this form would change what
    // later tests see, since it is not rebuilt between them.
    void initTestCase() { w = std::make_unique<TForm1>(); }
    void cleanupTestCase() { w.reset(); }

    // A row gives the control's name, its class, the name of the box around it (empty when it sits
    // straight on the page), its rectangle as left, top, width and height, and its text. Edit9
    // stands before Edit8, although it lies lower on the page (202 against 146), and the focus
    // chain for this page has the same order.
    void mainPage_data()
    {
        addControlColumns();
        control("Label7", "QLabel", "", {8, 18, 50, 13}, QStringLiteral("Название"));
        control("Label8", "QLabel", "", {8, 56, 50, 13}, QStringLiteral("Соавторы"));
        control("Label9", "QLabel", "", {8, 120, 117, 13}, QStringLiteral("Научный руководитель"));
        control("Label10", "QLabel", "", {8, 176, 154, 13}, QStringLiteral("Должность и научная степень"));
        control("Edit5", "QLineEdit", "", {72, 16, 265, 21}, QStringLiteral("Будьте, пожалуйста, кратки"));
        control("Edit6", "QLineEdit", "", {72, 56, 353, 21}, QString());
        control("Edit7", "QLineEdit", "", {72, 82, 353, 21}, QString());
        control("Edit9", "QLineEdit", "", {76, 202, 349, 21}, QString());
        control("Edit8", "QLineEdit", "", {74, 146, 350, 21}, QString());
    }
    // Just the page is passed; the control to look for comes from the current data row. The page
    // tests below work the same way.
    void mainPage() { checkControl(page(0)); }

    // The list's rectangle is relative to its group box: it starts at 7, 16 inside the box, not on
    // the page, and ends at 590, 322, within the box's 593 by 328.
    void rubricPage_data()
    {
        addControlColumns();
        control("GroupBox10", "QGroupBox", "", {8, 8, 593, 328},
            QStringLiteral("Под какую рубрику подпадает тема вашего доклада?"));
        control("CheckListBox8", "CheckListBox", "GroupBox10", {7, 16, 583, 306}, QString());
    }
    void rubricPage() { checkControl(page(1)); }

    void genrePage_data()
    {
        addControlColumns();
        control("RadioGroup3", "RadioGroup", "", {8, 8, 289, 121}, QStringLiteral("Жанр"));
        control(
            "GroupBox7", "QGroupBox", "", {328, 8, 257, 121}, QStringLiteral("Использованные математические методы"));
        control("Label32", "QLabel", "GroupBox7", {24, 84, 37, 13}, QStringLiteral("Другой"));
        control("CheckListBox6", "CheckListBox", "GroupBox7", {24, 17, 201, 57}, QString());
        control("Edit16", "QLineEdit", "GroupBox7", {85, 80, 161, 21}, QString());
        control("GroupBox8", "QGroupBox", "", {164, 151, 294, 107}, QStringLiteral("Примененные методы исследования"));
        control("CheckListBox7", "CheckListBox", "GroupBox8", {34, 23, 231, 72}, QString());
    }
    void genrePage() { checkControl(page(2)); }

    // The boxes nest two deep here: a list lies in its own group box, which lies in GroupBox4.
    // Moving GroupBox4 therefore changes one row, while moving a control into another box changes
    // both its parent and its rectangle.
    void testsPage_data()
    {
        addControlColumns();
        control("GroupBox4", "QGroupBox", "", {13, 12, 593, 313},
            QStringLiteral("Какими  стандартными диагностическими средствами  Вы пользовались?"));
        control("Label23", "QLabel", "GroupBox4", {8, 280, 92, 13}, QStringLiteral("Другие методики:"));
        control("Edit17", "QLineEdit", "GroupBox4", {120, 277, 457, 21}, QString());
        control("GroupBox2", "QGroupBox", "GroupBox4", {8, 19, 216, 134}, QStringLiteral("Личностные методики"));
        control("CheckListBox2", "CheckListBox", "GroupBox2", {8, 22, 193, 97}, QString());
        control("GroupBox3", "QGroupBox", "GroupBox4", {242, 16, 120, 136}, QStringLiteral("Тесты интеллекта"));
        control("CheckListBox3", "CheckListBox", "GroupBox3", {9, 25, 102, 96}, QString());
        control(
            "GroupBox5", "QGroupBox", "GroupBox4", {380, 16, 185, 161}, QStringLiteral("Проективные и семантические"));
        control("CheckListBox4", "CheckListBox", "GroupBox5", {12, 19, 161, 125}, QString());
        control("GroupBox6", "QGroupBox", "GroupBox4", {117, 189, 353, 70},
            QStringLiteral("Социально-психологические и ориентационные"));
        control("CheckListBox5", "CheckListBox", "GroupBox6", {16, 16, 301, 41}, QString());
    }
    void testsPage() { checkControl(page(3)); }

    void peoplePage_data()
    {
        addControlColumns();
        control("Label30", "QLabel", "", {104, 4, 369, 13},
            QStringLiteral("Укажите, пожалуйста, на каких авторов вы ссылаетесь в своей работе:"));
        control("Label31", "QLabel", "", {18, 311, 37, 13}, QStringLiteral("Другие"));
        control("Edit22", "QLineEdit", "", {74, 307, 509, 21}, QString());
        control("CheckListBox1", "CheckListBox", "", {4, 21, 606, 273}, QString());
    }
    void peoplePage() { checkControl(page(4)); }

    // The page tables prove that the listed controls exist; these counts prove that there are no
    // further named ones. Each number equals the rows of that page's table, so a new control needs
    // a row there and a higher count here.
    void pagesHoldOnlyTheirControls()
    {
        QCOMPARE(namedControls(page(0)).size(), 9);
        QCOMPARE(namedControls(page(1)).size(), 2);
        QCOMPARE(namedControls(page(2)).size(), 7);
        QCOMPARE(namedControls(page(3)).size(), 11);
        QCOMPARE(namedControls(page(4)).size(), 4);
        // The work page itself holds only the nested notebook.
        QWidget *work = w->TabbedNotebook1->widget(1);
        // Without the direct-children option the search would also return the widgets inside the
        // nested notebook, and the list could not equal this single entry.
        QCOMPARE(work->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly),
            QList<QWidget *> {w->TabbedNotebook2});
        // The object name and the form's member must lead to the same widget, because tests here
        // reach controls both ways.
        QCOMPARE(page(4)->findChild<CheckListBox *>(QStringLiteral("CheckListBox1")), w->CheckListBox1);
    }

    // Spot checks at both ends and in between pin the positions, and the order check covers the
    // items not named. An item added in the middle shifts the indexes after it as well as the
    // count.
    void rubrics()
    {
        const QStringList items = itemsOf(w->CheckListBox8);
        QCOMPARE(items.size(), 43);
        QCOMPARE(items.at(0), QStringLiteral("Адатация, адаптивность, дезадаптация"));
        QCOMPARE(items.at(6), QStringLiteral("Возрастная психология: юношество и молодежь"));
        QCOMPARE(items.at(23), QStringLiteral("Психологи о самих себе"));
        QCOMPARE(items.at(24), QStringLiteral("Психологическая защита"));
        QCOMPARE(items.at(37), QStringLiteral("Человек в эпоху компьютеров"));
        QCOMPARE(items.at(42), QStringLiteral("Юридическая психология"));
        QCollator russian {QLocale(QLocale::Russian)};
        russian.setCaseSensitivity(Qt::CaseInsensitive);
        // The collator serves as the "less than" of the sort check, so neighbours that compare
        // equal pass. Plain comparison by code point would not follow the rules of Russian
        // ordering.
        QVERIFY(std::is_sorted(items.begin(), items.end(), russian));
    }

    // Whole lists are compared, so the order, the count and each character matter. The space at
    // the end of the second mathematical method is part of the expected text, and trimming it
    // would fail the test.
    void genresAndMethods()
    {
        QCOMPARE(itemsOf(w->RadioGroup3),
            (QStringList {QStringLiteral("\"Есть идея...\"/Постановка проблемы"),
                QStringLiteral("Пилотажное или эмпирическое исследование"), QStringLiteral("Экспериментальная работа"),
                QStringLiteral("Описание метода практической работы"), QStringLiteral("Другое")}));
        QCOMPARE(itemsOf(w->CheckListBox6),
            (QStringList {QStringLiteral("Сравнение средних"), QStringLiteral("Кластерный анализ "),
                QStringLiteral("Факторный анализ"), QStringLiteral("Корреляционный анализ")}));
        QCOMPARE(itemsOf(w->CheckListBox7),
            (QStringList {QStringLiteral("Беседа / Свободное интервью"),
                QStringLiteral("Анкета / Структурированное интервью"), QStringLiteral("Эксперимент"),
                QStringLiteral("Стандартизованный тест"), QStringLiteral("Психодиагностическая методика")}));
    }

    // The order of the items is part of the check, as the two index lookups at the end also rely
    // on it: 1 is the second item of its list and 8 the ninth and last of its own.
    void diagnosticTests()
    {
        QCOMPARE(itemsOf(w->CheckListBox2),
            (QStringList {QStringLiteral("16-факторный опросник Кеттела"), QStringLiteral("MMPI"),
                QStringLiteral("УСК"), QStringLiteral("Опросник Келлермана-Плутчика"), QStringLiteral("ПДО(Личко)"),
                QStringLiteral("тест Айзенка (темперамент)"), QStringLiteral("тест Леонгарда/Смишека")}));
        QCOMPARE(itemsOf(w->CheckListBox3),
            (QStringList {QStringLiteral("Кеттела"), QStringLiteral("Амтхауэра"), QStringLiteral("Айзенка"),
                QStringLiteral("Равена"), QStringLiteral("Торренса"), QStringLiteral("Гилфорда"),
                QStringLiteral("Векслера")}));
        QCOMPARE(itemsOf(w->CheckListBox4),
            (QStringList {QStringLiteral("Реп-тест Дж. Келли"), QStringLiteral("Семант. дифференциал"),
                QStringLiteral("ТАТ"), QStringLiteral("Ассоциативный тест"), QStringLiteral("пятна Роршаха"),
                QStringLiteral("\"Дом-Дерево-Человек\""), QStringLiteral("РНЖ"), QStringLiteral("тест Люшера/ЦТО"),
                QStringLiteral("Hand-тест")}));
        QCOMPARE(itemsOf(w->CheckListBox5),
            (QStringList {QStringLiteral("тест Лири"), QStringLiteral("тест Шутца"), QStringLiteral("тест Розенцвейга"),
                QStringLiteral("СЖО"), QStringLiteral("методика Рокича"), QStringLiteral("РОП А.Н. Волковой")}));
        // The Latin letters, spelled out as code points.
        QCOMPARE(w->CheckListBox2->itemText(1), QString::fromLatin1("MMPI"));
        // Cyrillic has letters that look just like Latin ones, so a wrong letter would not show on
        // reading the lists above. Five characters are taken because the rest of the item is
        // Cyrillic and has no Latin-1 form.
        QCOMPARE(w->CheckListBox4->itemText(8).left(5), QString::fromLatin1("Hand-"));
    }

    // The names are checked by shape and order instead of being listed. The pattern names Ё and ё
    // beside the ranges because in Unicode they lie outside А-Я and а-я.
    void citedAuthors()
    {
        const QStringList authors = itemsOf(w->CheckListBox1);
        QCOMPARE(authors.size(), 117);
        // A set drops repeats, so an equal size means that no author is listed twice.
        QCOMPARE(QSet<QString>(authors.begin(), authors.end()).size(), 117);
        // A surname, perhaps a double one, then one or two initials ("Дж." is one).
        const QRegularExpression name(QStringLiteral("^[А-ЯЁ][а-яё]+(-[А-ЯЁ][а-яё]+)? [А-ЯЁ][а-я]?\\.([А-ЯЁ]\\.)?$"));
        int doubleSurnames = 0;
        for (const QString &author : authors) {
            QVERIFY2(name.match(author).hasMatch(), qPrintable(author));
            // The pattern allows a hyphen just inside the surname, so for a name that has passed
            // it a hyphen means a double surname.
            doubleSurnames += author.contains(u'-') ? 1 : 0;
        }
        QCOMPARE(doubleSurnames, 1);
        // Russian alphabetical order, in which "ё" sorts as "е".
        QCollator russian {QLocale(QLocale::Russian)};
        // Starts at 1 because each name is compared with the one before it. The comparison is
        // strict, so two names that the collator holds equal fail too, and the message shows the
        // later of the pair.
        for (qsizetype i = 1; i < authors.size(); ++i)
            QVERIFY2(russian.compare(authors.at(i - 1), authors.at(i)) < 0, qPrintable(authors.at(i)));
    }

    // Relies on the tests before it leaving the shared form as it was built.
    void initialValues()
    {
        for (CheckListBox *list : {w->CheckListBox1, w->CheckListBox2, w->CheckListBox3, w->CheckListBox4,
                 w->CheckListBox5, w->CheckListBox6, w->CheckListBox7, w->CheckListBox8}) {
            for (int i = 0; i < list->count(); ++i)
                QVERIFY(!list->checked(i));
            // Selection and check marks are separate states of a list, so both are looked at.
            QVERIFY(list->selectedItems().isEmpty());
        }
        // Index 4 is the last of the five genres, "Другое". The focus chain of the genre page
        // expects that same button.
        QCOMPARE(w->RadioGroup3->itemIndex(), 4);
        QCOMPARE(w->TabbedNotebook2->currentIndex(), 0);
    }

    // Items run down a column, then on at the top of the next; a column is (Width + n - 3) / n
    // pixels wide.
    void columns_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("page");
        // The expected widths follow from the list widths in the page tables, with n columns and
        // integer division: 583 in two columns gives (583 + 2 - 3) / 2 = 291, 301 in two gives
        // 150, 606 in four gives 607 / 4 = 151, and 231 in one gives 229.
        QTest::addColumn<int>("columnWidth");
        QTest::addColumn<bool>("fits"); // all items show without scrolling
        QTest::newRow("rubrics") << QStringLiteral("CheckListBox8") << 1 << 291 << true;
        QTest::newRow("social tests") << QStringLiteral("CheckListBox5") << 3 << 150 << true;
        QTest::newRow("authors") << QStringLiteral("CheckListBox1") << 4 << 151 << false;
        QTest::newRow("research methods") << QStringLiteral("CheckListBox7") << 2 << 229 << true;
    }

    void columns()
    {
        QFETCH(QString, list);
        QFETCH(int, page);
        QFETCH(int, columnWidth);
        QFETCH(bool, fits);
        // A fresh form for each row, destroyed at its end, so that showing it and turning pages
        // leaves the shared form alone.
        TForm1 f;
        f.TabbedNotebook1->setCurrentIndex(1);
        // Both notebooks must be turned to the right page, since a list on a page that is not
        // current stays hidden and its scroll bar could not be visible.
        f.TabbedNotebook2->setCurrentIndex(page);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        auto *box = f.findChild<CheckListBox *>(list);
        // The items may not be laid out yet when the window is exposed. This polls until the
        // second item has moved below the top, and the rectangles are read after that.
        QTRY_VERIFY(box->visualItemRect(box->item(1)).top() > 0);
        const QRect first = box->visualItemRect(box->item(0));
        QCOMPARE(first.height(), CheckListBox::ItemHeight);
        QCOMPARE(first.width(), columnWidth);
        // One row under another until the column is full, then the next column.
        const int rows = box->viewport()->height() / CheckListBox::ItemHeight;
        QCOMPARE(box->visualItemRect(box->item(1)).topLeft(), first.topLeft() + QPoint(0, CheckListBox::ItemHeight));
        // Items 0 to rows - 1 fill the first column, so the item with index rows heads the second.
        // It exists just when the list is longer than one column; for a shorter list item() would
        // return null.
        if (box->count() > rows)
            QCOMPARE(box->visualItemRect(box->item(rows)).topLeft(), first.topLeft() + QPoint(columnWidth, 0));
        // Where the items fit, all of them show at once: no row is lost to a scroll bar.
        QCOMPARE(box->horizontalScrollBar()->isVisible(), !fits);
        if (fits) {
            // The last item's row shows whole in height and starts inside the box.
            const QRect last = box->visualItemRect(box->item(box->count() - 1));
            QVERIFY(last.bottom() <= box->viewport()->rect().bottom());
            QVERIFY(box->viewport()->rect().contains(last.topLeft()));
        }
    }

    // A chain starts at the inner notebook's tab bar and names what Tab reaches next, up to the
    // outer tab bar. The main page's chain goes one step further, back to its start, to show that
    // the focus goes round. The order is not always that of the layout: Edit17 and Edit22 come
    // before the lists above them.
    void focusOrder_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("chain");
        QTest::newRow("main") << 0
                              << QStringList {QStringLiteral("TabbedNotebook2:tabs"), QStringLiteral("Edit5"),
                                     QStringLiteral("Edit6"), QStringLiteral("Edit7"), QStringLiteral("Edit9"),
                                     QStringLiteral("Edit8"), QStringLiteral("TabbedNotebook1:tabs"),
                                     QStringLiteral("TabbedNotebook2:tabs")};
        QTest::newRow("rubric") << 1
                                << QStringList {QStringLiteral("TabbedNotebook2:tabs"), QStringLiteral("CheckListBox8"),
                                       QStringLiteral("TabbedNotebook1:tabs")};
        QTest::newRow("genre") << 2
                               << QStringList {QStringLiteral("TabbedNotebook2:tabs"),
                                      QStringLiteral("RadioGroup3:Другое"), QStringLiteral("CheckListBox6"),
                                      QStringLiteral("Edit16"), QStringLiteral("CheckListBox7"),
                                      QStringLiteral("TabbedNotebook1:tabs")};
        QTest::newRow("tests") << 3
                               << QStringList {QStringLiteral("TabbedNotebook2:tabs"), QStringLiteral("Edit17"),
                                      QStringLiteral("CheckListBox2"), QStringLiteral("CheckListBox3"),
                                      QStringLiteral("CheckListBox4"), QStringLiteral("CheckListBox5"),
                                      QStringLiteral("TabbedNotebook1:tabs")};
        QTest::newRow("people") << 4
                                << QStringList {QStringLiteral("TabbedNotebook2:tabs"), QStringLiteral("Edit22"),
                                       QStringLiteral("CheckListBox1"), QStringLiteral("TabbedNotebook1:tabs")};
    }

    void focusOrder()
    {
        QFETCH(int, page);
        QFETCH(QStringList, chain);
        TForm1 f;
        f.TabbedNotebook1->setCurrentIndex(1);
        f.TabbedNotebook2->setCurrentIndex(page);
        f.show();
        // Being exposed is not enough here: keyboard focus moves within an active window.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        // The chain includes the starting tab bar, so the number of steps is one less than its
        // length: the main page's 8 names take 7 steps.
        QCOMPARE(tabChain(f.TabbedNotebook2->tabBar(), int(chain.size()) - 1), chain);
    }
};

// Widgets need a QApplication, which this macro creates before the test object. The moc file is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestWorkPages)
#include "tst_workpages.moc"
