// Save and Load through the menu at the record buffer's limits: records that fill the buffer up
// to what a Save adds, line feeds that reach the limit only as CR LF, and a folder in which no
// temporary file can be made. A Save never writes a file that the next Load refuses, and a Save
// that fails leaves the earlier file whole.

#include "app/Application.h"
#include "app/Unit1.h"
#include "record/LineText.h"
#include "support/LockedFolder.h"
#include "support/ModalRunner.h"
#include "support/RecordCommands.h"
#include "support/TestPaths.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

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

// "Сидорова" for "Иванов": what this Save adds to the record the window loaded.
const QString LongerSurname = QStringLiteral("Сидорова");
constexpr qsizetype SaveAdds = 2;

} // namespace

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
