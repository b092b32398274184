/*
 * Checks the pages of the nested notebook that asks about the participant's work: their controls,
 * item texts, initial values, column layout and focus order. Most tests read one window that is
 * built once for the whole class and never rebuilt between tests. columns() and focusOrder()
 * switch pages and need a window on screen, so they build their own for each row. Item texts are
 * checked twice: against ItemLists, for agreement with the record, and against literals here, for
 * the exact wording.
 */
#include "form/PageChecks.h"
#include "record/ItemLists.h"
#include "support/QuestionnaireHost.h"

#include <QCollator>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace PageChecks;

class TestWorkPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<QuestionnaireHost> w;

private Q_SLOTS:
    // One window serves the whole class, so a test that changed it would pass the change on to the
    // tests after it. Tests that need another state should build their own, as columns() does.
    void initTestCase() { w = std::make_unique<QuestionnaireHost>(); }
    void cleanupTestCase() { w.reset(); }

    // Each nested page under its tab, built from its table.
    void controls_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("tab");
        // Number of entries in the page's table; adding or removing a control in a table means
        // changing the number here too.
        QTest::addColumn<int>("count");
        QTest::newRow("main") << 0 << QStringLiteral("Основное") << 9;
        QTest::newRow("rubric") << 1 << QStringLiteral("Рубрика") << 2;
        QTest::newRow("genre") << 2 << QStringLiteral("Жанр и методы") << 7;
        QTest::newRow("tests") << 3 << QStringLiteral("Тесты и методики") << 11;
        QTest::newRow("people") << 4 << QStringLiteral("Персоналии") << 4;
    }
    void controls()
    {
        QFETCH(int, index);
        QFETCH(QString, tab);
        QFETCH(int, count);
        // As many tables as tabs: a page added on one side only fails in every row.
        QCOMPARE(FormTable::WorkPageCount, w->TabbedNotebook2->count());
        const FormTable::Table table = FormTable::workPage(index);
        QCOMPARE(table.size, std::size_t(count));
        // The page is found by its caption and the table by its index, so each row ties the two
        // together: table 1 has to describe the page under "Рубрика".
        checkTableControls(*w, pageOf(w->TabbedNotebook2, tab), table);
    }

    // The work page itself holds only the nested notebook, which fills it.
    void theWorkPageHoldsTheNestedNotebook()
    {
        QWidget *work = pageOf(w->TabbedNotebook1, QStringLiteral("О работе"));
        // A null page has to stop the test here, since the next line calls through it.
        QVERIFY(work);
        // Direct children only, as a full search would also return everything inside the nested
        // notebook. The empty name matches any child.
        QCOMPARE(work->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly),
            QList<QWidget *> {w->TabbedNotebook2});
    }

    // The lists show the record's item lists: the record keeps one flag line per item and the
    // genre's index, so the two must agree.
    void itemLists_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("items");
        // Each row pairs a control's object name with the list it must show, item by item and in
        // the same order. A changed order matters as much as a changed text, because the record
        // refers to items by position.
        QTest::newRow("CheckListBox8") << QStringLiteral("CheckListBox8") << textsOf(ItemLists::Rubrics);
        QTest::newRow("RadioGroup3") << QStringLiteral("RadioGroup3") << textsOf(ItemLists::Genres);
        QTest::newRow("CheckListBox6") << QStringLiteral("CheckListBox6") << textsOf(ItemLists::MathMethods);
        QTest::newRow("CheckListBox7") << QStringLiteral("CheckListBox7") << textsOf(ItemLists::ResearchMethods);
        QTest::newRow("CheckListBox2") << QStringLiteral("CheckListBox2") << textsOf(ItemLists::PersonalityTests);
        QTest::newRow("CheckListBox3") << QStringLiteral("CheckListBox3") << textsOf(ItemLists::IntelligenceTests);
        QTest::newRow("CheckListBox4") << QStringLiteral("CheckListBox4") << textsOf(ItemLists::ProjectiveTests);
        QTest::newRow("CheckListBox5") << QStringLiteral("CheckListBox5") << textsOf(ItemLists::SocialTests);
        QTest::newRow("CheckListBox1") << QStringLiteral("CheckListBox1") << textsOf(ItemLists::Authors);
    }
    void itemLists()
    {
        QFETCH(QString, control);
        QFETCH(QStringList, items);
        // Looked up as a plain QWidget because the rows name both check lists and a radio group.
        QCOMPARE(itemsOf(w->TabbedNotebook2->findChild<QWidget *>(control)), items);
    }
    void everyListIsOneOfTheRecords()
    {
        // Closes the gap that itemLists() leaves, which looks only at the controls its rows name.
        // A list control added to these pages fails here until it is named, and it then needs a
        // row in itemLists_data() as well.
        QCOMPARE(listControls(w->TabbedNotebook2),
            (QStringList {QStringLiteral("CheckListBox1"), QStringLiteral("CheckListBox2"),
                QStringLiteral("CheckListBox3"), QStringLiteral("CheckListBox4"), QStringLiteral("CheckListBox5"),
                QStringLiteral("CheckListBox6"), QStringLiteral("CheckListBox7"), QStringLiteral("CheckListBox8"),
                QStringLiteral("RadioGroup3")}));
    }

    // The initial texts, and the captions that no field's accessible name already gives.
    void initialTextsAndCaptions()
    {
        QCOMPARE(w->Edit5->text(), QStringLiteral("Будьте, пожалуйста, кратки"));
        // QString() compares equal to any empty text, null or not.
        for (QLineEdit *edit : {w->Edit6, w->Edit7, w->Edit8, w->Edit9, w->Edit16, w->Edit17, w->Edit22})
            QCOMPARE(edit->text(), QString());
        // Two spaces after the first word and two after the fourth.
        QCOMPARE(w->GroupBox4->title(),
            QStringLiteral("Какими  стандартными диагностическими средствами  Вы пользовались?"));
        QCOMPARE(w->Label31->text(), QStringLiteral("Другие"));
    }

    void rubrics()
    {
        const QStringList items = itemsOf(w->CheckListBox8);
        // Comes before the at() calls, which need index 42 to exist; a failed QCOMPARE leaves the
        // test at once.
        QCOMPARE(items.size(), 43);
        QCOMPARE(items.at(0), QStringLiteral("Адатация, адаптивность, дезадаптация"));
        QCOMPARE(items.at(6), QStringLiteral("Возрастная психология: юношество и молодежь"));
        QCOMPARE(items.at(23), QStringLiteral("Психологи о самих себе"));
        QCOMPARE(items.at(24), QStringLiteral("Психологическая защита"));
        QCOMPARE(items.at(37), QStringLiteral("Человек в эпоху компьютеров"));
        QCOMPARE(items.at(42), QStringLiteral("Юридическая психология"));
        // Sorted without regard to case; a space before any letter puts item 23 before item 24.
        QCollator russian {QLocale(QLocale::Russian, QLocale::Russia)};
        russian.setCaseSensitivity(Qt::CaseInsensitive);
        // Starts at 1 because each item is compared with the one before it, 42 pairs for 43 items.
        // The comparison is strict, so two equal neighbours fail as well.
        for (qsizetype i = 1; i < items.size(); ++i)
            QVERIFY2(russian.compare(items.at(i - 1), items.at(i)) < 0, qPrintable(items.at(i)));
    }

    void genresAndMethods()
    {
        // The parentheses around each expected list keep its commas from splitting the macro's
        // arguments; braces alone do not.
        QCOMPARE(itemsOf(w->RadioGroup3),
            (QStringList {QStringLiteral("\"Есть идея...\"/Постановка проблемы"),
                QStringLiteral("Пилотажное или эмпирическое исследование"), QStringLiteral("Экспериментальная работа"),
                QStringLiteral("Описание метода практической работы"), QStringLiteral("Другое")}));
        // The space after "Кластерный анализ" is part of the item's text. The comparison is exact,
        // so trimming it on one side only fails.
        QCOMPARE(itemsOf(w->CheckListBox6),
            (QStringList {QStringLiteral("Сравнение средних"), QStringLiteral("Кластерный анализ "),
                QStringLiteral("Факторный анализ"), QStringLiteral("Корреляционный анализ")}));
        QCOMPARE(itemsOf(w->CheckListBox7),
            (QStringList {QStringLiteral("Беседа / Свободное интервью"),
                QStringLiteral("Анкета / Структурированное интервью"), QStringLiteral("Эксперимент"),
                QStringLiteral("Стандартизованный тест"), QStringLiteral("Психодиагностическая методика")}));
    }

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
        // Some Cyrillic capitals look just like Latin ones, which the lists above cannot show to
        // the eye. Only the first five characters are compared here, as the rest of the item is
        // Cyrillic and has no place in Latin-1.
        QCOMPARE(w->CheckListBox4->itemText(8).left(5), QString::fromLatin1("Hand-"));
    }

    void citedAuthors()
    {
        const QStringList authors = itemsOf(w->CheckListBox1);
        QCOMPARE(authors.size(), 117);
        // A set drops repeated entries, so an equal size means that no author is listed twice.
        QCOMPARE(QSet<QString>(authors.begin(), authors.end()).size(), 117);
        // A surname, perhaps a double one, then one or two initials ("Дж." is one).
        const QRegularExpression name(QStringLiteral("^[А-ЯЁ][а-яё]+(-[А-ЯЁ][а-яё]+)? [А-ЯЁ][а-я]?\\.([А-ЯЁ]\\.)?$"));
        // Counted apart from the pattern, which allows a double surname but does not ask for one.
        int doubleSurnames = 0;
        for (const QString &author : authors) {
            // The pattern is anchored at both ends: "Келли Дж." would pass, while a third initial
            // or a missing space would not. Ё and ё are listed separately in it because they lie
            // outside the ranges А-Я and а-я. On failure the entry itself is printed.
            QVERIFY2(name.match(author).hasMatch(), qPrintable(author));
            // The pattern has already passed, and it allows a hyphen only inside a surname, so a
            // hyphen here means a double one.
            doubleSurnames += author.contains(u'-') ? 1 : 0;
        }
        QCOMPARE(doubleSurnames, 1);
        // Russian alphabetical order, in which "ё" sorts as "е".
        const QCollator russian {QLocale(QLocale::Russian, QLocale::Russia)};
        // Whole entries are compared, so authors who share a surname must stand in the order of
        // their initials.
        for (qsizetype i = 1; i < authors.size(); ++i)
            QVERIFY2(russian.compare(authors.at(i - 1), authors.at(i)) < 0, qPrintable(authors.at(i)));
    }

    void initialValues()
    {
        for (CheckListBox *list : {w->CheckListBox1, w->CheckListBox2, w->CheckListBox3, w->CheckListBox4,
                 w->CheckListBox5, w->CheckListBox6, w->CheckListBox7, w->CheckListBox8}) {
            for (int i = 0; i < list->count(); ++i)
                QVERIFY(!list->checked(i));
            // Ticks and the list widget's own selection are separate states, and neither may be
            // set at the start.
            QVERIFY(list->selectedItems().isEmpty());
        }
        // The last of the five genres, "Другое"; focusOrder_data() relies on it, as Tab enters the
        // group at its selected item.
        QCOMPARE(w->RadioGroup3->itemIndex(), 4);
        QCOMPARE(w->TabbedNotebook2->currentIndex(), 0);
    }

    // Items run down a column, then on at the top of the next; a column is (Width + n - 3) / n
    // pixels wide.
    void columns_data()
    {
        QTest::addColumn<QString>("list");
        // Index of the nested page that holds the list; it has to be the current page for the list
        // to be visible and laid out.
        QTest::addColumn<int>("page");
        // The formula divides in whole pixels: for n = 3 it is Width / 3, so widths of 453 to 455
        // all give 151.
        QTest::addColumn<int>("columnWidth");
        QTest::addColumn<bool>("fits"); // all items show without scrolling
        QTest::newRow("rubrics") << QStringLiteral("CheckListBox8") << 1 << 291 << true;
        QTest::newRow("social tests") << QStringLiteral("CheckListBox5") << 3 << 150 << true;
        // The 117 authors need more columns than the box can show, so this is the row that expects
        // a scroll bar.
        QTest::newRow("authors") << QStringLiteral("CheckListBox1") << 4 << 151 << false;
        QTest::newRow("research methods") << QStringLiteral("CheckListBox7") << 2 << 229 << true;
    }

    void columns()
    {
        QFETCH(QString, list);
        QFETCH(int, page);
        QFETCH(int, columnWidth);
        QFETCH(bool, fits);
        // A window of its own, because the test shows it and switches its pages, which the shared
        // one must not see.
        QuestionnaireHost f;
        // Both notebooks have to be switched: the nested pages can be seen only while the outer
        // one stands at the work page, index 1.
        f.TabbedNotebook1->setCurrentIndex(1);
        f.TabbedNotebook2->setCurrentIndex(page);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        auto *box = f.findChild<CheckListBox *>(list);
        // The list may place its items a little after the window appears, so this keeps trying
        // until the second row has moved below the top. Rectangles read earlier could be empty.
        QTRY_VERIFY(box->visualItemRect(box->item(1)).top() > 0);
        const QRect first = box->visualItemRect(box->item(0));
        QCOMPARE(first.height(), CheckListBox::ItemHeight);
        QCOMPARE(first.width(), columnWidth);
        // One row under another until the column is full, then the next column.
        const int rows = box->viewport()->height() / CheckListBox::ItemHeight;
        QCOMPARE(box->visualItemRect(box->item(1)).topLeft(), first.topLeft() + QPoint(0, CheckListBox::ItemHeight));
        // With 15 whole rows to a column, item 14 would end the first column and item 15 start the
        // second, level with item 0 and one column width to the right. A list that fits into one
        // column has no such item and skips the check.
        if (box->count() > rows)
            QCOMPARE(box->visualItemRect(box->item(rows)).topLeft(), first.topLeft() + QPoint(columnWidth, 0));
        // Where the items fit, all of them show at once: no row is lost to a scroll bar.
        QCOMPARE(box->horizontalScrollBar()->isVisible(), !fits);
        // Checking the last item is enough for the width, since it stands in the last column and
        // no other item starts farther right.
        if (fits) {
            // The last item's row shows whole in height and starts inside the box.
            const QRect last = box->visualItemRect(box->item(box->count() - 1));
            // bottom() of a QRect is the last row of pixels inside it, on both sides, so equal
            // values still fit.
            QVERIFY(last.bottom() <= box->viewport()->rect().bottom());
            QVERIFY(box->viewport()->rect().contains(last.topLeft()));
        }
    }

    void focusOrder_data()
    {
        QTest::addColumn<int>("page");
        // Names in the order Tab visits them, beginning with the nested tab strip where the walk
        // starts.
        QTest::addColumn<QStringList>("chain");
        // Goes one step past the outer tab strip, back to its start, to show that the chain
        // closes; the other rows stop at the outer strip. Edit9 comes before Edit8: the order does
        // not follow the numbers in the names.
        QTest::newRow("main") << 0
                              << QStringList {QStringLiteral("TabbedNotebook2:tabs"), QStringLiteral("Edit5"),
                                     QStringLiteral("Edit6"), QStringLiteral("Edit7"), QStringLiteral("Edit9"),
                                     QStringLiteral("Edit8"), QStringLiteral("TabbedNotebook1:tabs"),
                                     QStringLiteral("TabbedNotebook2:tabs")};
        QTest::newRow("rubric") << 1
                                << QStringList {QStringLiteral("TabbedNotebook2:tabs"), QStringLiteral("CheckListBox8"),
                                       QStringLiteral("TabbedNotebook1:tabs")};
        // The radio group takes one stop, named with the item that gets the focus, here the
        // initially selected one.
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
        QuestionnaireHost f;
        f.TabbedNotebook1->setCurrentIndex(1);
        f.TabbedNotebook2->setCurrentIndex(page);
        f.show();
        // Exposure would not do here: the walk follows the keyboard focus, which needs an active
        // window.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        // The chain counts its starting point, so the eight names of the main page take seven
        // steps.
        const QStringList walked = tabChain(f.TabbedNotebook2->tabBar(), int(chain.size()) - 1);
        QCOMPARE(walked, chain);
        // The comparison alone would accept a control left out of both the focus order and the
        // expected row, so the walk is also held against the page itself.
        checkChainCoversThePage(walked, f.TabbedNotebook2->widget(page));
    }
};

// Creates the QApplication that widgets need before the test object and its windows exist.
QTEST_MAIN(TestWorkPages)
#include "tst_workpages.moc"
