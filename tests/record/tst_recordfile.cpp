/*
 * Saves and loads records through RecordFile on real files and checks what ends up on disk: exact
 * Windows-1251 bytes, file names, permissions and error messages. A typical test writes raw bytes,
 * passes them through a LineText with load or save, and reads the raw bytes back, so the code
 * under test is not used to judge itself. Calls expected to fail go through a helper that turns
 * the thrown PlatformError into a string to compare. Tests that list a whole folder or change its
 * rights make their own temporary folder; the others share one and keep to distinct names in it.
 * The POSIX calls for locks, FIFOs and modes need a Unix-like system.
 */
#include "record/Cp1251.h"
#include "record/Errors.h"
#include "record/LineText.h"
#include "record/RecordFile.h"
#include "support/FileSizeLimit.h"
#include "support/LockedFolder.h"
#include "support/NonRegularFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives a marker instead of an empty array when the file cannot be opened, so a missing file does
// not pass for an empty one in a comparison.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return f.readAll();
}

// Creates the file or cuts an existing one to nothing first. A failed check here returns from this
// helper only: the test is marked as failed, but its remaining lines still run.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Every name in the folder, hidden ones too.
QStringList entries(const QString &folder)
{
    // QDir::System is what brings in FIFOs, device nodes and links that lead nowhere. Sorting by
    // name lets the result be compared with a fixed list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Runs f and returns the text of its PlatformError. An exception of another type is not caught and
// fails the test, and a call that unexpectedly succeeds yields a string that matches no expected
// message.
template<typename F> QString messageOf(F f)
{
    try {
        f();
    } catch (const PlatformError &e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

} // namespace

class TestRecordFile : public QObject
{
    Q_OBJECT

private:
    // One folder for the whole run, deleted with the test object. Files of earlier tests are still
    // there when a later one runs, so a new test needs names of its own.
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    void bytesRoundTripInWindows1251()
    {
        // Every byte but NUL, with CR LF breaks, comes back as it was.
        QByteArray bytes;
        // Gives 253 bytes: 1 to 255 without CR and LF, which would split the line if they stood
        // alone. It includes 0x98, to which Windows-1251 assigns no character and which must still
        // survive the round trip.
        for (int b = 1; b < 256; ++b)
            if (b != '\r' && b != '\n')
                bytes.append(char(b));
        // Makes four lines: a Cyrillic name, the 253 bytes, an empty line and "last". The final
        // line has no break, so a save that added one would fail the byte comparison.
        bytes = "\xc8\xe2\xe0\xed\xee\xe2\r\n" + bytes + "\r\n\r\nlast";
        writeBytes(path(QStringLiteral("in.zay")), bytes);

        // Starting with 307 lines shows that load replaces the old content: the count must drop to
        // 4.
        LineText t = LineText::emptyLines(307);
        RecordFile::load(t, path(QStringLiteral("in.zay")));
        QCOMPARE(t.line(0), QStringLiteral("Иванов"));
        QCOMPARE(t.count(), 4);
        RecordFile::save(t, path(QStringLiteral("out.zay")));
        QCOMPARE(readBytes(path(QStringLiteral("out.zay"))), bytes);
    }

    void templateIsSavedAs307EndedLines()
    {
        // The last line is ended too, so 307 empty lines make 307 pairs of CR LF, 614 bytes.
        RecordFile::save(LineText::emptyLines(307), path(QStringLiteral("t.zay")));
        QCOMPARE(readBytes(path(QStringLiteral("t.zay"))), QByteArray("\r\n").repeated(307));
    }

    void cyrillicIsOneBytePerLetter()
    {
        LineText t;
        t.setContent(QStringLiteral("Заявка\r\n№ «ё»"));
        RecordFile::save(t, path(QStringLiteral("c.zay")));
        // Thirteen bytes: six letters, CR LF, then five more characters. In UTF-8 the same text
        // would take 24.
        QCOMPARE(readBytes(path(QStringLiteral("c.zay"))), QByteArray("\xc7\xe0\xff\xe2\xea\xe0\r\n\xb9 \xab\xb8\xbb"));
    }

    void lfOnlyFileIsSavedWithCrLf()
    {
        writeBytes(path(QStringLiteral("lf.zay")), "a\nb\nc\n");
        LineText t;
        RecordFile::load(t, path(QStringLiteral("lf.zay")));
        // The LF after "c" ends the third line and does not start a fourth.
        QCOMPARE(t.count(), 3);
        // Saves over the file just loaded, so the new line breaks replace the old ones under the
        // same name.
        RecordFile::save(t, path(QStringLiteral("lf.zay")));
        QCOMPARE(readBytes(path(QStringLiteral("lf.zay"))), QByteArray("a\r\nb\r\nc\r\n"));
    }

    void emptyFileLoadsEmpty()
    {
        writeBytes(path(QStringLiteral("empty.zay")), QByteArray());
        LineText t = LineText::emptyLines(307);
        RecordFile::load(t, path(QStringLiteral("empty.zay")));
        // An empty file means no lines at all, not one empty line, and the 307 lines held before
        // are gone.
        QCOMPARE(t.count(), 0);
        QCOMPARE(t.content(), QString());
    }

    void saveReplacesExistingFile()
    {
        // The old file is far longer than the new text, so an overwrite that did not shorten it
        // would leave a tail of x.
        writeBytes(path(QStringLiteral("old.zay")), QByteArray(1000, 'x'));
        LineText t;
        t.setContent(QStringLiteral("new"));
        RecordFile::save(t, path(QStringLiteral("old.zay")));
        QCOMPARE(readBytes(path(QStringLiteral("old.zay"))), QByteArray("new"));
    }

    void fileErrors()
    {
        LineText t;
        t.setContent(QStringLiteral("kept"));
        const QString noFolder = path(QStringLiteral("no/such/folder/x.zay"));
        QCOMPARE(messageOf([&] { RecordFile::save(t, noFolder); }), QStringLiteral("Cannot create file ") + noFolder);
        // A folder as the target gives the same message as a path whose folder does not exist.
        QCOMPARE(messageOf([&] { RecordFile::save(t, m_dir.path()); }),
            QStringLiteral("Cannot create file ") + m_dir.path());
        const QString missing = path(QStringLiteral("missing.zay"));
        QCOMPARE(messageOf([&] { RecordFile::load(t, missing); }), QStringLiteral("Cannot open file ") + missing);
        QCOMPARE(
            messageOf([&] { RecordFile::load(t, m_dir.path()); }), QStringLiteral("Cannot open file ") + m_dir.path());
        // Both failed loads must leave the text in memory as it was, so a user does not lose it by
        // picking a bad file.
        QCOMPARE(t.content(), QStringLiteral("kept"));
    }

    void tooLargeFileIsRefusedAndBufferKept()
    {
        const QString big = path(QStringLiteral("big.zay"));
        {
            QFile f(big);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // One byte past Capacity is the smallest size that must be refused. The enclosing
            // block closes the file before load opens it.
            QVERIFY(f.resize(LineText::Capacity + 1));
        }
        LineText t;
        t.setContent(QStringLiteral("kept"));
        QCOMPARE(messageOf([&] { RecordFile::load(t, big); }), QStringLiteral("Text exceeds memo capacity"));
        QCOMPARE(t.content(), QStringLiteral("kept"));
        QFile::remove(big);
    }

    void failedWriteKeepsEarlierFile()
    {
        const QString target = path(QStringLiteral("keep.zay"));
        writeBytes(target, "earlier record\r\n");
        LineText t;
        // Each letter is one byte on disk, so the save needs 200000 bytes and is sure to run past
        // the 4096-byte limit set below.
        t.setContent(QString(200000, u'я'));
        QString message;
        {
            FileSizeLimit limit(4096);
            // The message is carried out of the block so that the checks run after the limit
            // object is gone.
            message = messageOf([&] { RecordFile::save(t, target); });
        }
        QCOMPARE(message, QStringLiteral("Stream write error"));
        QCOMPARE(readBytes(target), QByteArray("earlier record\r\n"));
        // No temporary file is left behind.
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("*keep.zay*")}, QDir::Files | QDir::Hidden),
            QStringList {QStringLiteral("keep.zay")});
    }

    // Where no temporary file can be made beside it, a writable file is not written in place: the
    // Save fails as for a folder that does not exist, and the earlier file stays whole.
    void folderThatForbidsNewFilesKeepsEarlierFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkdir(folder));
        const QString target = folder + QStringLiteral("/keep.zay");
        writeBytes(target, "earlier record\r\n");
        // Open to everyone, as a shared folder's files often are, and the way into it too.
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0666) == 0);
        // QTemporaryDir makes its folder for the owner alone; 0755 lets other accounts pass
        // through it as well.
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
        LineText t;
        t.setContent(QStringLiteral("new record"));
        QString message;
        {
            const LockedFolder locked(folder);
            // Without this the save could succeed where the lock has no effect, and the test would
            // fail for a reason outside the code. QSKIP returns from the function, so the lock
            // object is destroyed on this path too.
            if (!locked.holds())
                QSKIP("this file system lets a file be made in a folder without write permission");
            // Proves that the file itself can be written, so the failure that follows comes from
            // the folder. ReadWrite does not truncate, and the unnamed QFile closes at the end of
            // the statement.
            QVERIFY(QFile(target).open(QIODevice::ReadWrite));
            message = messageOf([&] { RecordFile::save(t, target); });
        }
        QCOMPARE(message, QStringLiteral("Cannot create file ") + target);
        QCOMPARE(readBytes(target), QByteArray("earlier record\r\n"));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("keep.zay")});
    }

    // A name that is, after links, no regular file is refused and left as it is; nothing is made
    // beside it, and the system's null device is still what it was.
    void targetsThatAreNoFileAreRefused()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QList<NonRegularFiles::Entry> nodes = NonRegularFiles::make(dir.path());
        // With no entries the loop below would check nothing and the test would pass emptily.
        QVERIFY(!nodes.isEmpty());
        const QStringList before = entries(dir.path());
        // What each name is gets recorded before the saves, since an equal list of names alone
        // would not show that a node had been swapped for a regular file.
        QMap<QString, QByteArray> identities;
        for (const QString &name : before)
            identities[name] = NonRegularFiles::identity(dir.filePath(name));
        const QByteArray null = NonRegularFiles::identity(QStringLiteral("/dev/null"));
        LineText t;
        t.setContent(QStringLiteral("record"));
        for (const NonRegularFiles::Entry &node : nodes) {
            const QString target = dir.filePath(node.name);
            const QString message = messageOf([&] { RecordFile::save(t, target); });
            // Names the node in the failure text; a plain comparison would not tell which one of
            // the loop failed.
            QVERIFY2(message == QStringLiteral("Cannot create file ") + target, qPrintable(node.what + u' ' + message));
        }
        QCOMPARE(entries(dir.path()), before);
        for (const QString &name : before)
            QVERIFY2(NonRegularFiles::identity(dir.filePath(name)) == identities[name], qPrintable(name));
        QCOMPARE(NonRegularFiles::identity(QStringLiteral("/dev/null")), null);
        QVERIFY(NonRegularFiles::systemNullIsTheDevice());
    }

    // A link is followed: the file it leads to is replaced, through a chain of links too, and one
    // that leads nowhere makes the file it names. The links stay links.
    void linksAreFollowed()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const auto at = [&](const char *name) { return dir.filePath(QString::fromLatin1(name)); };
        writeBytes(at("real.zay"), "earlier");
        // Link targets are relative, so they resolve within the folder of the link. The chain runs
        // chain.zay, link.zay, real.zay; made.zay does not exist until the second save.
        QVERIFY(QFile::link(QStringLiteral("real.zay"), at("link.zay")));
        QVERIFY(QFile::link(QStringLiteral("link.zay"), at("chain.zay")));
        QVERIFY(QFile::link(QStringLiteral("made.zay"), at("dangling.zay")));
        LineText t;
        t.setContent(QStringLiteral("through a chain"));
        RecordFile::save(t, at("chain.zay"));
        t.setContent(QStringLiteral("through a dangling link"));
        RecordFile::save(t, at("dangling.zay"));
        QCOMPARE(readBytes(at("real.zay")), QByteArray("through a chain"));
        QCOMPARE(readBytes(at("made.zay")), QByteArray("through a dangling link"));
        for (const char *link : {"link.zay", "chain.zay", "dangling.zay"})
            QVERIFY2(QFileInfo(at(link)).isSymLink(), link);
        // Five names and no more: no temporary is left, and the dangling link has gained its file.
        QCOMPARE(entries(dir.path()),
            (QStringList {QStringLiteral("chain.zay"), QStringLiteral("dangling.zay"), QStringLiteral("link.zay"),
                QStringLiteral("made.zay"), QStringLiteral("real.zay")}));
    }

    // What killed Saves of the target left beside it goes with the next Save of it; nothing else does:
    // not another target's, not a name without the program's marker, not one another Save still
    // writes, not a link or a FIFO of that name.
    void nextSaveRemovesItsOwnLeftoversOnly()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const auto at = [&](const char *name) { return dir.filePath(QString::fromUtf8(name)); };
        writeBytes(at("x.zay"), "earlier");
        // The form to be removed is a dot, the target's name, ".zayavka-" and six letters or
        // digits.
        for (const char *leftover : {".x.zay.zayavka-AbC123", ".x.zay.zayavka-000000"})
            writeBytes(at(leftover), "a killed Save's copy");
        // Each name but the last misses removal for one reason: five or seven characters after the
        // marker, a hyphen among the six, a lock, a link, a FIFO, a tilde for the dot, another
        // target, no marker, or no leading dot.
        const QStringList kept = {QStringLiteral(".x.zay.zayavka-AbC12"), QStringLiteral(".x.zay.zayavka-AbC1234"),
            QStringLiteral(".x.zay.zayavka-AbC-12"), QStringLiteral(".x.zay.zayavka-Held01"),
            QStringLiteral(".x.zay.zayavka-Link01"), QStringLiteral(".x.zay.zayavka-Fifo01"),
            QStringLiteral(".x.zay~zayavka-AbC123"), QStringLiteral(".y.zay.zayavka-AbC123"),
            QStringLiteral("x.zay.OPZgEq"), QStringLiteral("x.zay.zayavka-AbC123"), QStringLiteral("x.zay")};
        // The link and the FIFO are made below and need their names free; x.zay already has its
        // content.
        for (const QString &name : kept)
            if (!name.endsWith(QStringLiteral("Link01")) && !name.endsWith(QStringLiteral("Fifo01"))
                && name != QStringLiteral("x.zay"))
                writeBytes(dir.filePath(name), "not this Save's to remove");
        writeBytes(at("elsewhere"), "what the link leads to");
        QVERIFY(QFile::link(QStringLiteral("elsewhere"), at(".x.zay.zayavka-Link01")));
        // Nobody writes to this FIFO, so a save that opened it for reading in blocking mode would
        // hang here.
        QCOMPARE(::mkfifo(QFile::encodeName(at(".x.zay.zayavka-Fifo01")).constData(), 0600), 0);
        // Another Save of the target, still writing: its temporary is locked.
        const int held = ::open(QFile::encodeName(at(".x.zay.zayavka-Held01")).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(held >= 0);
        // A flock lock belongs to the open file description, so a second open in this same process
        // still meets it. That lets the test play the other Save by itself, as long as the
        // descriptor stays open until save returns.
        QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);

        LineText t;
        t.setContent(QStringLiteral("new"));
        RecordFile::save(t, at("x.zay"));
        ::close(held);
        QCOMPARE(readBytes(at("x.zay")), QByteArray("new"));
        QStringList expected = kept;
        expected.append(QStringLiteral("elsewhere"));
        // The kept names were listed by reason, while the folder listing comes sorted by name.
        expected.sort();
        QCOMPARE(entries(dir.path()), expected);
        // The link must be neither removed nor written through.
        QCOMPARE(readBytes(at("elsewhere")), QByteArray("what the link leads to"));
    }

    // A name longer than the file system takes cannot be created, and nothing is written; the longest
    // it takes is saved, its temporary's name cut to fit, and that temporary is removed as any other.
    void namesAtTheFileSystemsLimit_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("300 characters") << QString(296, u'n') + QStringLiteral(".zay");
        // Only 134 characters, but each Cyrillic letter takes two bytes in UTF-8: 260 plus 4 is
        // 264. This row fails if the length is counted in characters against the 255-byte limit.
        QTest::newRow("130 Cyrillic letters, 264 bytes") << QString(130, u'д') + QStringLiteral(".zay");
    }
    void namesAtTheFileSystemsLimit()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        LineText t;
        t.setContent(QStringLiteral("record"));
        const QString target = dir.filePath(name);
        QCOMPARE(messageOf([&] { RecordFile::save(t, target); }), QStringLiteral("Cannot create file ") + target);
        QCOMPARE(entries(dir.path()), QStringList());

        const QString longest = QString(251, u'n') + QStringLiteral(".zay"); // 255 bytes
        // The dot, 239 characters, the 9 of ".zayavka-" and 6 more make 255 bytes again. The cut
        // drops the last 16 characters of the name, ".zay" among them, and the next save must
        // still find the leftover by this shortened form.
        const QString leftover = u'.' + longest.left(239) + QStringLiteral(".zayavka-AbC123");
        writeBytes(dir.filePath(leftover), "a killed Save's copy");
        RecordFile::save(t, dir.filePath(longest));
        QCOMPARE(readBytes(dir.filePath(longest)), QByteArray("record"));
        QCOMPARE(entries(dir.path()), QStringList {longest});
    }

    // The replaced file keeps its permissions; a new one gets those the user's mask gives.
    void permissions()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray existing = QFile::encodeName(dir.filePath(QStringLiteral("existing.zay")));
        writeBytes(QFile::decodeName(existing), "earlier");
        // A mode that the mask below could not produce, so it can only come from the replaced
        // file.
        QCOMPARE(::chmod(existing.constData(), 0604), 0);
        LineText t;
        t.setContent(QStringLiteral("record"));
        // The mask applies to the whole process, so it is put back before the first check that
        // could leave the function.
        const mode_t mask = ::umask(027);
        RecordFile::save(t, QFile::decodeName(existing));
        RecordFile::save(t, dir.filePath(QStringLiteral("new.zay")));
        ::umask(mask);
        struct stat st;
        QCOMPARE(::stat(existing.constData(), &st), 0);
        // 07777 drops the file type bits and leaves the permissions.
        QCOMPARE(st.st_mode & 07777, mode_t(0604));
        QCOMPARE(::stat(QFile::encodeName(dir.filePath(QStringLiteral("new.zay"))).constData(), &st), 0);
        // 0666 without the bits of 027 is 0640.
        QCOMPARE(st.st_mode & 07777, mode_t(0640));
    }

    void representableReplacesWhatTheCodePageLacks()
    {
        QCOMPARE(Cp1251::representable(QStringLiteral("Ёж № €")), QStringLiteral("Ёж № €"));
        QCOMPARE(Cp1251::representable(QStringLiteral("a✓b")), QStringLiteral("a?b"));
        // The emoji is two UTF-16 units but one character, so it becomes one question mark, not
        // two.
        QCOMPARE(Cp1251::representable(QStringLiteral("x😀y")), QStringLiteral("x?y"));
        // Letters the code page lacks are not turned into a plain A or L; each gets its own
        // question mark.
        QCOMPARE(Cp1251::representable(QStringLiteral("ĄŁ")), QStringLiteral("??"));
    }
};

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestRecordFile)
#include "tst_recordfile.moc"
