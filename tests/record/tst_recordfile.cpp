/*
 * Checks loading and saving of records against real files in a temporary folder, down to the bytes
 * on disk. The first tests cover the code page, line breaks and replacement of old content; the
 * later ones make an operation fail and check both the message and that the earlier buffer or file
 * is unchanged. Test files are made and read back with plain file helpers, so a mistake in loading
 * cannot hide one in saving. The tests share one folder but use different file names, so they do
 * not depend on their order.
 */
#include "record/Cp1251.h"
#include "record/Errors.h"
#include "record/LineText.h"
#include "record/RecordFile.h"
#include "support/FileSizeLimit.h"
#include "support/LockedFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The marker text keeps a file that cannot be opened from passing for an empty one.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return f.readAll();
}

// A failed check in here returns from this helper only: the test counts as failed, but its slot
// goes on running.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Turns the outcome of a call into a text that can be compared. Only PlatformError is caught; any
// other exception goes on to the caller, and a call that throws nothing gives a marker that no
// expected message equals.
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
    // Lives as long as the test object and is removed with its files when that is destroyed.
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    void bytesRoundTripInWindows1251()
    {
        // Every byte but NUL, with CR LF breaks, comes back as it was.
        QByteArray bytes;
        // CR and LF are left out because they would break the line; the other 253 values stay on
        // one. Among them is 0x98, which Windows-1251 leaves unassigned and which must still come
        // back unchanged.
        for (int b = 1; b < 256; ++b)
            if (b != '\r' && b != '\n')
                bytes.append(char(b));
        bytes = "\xc8\xe2\xe0\xed\xee\xe2\r\n" + bytes + "\r\n\r\nlast";
        writeBytes(path(QStringLiteral("in.zay")), bytes);

        // The buffer starts with 307 lines, so the count of 4 below also proves that loading
        // replaces the old content: the name, the long line, an empty line and "last".
        LineText t = LineText::emptyLines(307);
        RecordFile::load(t, path(QStringLiteral("in.zay")));
        QCOMPARE(t.line(0), QStringLiteral("Иванов"));
        QCOMPARE(t.count(), 4);
        RecordFile::save(t, path(QStringLiteral("out.zay")));
        QCOMPARE(readBytes(path(QStringLiteral("out.zay"))), bytes);
    }

    void templateIsSavedAs307EndedLines()
    {
        RecordFile::save(LineText::emptyLines(307), path(QStringLiteral("t.zay")));
        // Each empty line is written with its break, the last one included, which makes 614 bytes.
        QCOMPARE(readBytes(path(QStringLiteral("t.zay"))), QByteArray("\r\n").repeated(307));
    }

    void cyrillicIsOneBytePerLetter()
    {
        LineText t;
        t.setContent(QStringLiteral("Заявка\r\n№ «ё»"));
        RecordFile::save(t, path(QStringLiteral("c.zay")));
        // The last line has no break in the buffer and gets none in the file.
        QCOMPARE(readBytes(path(QStringLiteral("c.zay"))), QByteArray("\xc7\xe0\xff\xe2\xea\xe0\r\n\xb9 \xab\xb8\xbb"));
    }

    void lfOnlyFileIsSavedWithCrLf()
    {
        writeBytes(path(QStringLiteral("lf.zay")), "a\nb\nc\n");
        LineText t;
        RecordFile::load(t, path(QStringLiteral("lf.zay")));
        // The final LF ends the third line and does not begin a fourth.
        QCOMPARE(t.count(), 3);
        RecordFile::save(t, path(QStringLiteral("lf.zay")));
        QCOMPARE(readBytes(path(QStringLiteral("lf.zay"))), QByteArray("a\r\nb\r\nc\r\n"));
    }

    void emptyFileLoadsEmpty()
    {
        writeBytes(path(QStringLiteral("empty.zay")), QByteArray());
        LineText t = LineText::emptyLines(307);
        RecordFile::load(t, path(QStringLiteral("empty.zay")));
        QCOMPARE(t.count(), 0);
        QCOMPARE(t.content(), QString());
    }

    void saveReplacesExistingFile()
    {
        // The old content is longer than the new, so bytes left over from it would show.
        writeBytes(path(QStringLiteral("old.zay")), QByteArray(1000, 'x'));
        LineText t;
        t.setContent(QStringLiteral("new"));
        RecordFile::save(t, path(QStringLiteral("old.zay")));
        QCOMPARE(readBytes(path(QStringLiteral("old.zay"))), QByteArray("new"));
    }

    void fileErrors()
    {
        LineText t;
        // The failing loads below must leave this text in the buffer, which the last check of the
        // test confirms.
        t.setContent(QStringLiteral("kept"));
        const QString noFolder = path(QStringLiteral("no/such/folder/x.zay"));
        QCOMPARE(messageOf([&] { RecordFile::save(t, noFolder); }), QStringLiteral("Cannot create file ") + noFolder);
        // An existing folder as the target fails with the same message as a path whose folder is
        // absent.
        QCOMPARE(messageOf([&] { RecordFile::save(t, m_dir.path()); }),
            QStringLiteral("Cannot create file ") + m_dir.path());
        const QString missing = path(QStringLiteral("missing.zay"));
        QCOMPARE(messageOf([&] { RecordFile::load(t, missing); }), QStringLiteral("Cannot open file ") + missing);
        QCOMPARE(
            messageOf([&] { RecordFile::load(t, m_dir.path()); }), QStringLiteral("Cannot open file ") + m_dir.path());
        QCOMPARE(t.content(), QStringLiteral("kept"));
    }

    void tooLargeFileIsRefusedAndBufferKept()
    {
        const QString big = path(QStringLiteral("big.zay"));
        {
            QFile f(big);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // One byte over the limit, made by resizing instead of writing. The inner block closes
            // the file before it is loaded.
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
        // At one byte per letter this needs 200000 bytes, far over the limit of 4096 set below, so
        // the write breaks off partway.
        t.setContent(QString(200000, u'я'));
        QString message;
        {
            // The limit is confined to this block, so it is gone before the results are checked.
            FileSizeLimit limit(4096);
            message = messageOf([&] { RecordFile::save(t, target); });
        }
        QCOMPARE(message, QStringLiteral("Stream write error"));
        QCOMPARE(readBytes(target), QByteArray("earlier record\r\n"));
        // No temporary file is left behind.
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("keep.zay*")}, QDir::Files | QDir::Hidden),
            QStringList {QStringLiteral("keep.zay")});
    }

    // Where no temporary file can be made beside it, a writable file is not written in place: the
    // Save fails as for a folder that does not exist, and the earlier file stays whole.
    void folderThatForbidsNewFilesKeepsEarlierFile()
    {
        // A folder of its own, so that locking does not affect the one the other tests share.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkdir(folder));
        const QString target = folder + QStringLiteral("/keep.zay");
        writeBytes(target, "earlier record\r\n");
        // Open to everyone, as a shared folder's files often are, and the way into it too.
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0666) == 0);
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
        LineText t;
        t.setContent(QStringLiteral("new record"));
        QString message;
        {
            const LockedFolder locked(folder);
            if (!locked.holds())
                QSKIP("this file system lets a file be made in a folder without write permission");
            // The file itself can still be opened for writing, so the refusal below comes from the
            // folder.
            QVERIFY(QFile(target).open(QIODevice::ReadWrite));
            message = messageOf([&] { RecordFile::save(t, target); });
        }
        QCOMPARE(message, QStringLiteral("Cannot create file ") + target);
        QCOMPARE(readBytes(target), QByteArray("earlier record\r\n"));
        // Hidden files are listed too, so a leftover temporary file with a leading dot would be
        // seen.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("keep.zay")});
    }

    void representableReplacesWhatTheCodePageLacks()
    {
        QCOMPARE(Cp1251::representable(QStringLiteral("Ёж № €")), QStringLiteral("Ёж № €"));
        QCOMPARE(Cp1251::representable(QStringLiteral("a✓b")), QStringLiteral("a?b"));
        // The emoji takes two UTF-16 units but is one character, so it becomes a single question
        // mark.
        QCOMPARE(Cp1251::representable(QStringLiteral("x😀y")), QStringLiteral("x?y"));
        // Letters missing from the code page are not turned into their plain Latin look-alikes.
        QCOMPARE(Cp1251::representable(QStringLiteral("ĄŁ")), QStringLiteral("??"));
    }
};

QTEST_GUILESS_MAIN(TestRecordFile)
#include "tst_recordfile.moc"
