// Save and Load through the menu and their dialogs when the file system fails them: each failure
// shows its message, keeps an earlier file as it was, and leaves buffer and form as the commands'
// failure rules say.

#include "app/Application.h"
#include "app/Unit1.h"
#include "support/FileSizeLimit.h"
#include "support/FormSnapshot.h"
#include "support/ModalRunner.h"
#include "support/RecordCommands.h"
#include "support/TestPaths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <dlfcn.h>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using Prepare = std::function<void(const QString &path)>;
Q_DECLARE_METATYPE(Prepare)

namespace {

const QByteArray Earlier = QByteArrayLiteral("earlier record\r\n");

// Opening a FIFO for reading waits for a writer. Should a Load ever wait there, this opens the
// FIFO's other end, so the test fails on its checks instead of hanging.
class FifoWriter
{
public:
    explicit FifoWriter(const QString &path)
        : m_path(QFile::encodeName(path))
        , m_thread([this] { run(); })
    { }
    ~FifoWriter()
    {
        m_stop = true;
        m_thread.join();
    }
    FifoWriter(const FifoWriter &) = delete;
    FifoWriter &operator=(const FifoWriter &) = delete;

private:
    void run()
    {
        while (!m_stop) {
            // Succeeds only while a reader waits in open().
            const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    QByteArray m_path;
    std::atomic<bool> m_stop {false};
    std::thread m_thread;
};

// The next modal window is a file dialog: type the path and confirm; once the dialog has taken the
// name, and before the command goes on, change the file system.
void chooseThen(ModalScript &script, const QString &path, const Prepare &afterChoice)
{
    script.then([path, afterChoice](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        if (!dialog) {
            w->close();
            return;
        }
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [connection, path, afterChoice] {
            QObject::disconnect(*connection);
            if (afterChoice)
                afterChoice(path);
        });
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(path);
        static_cast<QDialog *>(dialog)->accept();
    });
}

// Runs the menu command with its dialog answered, returns the error boxes' texts.
QStringList runCommand(TForm1 &w, const QString &action, const QString &path, const Prepare &afterChoice)
{
    ModalScript script;
    chooseThen(script, path, afterChoice);
    script.closeMessageBox().closeMessageBox();
    triggerAction(&w, action);
    return script.boxTexts + script.unexpected;
}

void replaceByFolder(const QString &path)
{
    QFile::remove(path);
    QDir().mkpath(path);
    QFile inside(path + QStringLiteral("/inside.zay"));
    if (inside.open(QIODevice::WriteOnly))
        inside.write(Earlier);
}

// The file whose reads fail part-way, as on a disk with a bad sector: its first bytes come, then
// every read fails with EIO. No file while 0.
std::atomic<ino_t> failingFile {0};
constexpr off_t ReadableBytes = 300;

} // namespace

// Stands before the C library's read() for every caller in the process, Qt's file engine included.
extern "C" ssize_t read(int fd, void *buffer, size_t count)
{
    using Read = ssize_t (*)(int, void *, size_t);
    static const auto next = reinterpret_cast<Read>(dlsym(RTLD_NEXT, "read"));
    struct stat status
    {
    };
    if (const ino_t failing = failingFile.load();
        failing != 0 && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_ino == failing) {
        const off_t at = ::lseek(fd, 0, SEEK_CUR);
        if (at >= ReadableBytes) {
            errno = EIO;
            return -1;
        }
        count = qMin(count, size_t(ReadableBytes - at));
    }
    return next(fd, buffer, count);
}

class TestFileFaults : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TForm1> w;

    QString path(const QString &name) const { return m_dir->filePath(name); }

    void writeEarlier(const QString &name) const { writeFileBytes(path(name), Earlier); }

    QStringList folderEntries() const
    {
        return QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

private Q_SLOTS:
    void initTestCase() { Application::setUp(*qApp); }
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        w = std::make_unique<TForm1>();
    }
    void cleanup()
    {
        w.reset();
        m_dir.reset();
    }

    void saveFailures_data()
    {
        QTest::addColumn<QString>("name"); // the name typed into the dialog
        QTest::addColumn<Prepare>("afterChoice"); // what happens once the dialog took it
        QTest::addColumn<qint64>("sizeLimit"); // largest file the disk takes, 0 for no limit
        QTest::addColumn<QString>("message"); // with %1 for the full path
        QTest::addColumn<QStringList>("entries"); // what the folder holds afterwards

        const QString cannotCreate = QStringLiteral("Cannot create file %1.");
        QTest::newRow("folder does not exist") << QStringLiteral("missing/x.zay") << Prepare() << qint64(0)
                                               << cannotCreate << QStringList {QStringLiteral("earlier.zay")};
        QTest::newRow("path through a regular file") << QStringLiteral("earlier.zay/x.zay") << Prepare() << qint64(0)
                                                     << cannotCreate << QStringList {QStringLiteral("earlier.zay")};
        QTest::newRow("path became a folder")
            << QStringLiteral("taken.zay") << Prepare(replaceByFolder) << qint64(0) << cannotCreate
            << QStringList {QStringLiteral("earlier.zay"), QStringLiteral("taken.zay")};
        QTest::newRow("disk fills up") << QStringLiteral("earlier.zay") << Prepare() << qint64(700)
                                       << QStringLiteral("Stream write error.")
                                       << QStringList {QStringLiteral("earlier.zay")};
    }
    void saveFailures()
    {
        QFETCH(QString, name);
        QFETCH(Prepare, afterChoice);
        QFETCH(qint64, sizeLimit);
        QFETCH(QString, message);
        QFETCH(QStringList, entries);
        writeEarlier(QStringLiteral("earlier.zay"));
        w->Edit1->setText(QStringLiteral("Сидорова"));
        const FormValues before = formValues(*w);

        QStringList boxes;
        {
            std::unique_ptr<FileSizeLimit> limit;
            if (sizeLimit > 0)
                limit = std::make_unique<FileSizeLimit>(rlim_t(sizeLimit));
            boxes = runCommand(*w, QStringLiteral("N2"), path(name), afterChoice);
        }
        QCOMPARE(boxes, QStringList {message.arg(path(name))});
        // The earlier file is as it was and nothing was left beside it.
        QCOMPARE(fileBytes(path(QStringLiteral("earlier.zay"))), Earlier);
        QCOMPARE(folderEntries(), entries);
        if (QFileInfo(path(name)).isDir())
            QCOMPARE(fileBytes(path(name) + QStringLiteral("/inside.zay")), Earlier);
        // The buffer keeps what Save wrote into it; the form is untouched.
        QCOMPARE(w->Me.line(0), QStringLiteral("Сидорова"));
        QCOMPARE(w->Me.count(), 307);
        QCOMPARE(formValues(*w), before);
    }

    void loadFailures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Prepare>("afterChoice");

        QTest::newRow("file does not exist") << QStringLiteral("missing.zay") << Prepare();
        QTest::newRow("path through a regular file") << QStringLiteral("earlier.zay/x.zay") << Prepare();
        QTest::newRow("a FIFO") << QStringLiteral("fifo.zay") << Prepare();
        QTest::newRow("path became a folder") << QStringLiteral("earlier.zay") << Prepare(replaceByFolder);
        QTest::newRow("file vanished after the dialog")
            << QStringLiteral("earlier.zay") << Prepare([](const QString &p) { QFile::remove(p); });
        // A whole record whose reading fails after its first lines.
        QTest::newRow("read fails part-way") << QStringLiteral("earlier.zay") << Prepare([](const QString &p) {
            writeFileBytes(p, fileBytes(QStringLiteral(ZAYAVKA_TEST_DATA_DIR "/first-save.zay")));
            struct stat status
            {
            };
            if (::stat(QFile::encodeName(p).constData(), &status) == 0)
                failingFile = status.st_ino;
        });
    }
    void loadFailures()
    {
        QFETCH(QString, name);
        QFETCH(Prepare, afterChoice);
        writeEarlier(QStringLiteral("earlier.zay"));
        const QString fifo = path(QStringLiteral("fifo.zay"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const FifoWriter unblock(fifo);

        // The buffer holds a Save's record, the form differs from it.
        w->Edit1->setText(QStringLiteral("в буфере"));
        QCOMPARE(saveToBuffer(*w), QStringList());
        w->Edit1->setText(QStringLiteral("на форме"));
        const QString bufferBefore = w->Me.content();
        const FormValues before = formValues(*w);

        const QStringList shown = runCommand(*w, QStringLiteral("N3"), path(name), afterChoice);
        failingFile = 0;
        QCOMPARE(shown, QStringList {QStringLiteral("Cannot open file %1.").arg(path(name))});
        QCOMPARE(w->Me.content(), bufferBefore);
        QCOMPARE(formValues(*w), before);
    }
};

QTEST_MAIN(TestFileFaults)
#include "tst_filefaults.moc"
