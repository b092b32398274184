// Save and Load through the menu at the record buffer's limits: records that fill the buffer up
// to what a Save adds, line feeds that reach the limit only as CR LF, and a folder in which no
// temporary file can be made. A Save never writes a file that the next Load refuses, and a Save
// that fails leaves the earlier file whole.

#include "app/Application.h"
#include "app/Unit1.h"
#include "form/MemoBox.h"
#include "record/Cp1251.h"
#include "record/LineText.h"
#include "support/LockedFolder.h"
#include "support/ModalRunner.h"
#include "support/RecordCommands.h"
#include "support/TestPaths.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <sys/stat.h>

namespace {

const QByteArray Earlier = QByteArrayLiteral("earlier record\r\n");
const QString CapacityBox = QStringLiteral("Text exceeds memo capacity.");

QByteArray golden()
{
    return fileBytes(QStringLiteral(ZAYAVKA_TEST_DATA_DIR "/first-save.zay"));
}

// The golden record, whose values a fresh window saves again unchanged, with line 86 (which
// Save leaves alone) filled so that the record is `size` bytes once its breaks are CR LF; with
// `lineBreak` between its lines.
QByteArray filledRecord(qsizetype size, const QByteArray &lineBreak = QByteArrayLiteral("\r\n"))
{
    QList<QByteArray> lines = golden().split('\n');
    for (QByteArray &line : lines)
        line.chop(line.endsWith('\r') ? 1 : 0);
    lines[86] = QByteArray(size - golden().size(), 'x');
    return lines.join(lineBreak);
}

using LineBytes = QMap<int, QByteArray>;

// The golden record with some lines changed and line 86 holding `fill` characters.
QByteArray goldenWith(const LineBytes &changes, qsizetype fill)
{
    QList<QByteArray> lines = golden().split('\n');
    for (QByteArray &line : lines)
        line.chop(line.endsWith('\r') ? 1 : 0);
    for (auto it = changes.begin(); it != changes.end(); ++it)
        lines[it.key()] = it.value();
    lines[86] = QByteArray(fill, 'x');
    return lines.join("\r\n");
}

// What the user changes in the form after a Load, before saving.
using FormChange = std::function<void(TForm1 &)>;

// "Сидорова" for "Иванов": what this Save adds to the record the window loaded.
const QString LongerSurname = QStringLiteral("Сидорова");
constexpr qsizetype SaveAdds = 2;

} // namespace

Q_DECLARE_METATYPE(FormChange)

class TestSaveLimits : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        Application::setUp(*qApp);
    }

    void saveAtTheLimit_data()
    {
        QTest::addColumn<QByteArray>("loaded");
        QTest::addColumn<bool>("fits"); // the record with what Save adds is within the capacity

        const qsizetype capacity = LineText::Capacity;
        QTest::newRow("capacity minus what Save adds") << filledRecord(capacity - SaveAdds) << true;
        QTest::newRow("one more than that") << filledRecord(capacity - SaveAdds + 1) << false;
        QTest::newRow("line feeds, capacity minus what Save adds as CR LF")
            << filledRecord(capacity - SaveAdds, "\n") << true;
        QTest::newRow("line feeds, one more than that as CR LF")
            << filledRecord(capacity - SaveAdds + 1, "\n") << false;
        // Exactly the capacity once its line feeds are CR LF: it loads, and the Save after it, which
        // grows the buffer to every line of a record, is refused rather than written too large.
        QTest::newRow("8,388,608 line feeds") << QByteArray(capacity / 2, '\n') << false;
    }
    void saveAtTheLimit()
    {
        QFETCH(QByteArray, loaded);
        QFETCH(bool, fits);
        const QString input = path(QStringLiteral("input.zay"));
        const QString target = path(QStringLiteral("target.zay"));
        writeFileBytes(input, loaded);
        writeFileBytes(target, Earlier);

        TForm1 w;
        // Line feeds alone hold no date: that Load stops there, after taking the file.
        loadFrom(w, input);
        QCOMPARE(w.Me.contentSize(), qsizetype(loaded.size() + loaded.count('\n') - loaded.count("\r\n")));
        w.Edit1->setText(LongerSurname);
        if (!fits) {
            // The lines go into the buffer before the dialog: the Save ends there, no dialog shown.
            ModalScript script;
            script.closeMessageBox();
            triggerAction(&w, QStringLiteral("N2"));
            QCOMPARE(script.boxTexts, QStringList {CapacityBox});
            QCOMPARE(script.unexpected, QStringList());
            QCOMPARE(fileBytes(target), Earlier);
            return;
        }
        const QStringList boxes = saveTo(w, target);
        QCOMPARE(boxes, QStringList());
        QCOMPARE(QFileInfo(target).size(), LineText::Capacity);
        // What Save wrote loads again, and saves as the same bytes.
        TForm1 again;
        QCOMPARE(loadFrom(again, target), QStringList());
        QCOMPARE(again.Edit1->text(), LongerSurname);
        const QString second = path(QStringLiteral("second.zay"));
        QCOMPARE(saveTo(again, second), QStringList());
        QCOMPARE(fileBytes(second), fileBytes(target));
    }

    // Records Save writes from forms whose record a Save after its Load writes longer: the host
    // city's travel block, the other tests and methods that then join their summaries, a city
    // chosen from the list, fewer free-text lines than the box has. Each is written or refused as
    // the record a Save after its Load would write fits the capacity, and that one saves to the same
    // bytes after every further Load.
    void savedAgainToTheSameBytes_data()
    {
        QTest::addColumn<LineBytes>("lines"); // of the record loaded before the change
        QTest::addColumn<FormChange>("change");
        const auto cp1251 = [](const char16_t *text) { return Cp1251::encode(QString::fromUtf16(text)); };

        QTest::newRow("as loaded") << LineBytes() << FormChange([](TForm1 &) {});
        LineBytes noTravel;
        for (int line = 23; line <= 30; ++line)
            noTravel[line] = QByteArray();
        QTest::newRow("host city, no travel block")
            << noTravel << FormChange([](TForm1 &w) { w.ComboBox1->setEditText(QStringLiteral("Санкт-Петербург")); });
        QTest::newRow("city from the list") << LineBytes {{74, QByteArray()}} << FormChange([](TForm1 &w) {
            w.ComboBox1->setCurrentIndex(w.ComboBox1->findText(QStringLiteral("Москва")));
        });
        QTest::newRow("other tests and methods left in the record")
            << LineBytes {{18, cp1251(u"Свой тест")}, {75, cp1251(u"Свой метод")}} << FormChange([](TForm1 &w) {
                   w.Edit16->clear();
                   w.Edit17->clear();
               });
        QTest::newRow("three free-text lines")
            << LineBytes() << FormChange([](TForm1 &w) { w.Memo1->setPlainText(QStringLiteral("раз\nдва\nтри")); });
    }
    void savedAgainToTheSameBytes()
    {
        QFETCH(LineBytes, lines);
        QFETCH(FormChange, change);
        const QString input = path(QStringLiteral("input.zay"));
        const QString saved = path(QStringLiteral("saved.zay"));
        const QString again = path(QStringLiteral("again.zay"));
        const QString third = path(QStringLiteral("third.zay"));
        // Loads `fill` characters more than the golden record, changes the form and saves; the
        // boxes shown. A refused Save ends before its dialog.
        const auto saveChanged = [&](qsizetype fill, bool refused = false) {
            writeFileBytes(input, goldenWith(lines, fill));
            writeFileBytes(saved, Earlier);
            TForm1 w;
            [&] { QCOMPARE(loadFrom(w, input), QStringList()); }();
            change(w);
            if (!refused)
                return saveTo(w, saved);
            ModalScript script;
            script.closeMessageBox();
            triggerAction(&w, QStringLiteral("N2"));
            [&] { QCOMPARE(script.unexpected, QStringList()); }();
            return script.boxTexts;
        };
        // Loads a record into a fresh window and saves it unchanged.
        const auto loadAndSave = [&](const QString &from, const QString &to) {
            TForm1 w;
            [&] { QCOMPARE(loadFrom(w, from), QStringList()); }();
            return saveTo(w, to);
        };

        // What the Save after a Load adds, at the golden record's size.
        QCOMPARE(saveChanged(0), QStringList());
        QCOMPARE(loadAndSave(saved, again), QStringList());
        const qsizetype small = QFileInfo(saved).size();
        const qsizetype adds = QFileInfo(again).size() - small;
        QVERIFY(adds >= 0);

        // Just as large as leaves room for that.
        const qsizetype fill = LineText::Capacity - adds - small;
        QCOMPARE(saveChanged(fill), QStringList());
        QCOMPARE(QFileInfo(saved).size(), LineText::Capacity - adds);
        QCOMPARE(loadAndSave(saved, again), QStringList());
        QCOMPARE(QFileInfo(again).size(), LineText::Capacity);
        for (int load = 0; load < 2; ++load) {
            QCOMPARE(loadAndSave(again, third), QStringList());
            QCOMPARE(fileBytes(third), fileBytes(again));
        }

        // One character more: refused, the earlier file left whole. Where the Save after a Load
        // adds nothing, that record does not load (saveAtTheLimit).
        if (adds > 0) {
            QCOMPARE(saveChanged(fill + 1, true), QStringList {CapacityBox});
            QCOMPARE(fileBytes(saved), Earlier);
        }
    }

    // Fewer bytes than the capacity, more once its line feeds are CR LF: refused at Load, with the
    // buffer and the form as they were.
    void lineFeedsOverTheLimitAreRefused()
    {
        const QString input = path(QStringLiteral("lf.zay"));
        writeFileBytes(input, filledRecord(LineText::Capacity + 1, "\n"));
        QVERIFY(QFileInfo(input).size() < LineText::Capacity);
        TForm1 w;
        w.Edit1->setText(QStringLiteral("на форме"));
        const QString before = w.Me.content();
        QCOMPARE(loadFrom(w, input), QStringList {CapacityBox});
        QCOMPARE(w.Me.content(), before);
        QCOMPARE(w.Edit1->text(), QStringLiteral("на форме"));
    }

    // A folder that takes no new file, holding a record that can be written: the Save fails as for a
    // folder that does not exist and does not write the record in place.
    void folderThatForbidsTemporaryFiles()
    {
        const QString folder = path(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(folder));
        const QString target = folder + QStringLiteral("/shared.zay");
        writeFileBytes(target, Earlier);
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0666) == 0);
        QVERIFY(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755) == 0);

        TForm1 w;
        w.Edit1->setText(QStringLiteral("Сидорова"));
        QStringList boxes;
        {
            const LockedFolder locked(folder);
            if (!locked.holds())
                QSKIP("this file system lets a file be made in a folder without write permission");
            boxes = saveTo(w, target);
        }
        QCOMPARE(boxes, QStringList {QStringLiteral("Cannot create file %1.").arg(target)});
        QCOMPARE(fileBytes(target), Earlier);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("shared.zay")});
    }
};

QTEST_MAIN(TestSaveLimits)
#include "tst_savelimits.moc"
