// Save killed part-way, again and again, and two programs saving the same file at once: the file
// always holds one whole record, the earlier one or one of those saved, never a mixture or a cut.
// ZAYAVKA_STRESS_ROUNDS (default 10) sets the kills and ZAYAVKA_STRESS_SECONDS (default 1) the time
// of the two writers; `make stress` runs them long.

#include "record/LineText.h"
#include "record/RecordFile.h"
#include "support/RecordCommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

namespace {

int setting(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// A record of a few megabytes, so that writing it takes long enough to be killed in the middle.
QByteArray bigRecord(char letter)
{
    return (QByteArray(4000, letter) + "\r\n").repeated(1000);
}

} // namespace

class TestKilledSave : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QByteArray m_earlier = QByteArrayLiteral("earlier record\r\n");
    QByteArray m_first = bigRecord('a');
    QByteArray m_second = bigRecord('b');

    QString path(const QString &name) const { return m_dir.filePath(name); }

    std::unique_ptr<QProcess> startSaver(const QString &first, const QString &second)
    {
        auto saver = std::make_unique<QProcess>();
        saver->setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/record_saver"));
        saver->setArguments({path(QStringLiteral("target.zay")), path(first), path(second)});
        saver->start();
        if (!saver->waitForStarted() || !saver->waitForReadyRead(10000))
            return nullptr;
        return saver;
    }

    // Empty when the target holds one of the three records whole.
    QString wrongTarget() const
    {
        const QByteArray now = fileBytes(path(QStringLiteral("target.zay")));
        if (now == m_earlier || now == m_first || now == m_second)
            return QString();
        return QStringLiteral("the target holds %1 bytes that are no whole record").arg(now.size());
    }

    // Temporary files that killed Saves left beside the target, by the program's marker; nothing else
    // is ever there.
    int leftovers() const
    {
        const QStringList all = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const QStringList marked
            = all.filter(QRegularExpression(QStringLiteral("^\\.target\\.zay\\.zayavka-[A-Za-z0-9]{6}$")));
        return all.size() == marked.size() + 3 ? int(marked.size()) : -1;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        writeFileBytes(path(QStringLiteral("first.zay")), m_first);
        writeFileBytes(path(QStringLiteral("second.zay")), m_second);
    }
    void init() { writeFileBytes(path(QStringLiteral("target.zay")), m_earlier); }

    void killDuringSave()
    {
        const int rounds = setting("ZAYAVKA_STRESS_ROUNDS", 10);
        QRandomGenerator rng(20021);
        for (int round = 0; round < rounds; ++round) {
            auto saver = startSaver(QStringLiteral("first.zay"), QStringLiteral("second.zay"));
            QVERIFY2(saver, "record_saver did not start");
            QThread::usleep(rng.bounded(1000u, 60000u));
            saver->kill();
            QVERIFY(saver->waitForFinished());
            const QString wrong = wrongTarget();
            QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("after kill %1: ").arg(round + 1) + wrong));
        }
        const int left = leftovers();
        QVERIFY2(left >= 0, "a killed Save left a file without the program's marker");
        if (left)
            qInfo("%d of %d killed Saves left their temporary file", left, rounds);
        // The next Save of the target removes them.
        LineText record;
        record.setContent(QStringLiteral("the next record"));
        RecordFile::save(record, path(QStringLiteral("target.zay")));
        QCOMPARE(leftovers(), 0);
    }

    void twoWritersAtOnce()
    {
        const int seconds = setting("ZAYAVKA_STRESS_SECONDS", 1);
        auto one = startSaver(QStringLiteral("first.zay"), QStringLiteral("second.zay"));
        auto other = startSaver(QStringLiteral("second.zay"), QStringLiteral("first.zay"));
        QVERIFY2(one && other, "record_saver did not start");
        QElapsedTimer timer;
        timer.start();
        int reads = 0;
        while (timer.elapsed() < seconds * 1000) {
            const QString wrong = wrongTarget();
            QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("read %1: ").arg(reads + 1) + wrong));
            ++reads;
        }
        // Both were still saving all the while.
        QCOMPARE(one->state(), QProcess::Running);
        QCOMPARE(other->state(), QProcess::Running);
        one->kill();
        other->kill();
        QVERIFY(one->waitForFinished() && other->waitForFinished());
        QVERIFY(wrongTarget().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestKilledSave)
#include "tst_killedsave.moc"
