// One window for record after record, as fuzz_load uses it (LoadSaveCheck::WindowReuse): each
// record is checked as a fresh window checks it, whatever the window showed before. A Load that
// completes sets every answer but the free-text box's further lines, which are set back first;
// a Load that fails part-way is made again in a reset window.

#include "app/Application.h"
#include "app/Unit1.h"
#include "fuzz/LoadSaveCheck.h"
#include "record/RecordCodec.h"
#include "record/RecordLayout.h"
#include "support/RecordCommands.h"
#include "support/TestPaths.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QByteArray record(const QString &name)
{
    return fileBytes(QStringLiteral(ZAYAVKA_TEST_DATA_DIR "/") + name);
}

// The record with line i replaced.
QByteArray withLine(QByteArray bytes, int i, const QByteArray &line)
{
    QList<QByteArray> lines = bytes.split('\n');
    lines[i] = line + '\r';
    return lines.join('\n');
}

} // namespace

class TestWindowReuse : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TForm1> m_fresh;
    std::unique_ptr<LoadSaveCheck::WindowReuse> m_reuse;
    std::unique_ptr<TForm1> m_window;

private Q_SLOTS:
    void initTestCase()
    {
        Application::setUp(*qApp);
        QVERIFY(m_dir.isValid());
        m_fresh = std::make_unique<TForm1>();
        m_reuse = std::make_unique<LoadSaveCheck::WindowReuse>(*m_fresh);
        m_window = std::make_unique<TForm1>();
    }

    // Reset, a window that showed a record shows what a fresh window shows once the fresh
    // window's record is loaded into it, free text included.
    void resetIsTheFreshRecordLoaded()
    {
        TForm1 w;
        m_reuse->run(w, record(QStringLiteral("export/golden/a-full.zay")), m_dir.path());
        m_reuse->reset(w);
        TForm1 loaded;
        RecordCodec::write(loaded.answers(), loaded.Me);
        loaded.apply(RecordCodec::read(loaded.Me));
        QVERIFY(w.answers() == loaded.answers());
    }

    void sameAsFresh_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        addKeptRecordRows();
        // Loads that fail part-way, early and late.
        const QByteArray full = record(QStringLiteral("export/golden/a-full.zay"));
        QTest::newRow("date refused") << withLine(full, RecordLayout::BirthDate, "31.02.1980");
        QTest::newRow("status refused") << withLine(full, RecordLayout::StatusIndex, "two");
        QTest::newRow("free-text count refused") << withLine(full, RecordLayout::FreeTextCount, "many");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("no line breaks") << QByteArray("Иванов", 6);
    }
    // After each of the earlier records in turn, one with travel answers and free text, one whose
    // Load failed part-way.
    void sameAsFresh()
    {
        QFETCH(QByteArray, bytes);
        TForm1 fresh;
        const LoadSaveCheck::Outcome expected = LoadSaveCheck::run(fresh, bytes, m_dir.path());
        const QByteArray full = record(QStringLiteral("export/golden/a-full.zay"));
        for (const QByteArray &earlier : {full, record(QStringLiteral("export/golden/d-coming.zay")),
                 withLine(full, RecordLayout::StatusIndex, "two")}) {
            m_reuse->run(*m_window, earlier, m_dir.path());
            const LoadSaveCheck::Outcome outcome = m_reuse->run(*m_window, bytes, m_dir.path());
            QCOMPARE(outcome.violation, expected.violation);
            QCOMPARE(outcome.loadError, expected.loadError);
            QCOMPARE(outcome.saved, expected.saved);
        }
    }
};

QTEST_MAIN(TestWindowReuse)
#include "tst_windowreuse.moc"
