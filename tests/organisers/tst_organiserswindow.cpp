#include "exporter/ApplicationRecord.h"
#include "exporter/Exporter.h"
#include "form/CheckListBox.h"
#include "form/MemoBox.h"
#include "organisers/ApplicationFilter.h"
#include "organisers/ApplicationTable.h"
#include "organisers/OrganisersWindow.h"
#include "organisers/RecordView.h"
#include "record/Cp1251.h"
#include "support/TestPaths.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCollator>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

#include <memory>

namespace {

const QString Committee = QStringLiteral(ZAYAVKA_TEST_DATA_DIR "/export/committee");

// A copy of a fixture folder, the files' times kept: which copy counts may hang on them.
bool copyFolder(const QString &from, const QString &to)
{
    const QStringList names = QDir(from).entryList(QDir::Files);
    for (const QString &name : names) {
        const QString target = to + u'/' + name;
        if (!QFile::copy(from + u'/' + name, target))
            return false;
        QFile copy(target);
        if (!copy.open(QIODevice::ReadWrite)
            || !copy.setFileTime(QFileInfo(from + u'/' + name).lastModified(), QFileDevice::FileModificationTime))
            return false;
    }
    return true;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A record of the fixture with another surname, as Save writes it.
QByteArray renamed(const QString &fixture, const QString &surname)
{
    QByteArray bytes = fileBytes(Committee + u'/' + fixture);
    const qsizetype end = bytes.indexOf("\r\n");
    return Cp1251::encode(surname) + bytes.mid(end);
}

// Types the text as keys, one character a key, as a keyboard of the user's layout sends them.
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The window as the program builds it, its settings in a file of the test's own.
struct Window
{
    explicit Window(const QString &settingsFile)
        : settings(settingsFile, QSettings::IniFormat)
        , w(&settings)
    {
        w.show();
    }
    bool open(const QString &folder)
    {
        QSignalSpy read(&w, &OrganisersWindow::folderRead);
        w.openFolder(folder);
        return read.wait(10000);
    }
    // The texts of a column as shown, top to bottom.
    QStringList column(int c) const
    {
        QStringList texts;
        for (int r = 0; r < w.filter()->rowCount(); ++r)
            texts.append(w.filter()->index(r, c).data().toString());
        return texts;
    }
    QString counts() const { return w.findChild<QLabel *>(QStringLiteral("CountsLabel"))->text(); }
    void clickFilter(const char *name)
    {
        QTest::mouseClick(w.findChild<QToolButton *>(QString::fromLatin1(name)), Qt::LeftButton);
    }
    // Clicks the shown row of the file of this name.
    bool select(const QString &fileName)
    {
        int row = -1;
        for (int r = 0; r < w.filter()->rowCount() && row < 0; ++r)
            if (w.table()
                    ->at(w.filter()->mapToSource(w.filter()->index(r, 0)).row())
                    .file.path.endsWith(u'/' + QFile::encodeName(fileName)))
                row = r;
        if (row < 0)
            return false;
        QTableView *view = w.view();
        const QModelIndex index = w.filter()->index(row, ApplicationTable::City);
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        return view->currentIndex().row() == row;
    }
    RecordPages *pages() const { return w.record()->pages(); }

    QSettings settings;
    OrganisersWindow w;
};

} // namespace

// The organisers' window on real widgets: a fixture folder opened, filtered, searched, sorted,
// a person selected and shown on the read-only pages, the folder changed while open, exports run
// and cancelled, the names a screen reader reads.
class TestOrganisersWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_folder;

private Q_SLOTS:
    void init()
    {
        m_dir = QTemporaryDir();
        QVERIFY(m_dir.isValid());
        m_folder = m_dir.filePath(QStringLiteral("заявки"));
        QVERIFY(QDir().mkpath(m_folder));
        QVERIFY(copyFolder(Committee, m_folder));
    }

    void titleAndControls()
    {
        Window x(m_dir.filePath(QStringLiteral("settings.ini")));
        QCOMPARE(x.w.windowTitle(), QStringLiteral("Заявки конференции"));
        QVERIFY(x.open(m_folder));
        QCOMPARE(x.w.windowTitle(), QDir::toNativeSeparators(m_folder) + QStringLiteral(" - Заявки конференции"));
        const QStringList captions {QStringLiteral("Все"), QStringLiteral("Приедут"), QStringLiteral("Общежитие"),
            QStringLiteral("Встреча"), QStringLiteral("Докладчики"), QStringLiteral("С замечаниями"),
            QStringLiteral("Повторы")};
        QStringList shown;
        for (const char *name : {"FilterAll", "FilterComing", "FilterDormitory", "FilterMeeting", "FilterSpeakers",
                 "FilterRemarks", "FilterCopies"})
            shown.append(x.w.findChild<QToolButton *>(QString::fromLatin1(name))->text());
        QCOMPARE(shown, captions);
        // The window's own controls by their names.
        for (const char *name : {"MenuBar", "FileMenu", "SearchEdit", "QuickFilters", "ApplicationsTable",
                 "CountsLabel", "RecordView", "RecordTitle", "RecordPages", "RecordRemarks", "RecordCopies",
                 "RecordNotes", "StatusLabel", "ExportProgress", "CancelExportButton", "ReportBox", "ExportReport"})
            QVERIFY2(x.w.findChild<QWidget *>(QString::fromLatin1(name)), name);
        for (const char *name : {"OpenFolderAction", "ReloadAction", "ExportAction", "QuitAction"})
            QVERIFY2(x.w.findChild<QAction *>(QString::fromLatin1(name)), name);
    }

    // The committee's folder: 19 files, 16 records, of 13 people (three sent twice), and three
    // files that are no records; the filters and the search judge people, and show a person's
    // copies with it.
    void filtersSearchAndCounts()
    {
        Window x(m_dir.filePath(QStringLiteral("settings.ini")));
        QVERIFY(x.open(m_folder));
        QCOMPARE(x.w.filter()->rowCount(), 19);
        QVERIFY2(x.counts().startsWith(QStringLiteral("Участников: 13;")), qPrintable(x.counts()));
        QVERIFY2(x.counts().contains(QStringLiteral("с повторами: 3")), qPrintable(x.counts()));
        QVERIFY2(x.counts().contains(QStringLiteral("файлов не заявок: 3")), qPrintable(x.counts()));

        x.clickFilter("FilterCopies");
        QCOMPARE(x.w.filter()->rowCount(), 6);
        QVERIFY2(
            x.counts().startsWith(QStringLiteral("Показано строк: 6 из 19. Участников: 3;")), qPrintable(x.counts()));
        // Each copy that does not count right under the one that counts.
        const QStringList names = x.column(ApplicationTable::Name);
        for (int r = 0; r < names.size(); r += 2) {
            QVERIFY2(!names.at(r).startsWith(QStringLiteral("    копия")), qPrintable(names.join(u'|')));
            QVERIFY2(names.at(r + 1).startsWith(QStringLiteral("    копия")), qPrintable(names.join(u'|')));
        }

        x.clickFilter("FilterRemarks");
        for (int r = 0; r < x.w.filter()->rowCount(); ++r) {
            const int row = x.w.filter()->mapToSource(x.w.filter()->index(r, 0)).row();
            QVERIFY(!x.w.table()->at(x.w.table()->personRow(row)).remarks().isEmpty());
        }
        QVERIFY(x.column(ApplicationTable::Name).contains(QStringLiteral("(не заявка: %1/picture.zay)").arg(m_folder)));

        x.clickFilter("FilterSpeakers");
        for (int r = 0; r < x.w.filter()->rowCount(); ++r)
            QVERIFY(!x.w.filter()->index(r, ApplicationTable::Talk).data().toString().isEmpty()
                || x.column(ApplicationTable::Name).at(r).startsWith(QStringLiteral("    копия")));

        x.clickFilter("FilterAll");
        auto *search = x.w.findChild<QLineEdit *>(QStringLiteral("SearchEdit"));
        search->setFocus();
        typeText(search, QStringLiteral("орлов"));
        QCOMPARE(x.w.filter()->rowCount(), 2);
        QVERIFY(x.column(ApplicationTable::Name).at(1).startsWith(QStringLiteral("    копия")));
        // A person found by a file name, in any case.
        search->clear();
        QTest::keyClicks(search, QStringLiteral("YAKOVLEV-UTF8"));
        QCOMPARE(x.w.filter()->rowCount(), 1);
        QVERIFY(x.column(ApplicationTable::Name).at(0).startsWith(QStringLiteral("Яковлев")));
        search->clear();
        QCOMPARE(x.w.filter()->rowCount(), 19);
    }

    // A click on a column's header sorts the people by it, either way, each person's copies kept
    // under it.
    void sortByHeader()
    {
        Window x(m_dir.filePath(QStringLiteral("settings.ini")));
        QVERIFY(x.open(m_folder));
        QHeaderView *header = x.w.view()->horizontalHeader();
        for (int c : {int(ApplicationTable::City), int(ApplicationTable::Name)}) {
            for (int round = 0; round < 2; ++round) {
                QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(c) + header->sectionSize(c) / 2, header->height() / 2));
                QCOMPARE(header->sortIndicatorSection(), c);
                const Qt::SortOrder order = header->sortIndicatorOrder();
                QStringList people;
                for (int r = 0; r < x.w.filter()->rowCount(); ++r) {
                    const int row = x.w.filter()->mapToSource(x.w.filter()->index(r, 0)).row();
                    const ApplicationRow &shown = x.w.table()->at(row);
                    if (shown.superseded) {
                        const int above = x.w.filter()->mapToSource(x.w.filter()->index(r - 1, 0)).row();
                        QCOMPARE(x.w.table()->personRow(above), x.w.table()->personRow(row));
                        continue;
                    }
                    people.append(x.w.filter()->index(r, c).data().toString());
                }
                QStringList sorted = people;
                QCollator russian {QLocale(QLocale::Russian, QLocale::Russia)};
                russian.setCaseSensitivity(Qt::CaseInsensitive);
                russian.setNumericMode(true);
                std::stable_sort(sorted.begin(), sorted.end(), [&](const QString &a, const QString &b) {
                    return order == Qt::AscendingOrder ? russian.compare(a, b) < 0 : russian.compare(a, b) > 0;
                });
                QCOMPARE(people, sorted);
            }
        }
    }

    // The selected application on the questionnaire's pages, which take no input; the next one
    // shown keeps nothing of the one before, even where Load stops on a damaged line.
    void selectedOnReadOnlyPages()
    {
        Window x(m_dir.filePath(QStringLiteral("settings.ini")));
        QVERIFY(x.open(m_folder));
        const RecordPages fresh;
        RecordPages *pages = x.pages();
        QVERIFY(x.select(QStringLiteral("petrov.zay")));
        QCOMPARE(pages->Edit1->text(), QStringLiteral("Петров-Водкин"));
        const QString title = pages->Edit5->text();
        QVERIFY(title != fresh.Edit5->text());
        const QString remarks = x.w.findChild<QPlainTextEdit *>(QStringLiteral("RecordRemarks"))->toPlainText();
        auto *copies = x.w.findChild<QTreeWidget *>(QStringLiteral("RecordCopies"));
        QCOMPARE(copies->topLevelItemCount(), 2);
        QCOMPARE(copies->topLevelItem(0)->text(2), QStringLiteral("да"));
        QVERIFY(copies->topLevelItem(1)->text(3).contains(QStringLiteral("Название работы")));

        // Typing, clicks and the space bar change nothing.
        pages->TabbedNotebook1->setCurrentIndex(0);
        QTest::qWait(0);
        pages->Edit1->setFocus();
        typeText(pages->Edit1, QStringLiteral("ов"));
        QCOMPARE(pages->Edit1->text(), QStringLiteral("Петров-Водкин"));
        pages->TabbedNotebook1->setCurrentIndex(2);
        const bool arrival = pages->CheckBox3->isChecked();
        QTest::mouseClick(pages->CheckBox3, Qt::LeftButton);
        pages->CheckBox3->setFocus();
        QTest::keyClick(pages->CheckBox3, Qt::Key_Space);
        QCOMPARE(pages->CheckBox3->isChecked(), arrival);
        pages->TabbedNotebook1->setCurrentIndex(1);
        pages->TabbedNotebook2->setCurrentIndex(1);
        QTest::qWait(0);
        const bool ticked = pages->CheckListBox8->checked(0);
        QTest::mouseClick(pages->CheckListBox8->viewport(), Qt::LeftButton, {},
            pages->CheckListBox8->visualItemRect(pages->CheckListBox8->item(0)).center());
        QCOMPARE(pages->CheckListBox8->checked(0), ticked);

        // The re-sent copy is cut short: Load stops at its status, and what follows it is initial.
        QVERIFY(x.select(QStringLiteral("petrov-resent.zay")));
        QCOMPARE(pages->Edit1->text(), QStringLiteral("Петров-Водкин"));
        QCOMPARE(pages->Edit5->text(), fresh.Edit5->text());
        QCOMPARE(pages->Memo1->lines(), fresh.Memo1->lines());
        QVERIFY(x.w.findChild<QPlainTextEdit *>(QStringLiteral("RecordRemarks"))->toPlainText() != remarks);

        // A file that holds no record leaves the pages initial.
        QVERIFY(x.select(QStringLiteral("letter.zay")));
        QCOMPARE(pages->Edit1->text(), fresh.Edit1->text());
        QVERIFY(x.w.findChild<QPlainTextEdit *>(QStringLiteral("RecordRemarks"))
                    ->toPlainText()
                    .contains(QStringLiteral("не заявка")));
    }

    // Files added, changed and removed while the window is open show in the table.
    void followsTheFolder()
    {
        Window x(m_dir.filePath(QStringLiteral("settings.ini")));
        QVERIFY(x.open(m_folder));
        QVERIFY(writeFile(m_folder + QStringLiteral("/новый.zay"),
            renamed(QStringLiteral("kuznetsov.zay"), QStringLiteral("Новиков"))));
        QTRY_VERIFY_WITH_TIMEOUT(
            x.column(ApplicationTable::Name).contains(QStringLiteral("Новиков Иван Иванович")), 5000);
        QCOMPARE(x.w.filter()->rowCount(), 20);

        // Saved again under the same name, as Save replaces a file.
        QVERIFY(writeFile(m_folder + QStringLiteral("/новый.tmp"),
            renamed(QStringLiteral("kuznetsov.zay"), QStringLiteral("Новикова"))));
        QVERIFY(::rename(QFile::encodeName(m_folder + QStringLiteral("/новый.tmp")).constData(),
                    QFile::encodeName(m_folder + QStringLiteral("/новый.zay")).constData())
            == 0);
        QTRY_VERIFY_WITH_TIMEOUT(
            x.column(ApplicationTable::Name).contains(QStringLiteral("Новикова Иван Иванович")), 5000);
        QCOMPARE(x.w.filter()->rowCount(), 20);

        QVERIFY(QFile::remove(m_folder + QStringLiteral("/новый.zay")));
        QVERIFY(QFile::remove(m_folder + QStringLiteral("/orlov-1.zay")));
        QTRY_COMPARE_WITH_TIMEOUT(x.w.filter()->rowCount(), 18, 5000);
        // The copy left is a person of its own now.
        QVERIFY(!x.column(ApplicationTable::Name).contains(QStringLiteral("Новикова Иван Иванович")));
        QVERIFY2(x.counts().contains(QStringLiteral("с повторами: 2")), qPrintable(x.counts()));
    }

    // The last folder is kept in the window's own settings and opened at the next start; a folder
    // dropped on the window is opened.
    void lastFolderAndDrop()
    {
        const QString settings = m_dir.filePath(QStringLiteral("settings.ini"));
        {
            Window x(settings);
            QVERIFY(x.open(m_folder));
        }
        {
            Window x(settings);
            QSignalSpy read(&x.w, &OrganisersWindow::folderRead);
            x.w.openLastFolder();
            QVERIFY(read.wait(10000));
            QCOMPARE(x.w.folder(), m_folder);
            QCOMPARE(x.w.filter()->rowCount(), 19);

            const QString other = m_dir.filePath(QStringLiteral("другая"));
            QVERIFY(QDir().mkpath(other));
            QVERIFY(writeFile(
                other + QStringLiteral("/a.zay"), renamed(QStringLiteral("kuznetsov.zay"), QStringLiteral("Андреев"))));
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(other)});
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(&x.w, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(&x.w, &drop);
            QVERIFY(read.wait(10000));
            QCOMPARE(x.w.folder(), other);
            QCOMPARE(x.column(ApplicationTable::Name), QStringList {QStringLiteral("Андреев Иван Иванович")});
        }
        QCOMPARE(QSettings(settings, QSettings::IniFormat).value(QStringLiteral("lastFolder")).toString(),
            m_dir.filePath(QStringLiteral("другая")));
    }

    // An export cancelled at once writes nothing; one left to run writes what the tool writes
    // and shows its report, each problem with its file.
    void exportWithCancel()
    {
        // Enough records that the run is still reading when Cancel is clicked.
        const QByteArray record = fileBytes(Committee + QStringLiteral("/kuznetsov.zay"));
        for (int i = 0; i < 1500; ++i)
            QVERIFY(writeFile(m_folder + QStringLiteral("/many-%1.zay").arg(i),
                renamed(QStringLiteral("kuznetsov.zay"), QStringLiteral("Фамилия%1").arg(i))));
        Window x(m_dir.filePath(QStringLiteral("settings.ini")));
        QVERIFY(x.open(m_folder));
        ExportOptions options;
        options.inputs = {m_folder};
        options.csvPath = m_dir.filePath(QStringLiteral("table.csv"));
        options.pdfFolder = m_dir.filePath(QStringLiteral("pages"));
        QSignalSpy finished(&x.w, &OrganisersWindow::exportFinished);
        x.w.startExport(options);
        auto *cancel = x.w.findChild<QPushButton *>(QStringLiteral("CancelExportButton"));
        QVERIFY(cancel->isVisible());
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(finished.wait(30000));
        QCOMPARE(finished.at(0).at(0).toInt(), ExitCode::Cancelled);
        QVERIFY(!QFile::exists(options.csvPath));
        QVERIFY(QDir(options.pdfFolder).isEmpty());
        auto *report = x.w.findChild<QPlainTextEdit *>(QStringLiteral("ExportReport"));
        QVERIFY(report->isVisible());
        QVERIFY(report->toPlainText().contains(QStringLiteral("отменена")));
        QVERIFY(!cancel->isVisible());

        options.pdfFolder.clear();
        x.w.startExport(options);
        QVERIFY(finished.wait(30000));
        QCOMPARE(finished.at(1).at(0).toInt(), ExitCode::Unreadable);
        const QString text = report->toPlainText();
        QVERIFY2(text.contains(QStringLiteral("Записано строк: 1516")), qPrintable(text));
        QVERIFY2(text.contains(m_folder + QStringLiteral("/picture.zay: двоичные данные (PNG), а не заявка")),
            qPrintable(text));
        QVERIFY(QFile::exists(options.csvPath));
    }

    // What a screen reader reads: the table, the search, the filters, the counts, the pages.
    void accessibleNames()
    {
        Window x(m_dir.filePath(QStringLiteral("settings.ini")));
        QVERIFY(x.open(m_folder));
        const auto name = [](QObject *o) {
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(o);
            return a ? a->text(QAccessible::Name) : QString();
        };
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(x.w.view());
        QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Заявки"));
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(table->tableInterface()->rowCount(), 19);
        QCOMPARE(table->tableInterface()->columnDescription(ApplicationTable::Dormitory), QStringLiteral("Общежитие"));
        QCOMPARE(name(x.w.findChild<QLineEdit *>(QStringLiteral("SearchEdit"))), QStringLiteral("Поиск"));
        QCOMPARE(
            name(x.w.findChild<QToolButton *>(QStringLiteral("FilterDormitory"))), QStringLiteral("Фильтр: Общежитие"));
        QCOMPARE(name(x.w.findChild<QWidget *>(QStringLiteral("QuickFilters"))), QStringLiteral("Быстрые фильтры"));
        QVERIFY(
            name(x.w.findChild<QLabel *>(QStringLiteral("CountsLabel"))).startsWith(QStringLiteral("Участников: 13")));
        QAccessibleInterface *strip = QAccessible::queryAccessibleInterface(x.pages()->TabbedNotebook1->tabBar());
        QCOMPARE(strip->text(QAccessible::Name), QStringLiteral("Разделы анкеты"));
        QStringList tabs;
        for (int i = 0; i < strip->childCount(); ++i)
            if (strip->child(i)->role() == QAccessible::PageTab)
                tabs.append(strip->child(i)->text(QAccessible::Name));
        QCOMPARE(tabs,
            (QStringList {QStringLiteral("О себе"), QStringLiteral("О работе"), QStringLiteral("Выступление/приезд"),
                QStringLiteral("Дополнительно")}));
        QCOMPARE(name(x.pages()), QStringLiteral("Ответы заявки"));
        // The pages read as read only.
        QVERIFY(QAccessible::queryAccessibleInterface(x.pages()->Edit1)->state().readOnly);
    }

    // The whole window by keyboard: it opens in the table; from the search (Alt+И) to the filters
    // and the table, a row chosen with the arrows and shown.
    void keyboard()
    {
        Window x(m_dir.filePath(QStringLiteral("settings.ini")));
        QVERIFY(x.open(m_folder));
        QVERIFY(QTest::qWaitForWindowActive(&x.w));
        QCOMPARE(QApplication::focusWidget(), x.w.view());
        QTest::sendKeyEvent(QTest::Click, &x.w, Qt::Key(0x0418), QStringLiteral("и"), Qt::AltModifier); // Alt+И
        auto *search = x.w.findChild<QLineEdit *>(QStringLiteral("SearchEdit"));
        QTRY_VERIFY(search->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("FilterAll"));
        // The filters are one group: Tab enters it, the arrows move within it.
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("FilterCopies"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(x.w.filter()->rowCount(), 6);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), x.w.view());
        QTest::keyClick(x.w.view(), Qt::Key_Down);
        QTest::keyClick(x.w.view(), Qt::Key_Down);
        QVERIFY(x.w.view()->currentIndex().isValid());
        QVERIFY(!x.pages()->Edit1->text().isEmpty());
        QCOMPARE(x.pages()->Edit1->text(),
            x.w.table()->at(x.w.filter()->mapToSource(x.w.view()->currentIndex()).row()).file.record->text(0));
    }
};

QTEST_MAIN(TestOrganisersWindow)
#include "tst_organiserswindow.moc"
