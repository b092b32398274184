#include "app/Application.h"
#include "app/Unit1.h"
#include "support/ModalRunner.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The user's folders of this run: a home of its own, and the configuration, data and cache
// folders named apart from it, as a desktop session names them.
struct UserFolders
{
    QTemporaryDir home, config, data, cache;

    UserFolders()
    {
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    }

    // Everything written under any of them, hidden files and folders included.
    QStringList written() const
    {
        QStringList found;
        for (const QTemporaryDir *dir : {&home, &config, &data, &cache}) {
            QDirIterator it(dir->path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                QDirIterator::Subdirectories);
            while (it.hasNext())
                found << it.next();
        }
        return found;
    }
};

UserFolders *folders = nullptr;

} // namespace

// The program keeps nothing between runs: a run with both file dialogs, a Save and a Load, leaves
// the user's folders as empty as it found them.
class TestUserFolders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(folders->written().isEmpty());
        Application::setUp(*qApp);
    }

    void aRunWritesNothingInTheUsersFolders()
    {
        QTemporaryDir records;
        const QString path = records.filePath(QStringLiteral("Иванов.zay"));
        {
            auto w = std::make_unique<TForm1>();
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.get()));
            w->Edit2->setText(QStringLiteral("Пётр"));
            ModalScript script;
            script.acceptFile(path).cancelFile().acceptFile(path);
            QVERIFY(triggerAction(w.get(), QStringLiteral("N2")));
            QVERIFY(triggerAction(w.get(), QStringLiteral("N3")));
            w->Edit2->setText(QString());
            QVERIFY(triggerAction(w.get(), QStringLiteral("N3")));
            QVERIFY(script.finished());
            QVERIFY(script.unexpected.isEmpty());
            QCOMPARE(w->Edit2->text(), QStringLiteral("Пётр"));
            // The window goes, and the dialogs with it.
        }
        QVERIFY(QFile::exists(path));
        QCoreApplication::processEvents();
        QCOMPARE(folders->written(), QStringList {});
    }
};

int main(int argc, char *argv[])
{
    UserFolders user;
    folders = &user;
    int result = 0;
    {
        QApplication app(argc, argv);
        TestUserFolders test;
        result = QTest::qExec(&test, argc, argv);
    }
    // Nor at the end of the program.
    const QStringList written = user.written();
    if (!written.isEmpty()) {
        qWarning("written in the user's folders at exit: %s", qPrintable(written.join(QStringLiteral(", "))));
        return 1;
    }
    return result;
}

#include "tst_userfolders.moc"
