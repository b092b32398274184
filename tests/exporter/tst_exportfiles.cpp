#include "ExporterRuns.h"
#include "exporter/Exporter.h"
#include "support/CommitteeCopies.h"
#include "support/FileSizeLimit.h"
#include "support/NonRegularFiles.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace ExporterRuns;

namespace {

QByteArray raw(const QString &path)
{
    return QFile::encodeName(path);
}

// A file under a chain of folders whose path is longer than the system's limit, made through
// descriptors as no path could name it.
bool makeDeepRecord(const QString &folder, const QByteArray &bytes)
{
    int fd = ::open(raw(folder).constData(), O_RDONLY | O_DIRECTORY);
    const QByteArray name(200, 'd');
    for (int depth = 0; fd >= 0 && depth * (name.size() + 1) <= PATH_MAX; ++depth) {
        if (::mkdirat(fd, name.constData(), 0700) != 0)
            return false;
        const int next = ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = next;
    }
    if (fd < 0)
        return false;
    const int file = ::openat(fd, "deep.zay", O_WRONLY | O_CREAT, 0600);
    ::close(fd);
    const bool ok = file >= 0 && ::write(file, bytes.constData(), size_t(bytes.size())) == bytes.size();
    ::close(file);
    return ok;
}

// GNU rm removes trees deeper than a path can name; QDir cannot.
void removeTree(const QString &path)
{
    QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), path});
}

// Every name in the folder, hidden ones too.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList pdfsIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

} // namespace

class TestExportFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every entry named "*.zay" that is not read is reported by name, and the run ends; a record
    // whose name is not UTF-8 is read; control characters in names are shown escaped, so a name
    // cannot forge a line of the report.
    void entriesThatAreNotRead()
    {
        QTemporaryDir dir;
        const QString in = dir.filePath(QStringLiteral("in"));
        QVERIFY(QDir().mkpath(in));
        const auto at = [&](const char *name) { return in + u'/' + QString::fromUtf8(name); };
        QVERIFY(QFile::copy(golden(QStringLiteral("a-full.zay")), at("good.zay")));
        QCOMPARE(::mkfifo(raw(at("fifo.zay")).constData(), 0600), 0);
        const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray sockPath = raw(at("socket.zay"));
        QVERIFY(size_t(sockPath.size()) < sizeof(address.sun_path));
        std::memcpy(address.sun_path, sockPath.constData(), size_t(sockPath.size()));
        QCOMPARE(::bind(sock, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), at("device.zay")));
        QVERIFY(QFile::link(at("nowhere"), at("dangling.zay")));
        QVERIFY(QFile::link(at("loop.zay"), at("loop.zay")));
        QVERIFY(makeDeepRecord(in, fileBytes(golden(QStringLiteral("d-coming.zay")))));
        // Windows-1251 "Петров.zay", as archives made on Windows unpack.
        const QByteArray cp1251Name = raw(in) + "/\xCF\xE5\xF2\xF0\xEE\xE2.zay";
        QVERIFY(writeBytes(QFile::decodeName(cp1251Name), {})); // lossy name: written below by bytes
        QFile::remove(QFile::decodeName(cp1251Name));
        {
            const int fd = ::open(cp1251Name.constData(), O_WRONLY | O_CREAT, 0600);
            const QByteArray bytes = fileBytes(golden(QStringLiteral("c-spb.zay")));
            QVERIFY(fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size());
            ::close(fd);
        }
        // A line break in a name, followed by what would pass for a line of the report.
        QVERIFY(writeVariant(at("x\nЗамечаний нет.zay"), {{32, QStringLiteral("В смысле, если это не ваш адрес")}}));
        const bool root = ::geteuid() == 0; // reads whatever the permissions
        QVERIFY(QFile::copy(golden(QStringLiteral("a-full.zay")), at("locked.zay")));
        QVERIFY(QFile::setPermissions(at("locked.zay"), {}));

        const QString csv = dir.filePath(QStringLiteral("out.csv"));
        const Run run = exporter({QStringLiteral("--csv"), csv, QStringLiteral("in")}, dir.path());
        ::close(sock);
        removeTree(in);
        QCOMPARE(run.exitCode, 1);
        const QString report = utf8(run.out);
        const QString deep = QStringLiteral("in/") + QString(200, u'd');
        QStringList expected = {
            QStringLiteral("in/dangling.zay: ссылка ведёт к файлу, которого нет"),
            QStringLiteral("in/device.zay: это устройство, а не файл"),
            QStringLiteral("in/fifo.zay: это канал (FIFO), а не файл"),
            QStringLiteral("in/loop.zay: ссылка не ведёт к файлу: ссылки замыкаются в кольцо"),
            QStringLiteral("in/socket.zay: это сокет, а не файл"),
            QStringLiteral("in/x\\nЗамечаний нет.zay: строка 32 (чей e-mail): «В смысле, если это не ваш адрес» - "
                           "начальный текст анкеты, ответа нет"),
            QStringLiteral("in/\\xCF\\xE5\\xF2\\xF0\\xEE\\xE2.zay: строка 32 (чей e-mail): «В смысле, если это не ваш "
                           "адрес» - начальный текст анкеты, ответа нет"),
        };
        if (!root)
            expected.insert(3, QStringLiteral("in/locked.zay: нет прав на чтение"));
        for (const QString &line : std::as_const(expected))
            QVERIFY2(
                report.contains(u'\n' + line + u'\n'), qPrintable(line + QStringLiteral("\nis not in:\n") + report));
        QVERIFY2(QRegularExpression(QStringLiteral("\\n%1(/d{200})+/deep.zay: путь длиннее, чем допускает система "
                                                   "\\(\\d+ байт\\)\\n")
                                        .arg(deep))
                     .match(report)
                     .hasMatch(),
            qPrintable(report));
        QVERIFY2(!report.contains(QStringLiteral("\nЗамечаний нет")), qPrintable(report));
        QVERIFY2(report.startsWith(QStringLiteral("Найдено файлов: 10\nПрочитано файлов: %1\n").arg(root ? 4 : 3)),
            qPrintable(report));

        // The record named in Windows-1251 is in the table, under its shown name.
        const QString table = utf8(fileBytes(csv));
        QVERIFY2(table.contains(QStringLiteral(";in/\\xCF\\xE5\\xF2\\xF0\\xEE\\xE2.zay\r\n")), qPrintable(table));
        QVERIFY2(table.contains(QStringLiteral(";in/x\\nЗамечаний нет.zay\r\n")), qPrintable(table));
    }

    // A write that fails replaces nothing and is reported, naming the file, with exit 3.
    void failedWritesReplaceNothing()
    {
        QTemporaryDir dir;
        const QString pages = dir.filePath(QStringLiteral("pages"));
        const QStringList outputs = {dir.filePath(QStringLiteral("out.csv")), dir.filePath(QStringLiteral("out.xlsx")),
            dir.filePath(QStringLiteral("book.pdf"))};
        for (const QString &output : outputs)
            QVERIFY(writeBytes(output, "earlier"));
        Run run;
        {
            // As a disk with a few kilobytes left: every output here is larger.
            FileSizeLimit limit(4096);
            run = exporter({QStringLiteral("--csv"), outputs.at(0), QStringLiteral("--xlsx"), outputs.at(1),
                QStringLiteral("--pdf-book"), outputs.at(2), QStringLiteral("--pdf"), pages, QStringLiteral("golden")});
        }
        QCOMPARE(run.exitCode, 3);
        const QString report = utf8(run.out);
        // Each with the system's reason, the file size limit's ("File too large" in English).
        const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
        for (const QString &output : outputs) {
            QCOMPARE(fileBytes(output), QByteArray("earlier"));
            QVERIFY2(report.contains(output + QStringLiteral(": не удалось записать (") + reason), qPrintable(report));
        }
        QVERIFY2(report.contains(QStringLiteral("Записано строк: 0\n")), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("Записано страниц PDF: 0\n")), qPrintable(report));
        QCOMPARE(pdfsIn(pages), QStringList());
    }

    // An output that cannot be made leaves the others be; each failure is reported with its own
    // reason, all of them before the remarks; a failed output gives exit 3 even where an input
    // could not be read.
    void everyOutputAttempted()
    {
        QTemporaryDir dir;
        const QDir d(dir.path());
        QVERIFY(writeBytes(d.filePath(QStringLiteral("a-file")), "not a folder"));
        QVERIFY(d.mkpath(QStringLiteral("locked")));
        QVERIFY(QFile::setPermissions(d.filePath(QStringLiteral("locked")), QFile::ReadOwner | QFile::ExeOwner));
        const bool root = ::geteuid() == 0; // writes whatever the permissions
        const Run run = exporter({QStringLiteral("--pdf=a-file/pages"), QStringLiteral("--csv=out.csv"),
                                     QStringLiteral("--xlsx=out.xlsx"), QStringLiteral("--pdf-book=locked/book.pdf"),
                                     Data + QStringLiteral("/golden"), QStringLiteral("missing.zay")},
            dir.path());
        QVERIFY(QFile::setPermissions(
            d.filePath(QStringLiteral("locked")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(run.exitCode, 3);
        const QString report = utf8(run.out);
        QStringList failed = {
            QStringLiteral("a-file/pages: не удаётся создать папку (%1)")
                .arg(QString::fromLocal8Bit(std::strerror(ENOTDIR))),
        };
        if (!root)
            failed.append(
                QStringLiteral("locked/book.pdf: не удалось записать (%1); прежний файл, если он был, не изменён")
                    .arg(QString::fromLocal8Bit(std::strerror(EACCES))));
        QVERIFY2(report.startsWith(QStringLiteral("Не записано (%1):\n%2\nНайдено файлов: 4\n")
                                       .arg(failed.size())
                                       .arg(failed.join(u'\n'))),
            qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("\nЗаписано строк: 3\n")), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("\nЗаписана рабочая книга: out.xlsx\n")), qPrintable(report));
        QVERIFY2(report.endsWith(QStringLiteral("\nmissing.zay: нет такого файла\n")), qPrintable(report));
        QVERIFY(fileBytes(d.filePath(QStringLiteral("out.csv"))).startsWith("\xEF\xBB\xBF"));
        QVERIFY(fileBytes(d.filePath(QStringLiteral("out.xlsx"))).startsWith("PK"));
    }

    // In a named folder, "*.zay" links are read only when they lead to a file inside it; a link
    // out of it or to a folder is reported and not read; hidden files and folders are left out.
    // A file named on the command line is read as given, a link or hidden.
    void linksAndHiddenEntries()
    {
        QTemporaryDir dir;
        const QDir d(dir.path());
        QVERIFY(d.mkpath(QStringLiteral("in/sub")) && d.mkpath(QStringLiteral("in/.hidden"))
            && d.mkpath(QStringLiteral("elsewhere")));
        const auto at = [&](const char *name) { return d.filePath(QString::fromUtf8(name)); };
        QVERIFY(QFile::copy(golden(QStringLiteral("a-full.zay")), at("in/sub/a.zay")));
        QVERIFY(QFile::copy(golden(QStringLiteral("c-spb.zay")), at("in/.hidden/c.zay")));
        QVERIFY(QFile::copy(golden(QStringLiteral("d-coming.zay")), at("in/.d.zay")));
        QVERIFY(QFile::copy(golden(QStringLiteral("d-coming.zay")), at("elsewhere/d.zay")));
        QVERIFY(QFile::link(QStringLiteral("sub/a.zay"), at("in/inside.zay")));
        QVERIFY(QFile::link(QStringLiteral("../elsewhere/d.zay"), at("in/outside.zay")));
        QVERIFY(QFile::link(QStringLiteral("/etc/passwd"), at("in/passwd.zay")));
        QVERIFY(QFile::link(QStringLiteral("sub"), at("in/folder.zay")));
        QVERIFY(QFile::link(QStringLiteral(".hidden/c.zay"), at("in/to-hidden.zay")));
        QVERIFY(QFile::link(at("elsewhere/d.zay"), at("named.zay")));

        const Run run = exporter({QStringLiteral("--csv"), QStringLiteral("out.csv"), QStringLiteral("in"),
                                     QStringLiteral("named.zay"), QStringLiteral("in/.d.zay")},
            dir.path());
        QCOMPARE(run.exitCode, 1);
        const QString report = utf8(run.out);
        QVERIFY2(report.startsWith(QStringLiteral("Найдено файлов: 7\nПрочитано файлов: 4\n")), qPrintable(report));
        const QString real = QFileInfo(dir.path()).canonicalFilePath();
        for (const QString &line : {
                 QStringLiteral("in/folder.zay: ссылка ведёт к папке, а папки по ссылкам не читаются"),
                 QStringLiteral("in/outside.zay: ссылка ведёт за пределы папки, к %1/elsewhere/d.zay, и не читается")
                     .arg(real),
                 QStringLiteral("in/passwd.zay: ссылка ведёт за пределы папки, к /etc/passwd, и не читается"),
             })
            QVERIFY2(
                report.contains(u'\n' + line + u'\n'), qPrintable(line + QStringLiteral("\nis not in:\n") + report));
        const QString table = utf8(fileBytes(d.filePath(QStringLiteral("out.csv"))));
        QVERIFY(!table.contains(QStringLiteral("root:")));
        // The link inside is the file it leads to, read once, where first reached; the link into
        // a hidden folder is read, as it is named in the folder.
        for (const char *read : {";in/inside.zay\r\n", ";in/to-hidden.zay\r\n", ";named.zay\r\n", ";in/.d.zay\r\n"})
            QVERIFY2(table.contains(QString::fromUtf8(read)), qPrintable(table));
        QVERIFY2(!table.contains(QStringLiteral(";in/sub/a.zay\r\n")), qPrintable(table));
        QVERIFY2(!table.contains(QStringLiteral(".hidden/c.zay")), qPrintable(table));
    }

    // Cancel within the writing of the table, the workbook or the book: every output keeps its
    // earlier file, and no temporary stays beside them.
    void cancelledWithinAnOutput_data()
    {
        QTest::addColumn<int>("output"); // the steps done when it is written: files read and this
        QTest::newRow("table") << 0;
        QTest::newRow("workbook") << 1;
        QTest::newRow("book") << 2;
    }
    void cancelledWithinAnOutput()
    {
        QFETCH(int, output);
        QTemporaryDir dir;
        const QString records = dir.filePath(QStringLiteral("records"));
        QVERIFY(QDir().mkpath(records));
        // More records than the table writes between two questions.
        constexpr int Count = 300;
        QVERIFY(writeCommitteeCopies(records, Count));
        const QString outputs = dir.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(outputs));
        ExportOptions options;
        options.inputs = {records};
        options.csvPath = outputs + QStringLiteral("/table.csv");
        options.xlsxPath = outputs + QStringLiteral("/book.xlsx");
        options.pdfBook = outputs + QStringLiteral("/book.pdf");
        for (const QString &path : {options.csvPath, options.xlsxPath, options.pdfBook})
            QVERIFY(writeBytes(path, "earlier"));
        // The first question at the output's step comes before it is begun; the second, from
        // within it, is answered "stop".
        int asked = 0;
        options.progress = [&](qsizetype done, qsizetype) { return done != Count + output || ++asked < 2; };
        char *text = nullptr;
        size_t size = 0;
        std::FILE *report = ::open_memstream(&text, &size);
        QVERIFY(report);
        const int code = Exporter::run(options, report);
        std::fclose(report);
        const QString reportText = QString::fromUtf8(text, qsizetype(size));
        std::free(text);

        QCOMPARE(code, ExitCode::Cancelled);
        QCOMPARE(asked, 2);
        QVERIFY2(reportText.contains(QStringLiteral("Выгрузка отменена; прежние файлы выгрузки не изменены")),
            qPrintable(reportText));
        for (const QString &path : {options.csvPath, options.xlsxPath, options.pdfBook})
            QCOMPARE(fileBytes(path), QByteArray("earlier"));
        QCOMPARE(entries(outputs),
            (QStringList {QStringLiteral("book.pdf"), QStringLiteral("book.xlsx"), QStringLiteral("table.csv")}));
    }

    // A second run into the same folder gives each record the page it had; pages of records that
    // are gone go too; files the exporter did not write stay.
    void pagesAgainInTheSameFolder()
    {
        QTemporaryDir dir;
        const QDir d(dir.path());
        QVERIFY(
            d.mkpath(QStringLiteral("one")) && d.mkpath(QStringLiteral("two")) && d.mkpath(QStringLiteral("pages")));
        QVERIFY(QFile::copy(golden(QStringLiteral("a-full.zay")), d.filePath(QStringLiteral("one/a.zay"))));
        QVERIFY(QFile::copy(golden(QStringLiteral("c-spb.zay")), d.filePath(QStringLiteral("one/b.zay"))));
        QVERIFY(QFile::copy(golden(QStringLiteral("d-coming.zay")), d.filePath(QStringLiteral("two/a.zay"))));
        QVERIFY(writeBytes(d.filePath(QStringLiteral("pages/notes.pdf")), "the organisers' own"));
        const QStringList arguments
            = {QStringLiteral("--pdf"), QStringLiteral("pages"), QStringLiteral("one"), QStringLiteral("two")};

        QCOMPARE(exporter(arguments, dir.path()).exitCode, 0);
        const QStringList first = pdfsIn(d.filePath(QStringLiteral("pages")));
        QCOMPARE(first.size(), 4);
        QCOMPARE(first.filter(QRegularExpression(QStringLiteral("^a-[0-9a-f]{8}\\.pdf$"))).size(), 2);

        // Listed in another order, the same pages.
        QCOMPARE(exporter({QStringLiteral("--pdf"), QStringLiteral("pages"), QStringLiteral("two"),
                              QStringLiteral("./one/")},
                     dir.path())
                     .exitCode,
            0);
        QCOMPARE(pdfsIn(d.filePath(QStringLiteral("pages"))), first);

        QVERIFY(QFile::remove(d.filePath(QStringLiteral("one/b.zay"))));
        QCOMPARE(exporter(arguments, dir.path()).exitCode, 0);
        QStringList left = first;
        left.removeIf([](const QString &name) { return name.startsWith(QStringLiteral("b-")); });
        QCOMPARE(pdfsIn(d.filePath(QStringLiteral("pages"))), left);
        QCOMPARE(fileBytes(d.filePath(QStringLiteral("pages/notes.pdf"))), QByteArray("the organisers' own"));
    }

    // The book: every application in one file, by name, the nameless last, each from a new page;
    // free text at the page's width, going on to a further page at the same size.
    void book()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler-utils (pdftotext) are not installed");
        QTemporaryDir dir;
        const QDir d(dir.path());
        for (const char *name : {"a-full.zay", "c-spb.zay", "d-coming.zay"})
            QVERIFY(QFile::copy(golden(QString::fromUtf8(name)), d.filePath(QString::fromUtf8(name))));
        QVERIFY(writeVariant(d.filePath(QStringLiteral("nameless.zay")), {{0, {}}, {1, {}}, {2, {}}}));
        // 54 lines of free text: the questionnaire's wrap left a space at the end of the lines it
        // wrapped.
        QStringList lines = recordLines(golden(QStringLiteral("a-full.zay")));
        lines[0] = QStringLiteral("Ёлкина");
        lines[253] = QStringLiteral("54");
        for (int i = 254; i < 308; ++i)
            lines[i] = QStringLiteral("Абзац %1: длинная строка о себе, интересах и работе, ").arg(i - 254);
        lines[300] = QStringLiteral("Короткая ");
        lines[301] = QStringLiteral("строка.");
        lines[307] = QStringLiteral("Последняя строка");
        QVERIFY(writeBytes(d.filePath(QStringLiteral("long.zay")), recordBytes(lines)));

        const QString book = d.filePath(QStringLiteral("book.pdf"));
        const Run run = exporter({QStringLiteral("--pdf-book"), book, QStringLiteral(".")}, dir.path());
        QCOMPARE(run.exitCode, 0);
        const QString text = pdfText(book);
        qsizetype previous = -1;
        for (const QString &title : {QStringLiteral("Ёлкина Кузьма Сергеевич"), QStringLiteral("Ли Мин"),
                 QStringLiteral("Петров-Водкин Кузьма Сергеевич"), QStringLiteral("Сидорова Анна"),
                 QStringLiteral("Заявка без имени")}) {
            const qsizetype at = text.indexOf(title + u'\n');
            QVERIFY2(at > previous, qPrintable(title + QStringLiteral(" out of order in:\n") + text));
            previous = at;
        }
        QVERIFY2(
            utf8(run.out).contains(QStringLiteral("Записана книга PDF: %1 (страниц: ").arg(book)), run.out.constData());

        // The long record runs over a page, whole and at the size of the rest.
        const int pages = int(text.count(u'\f'));
        QVERIFY2(pages >= 6, qPrintable(QString::number(pages)));
        QVERIFY(text.contains(QStringLiteral("Короткая строка.")));
        QVERIFY(text.contains(QStringLiteral("Последняя строка")));
        const QString second = pdfText(book, 2, 2);
        QVERIFY2(second.contains(QStringLiteral("Последняя строка")), qPrintable(second));
        QProcess boxes;
        boxes.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
            {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"),
                QStringLiteral("2"), book, QStringLiteral("-")});
        QVERIFY(boxes.waitForFinished(60000));
        const QRegularExpression word(
            QStringLiteral("yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\">Последняя</word>"));
        const auto match = word.match(utf8(boxes.readAllStandardOutput()));
        QVERIFY(match.hasMatch());
        const double height = match.captured(2).toDouble() - match.captured(1).toDouble();
        QVERIFY2(height >= 8, qPrintable(QString::number(height))); // points, as on the other pages
    }

    // Many records, drawn in groups that share their fonts: each file holds its own record's
    // pages alone, a long one all of its pages, under its own title.
    void pagesOfManyRecords()
    {
        const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
        if (pdfinfo.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler-utils (pdftotext, pdfinfo) are not installed");
        QTemporaryDir dir;
        const QDir d(dir.path());
        const int count = 40;
        const int longOne = 17;
        for (int i = 0; i < count; ++i) {
            QStringList lines = recordLines(golden(QStringLiteral("a-full.zay")));
            lines[0] = QStringLiteral("Участник%1").arg(i);
            if (i == longOne) {
                lines[253] = QStringLiteral("54");
                for (int l = 254; l < 308; ++l)
                    lines[l] = QStringLiteral("Абзац %1: длинная строка о себе, интересах и работе, ").arg(l - 254);
                lines[307] = QStringLiteral("Последняя строка");
            }
            QVERIFY(
                writeBytes(d.filePath(QStringLiteral("r%1.zay").arg(i, 2, 10, QLatin1Char('0'))), recordBytes(lines)));
        }
        const Run run = exporter({QStringLiteral("--pdf"), QStringLiteral("pages"), QStringLiteral(".")}, dir.path());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(utf8(run.out).contains(QStringLiteral("Записано страниц PDF: %1\n").arg(count)), run.out.constData());
        const QStringList pdfs = pdfsIn(d.filePath(QStringLiteral("pages")));
        QCOMPARE(pdfs.size(), count);
        for (int i = 0; i < count; ++i) {
            const QString stem = QStringLiteral("r%1-").arg(i, 2, 10, QLatin1Char('0'));
            const QStringList mine = pdfs.filter(QRegularExpression(u'^' + stem));
            QCOMPARE(mine.size(), 1);
            const QString pdf = d.filePath(QStringLiteral("pages/") + mine.at(0));
            const QString name = QStringLiteral("Участник%1 Кузьма Сергеевич").arg(i);
            QProcess info;
            info.start(pdfinfo, {pdf});
            QVERIFY(info.waitForFinished(60000));
            const QString properties = utf8(info.readAllStandardOutput());
            QVERIFY2(properties.startsWith(QStringLiteral("Title:           %1\n").arg(name)), qPrintable(properties));
            const int pages = i == longOne ? 2 : 1;
            QVERIFY2(properties.contains(QRegularExpression(QStringLiteral("\nPages: +%1\n").arg(pages))),
                qPrintable(properties));
            const QString text = pdfText(pdf);
            QCOMPARE(text.section(u'\n', 0, 0), name);
            // Its own record alone, named on each of its pages.
            QCOMPARE(text.count(QStringLiteral("Участник")), pages);
            QCOMPARE(text.count(name), pages);
            QCOMPARE(text.contains(QStringLiteral("Последняя строка")), i == longOne);
        }
    }

    // An output that is, after links, no regular file is refused by name, with exit 3, and left as it
    // is, whichever output it is; so is each of several at once.
    void outputsThatAreNoFileAreRefused_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("table") << QStringLiteral("--csv");
        QTest::newRow("workbook") << QStringLiteral("--xlsx");
        QTest::newRow("book") << QStringLiteral("--pdf-book");
    }
    void outputsThatAreNoFileAreRefused()
    {
        QFETCH(QString, option);
        QTemporaryDir dir;
        const QDir d(dir.path());
        QVERIFY(d.mkpath(QStringLiteral("in")) && d.mkpath(QStringLiteral("out")));
        QVERIFY(QFile::copy(golden(QStringLiteral("a-full.zay")), d.filePath(QStringLiteral("in/a.zay"))));
        const QString out = d.filePath(QStringLiteral("out"));
        const QList<NonRegularFiles::Entry> nodes = NonRegularFiles::make(out);
        QVERIFY(!nodes.isEmpty());
        const QStringList before = entries(out);
        QMap<QString, QByteArray> identities;
        for (const QString &name : before)
            identities[name] = NonRegularFiles::identity(out + u'/' + name);
        const QByteArray null = NonRegularFiles::identity(QStringLiteral("/dev/null"));
        // Among the outputs not written, at the report's head.
        const auto refusal = [](const QString &name) {
            return QRegularExpression(
                QStringLiteral("^Не записано \\(\\d\\):\\n(.*\\n)*out/%1: [^\\n]*\\(это не обычный "
                               "файл; он не заменяется\\)")
                    .arg(QRegularExpression::escape(name)));
        };
        for (const NonRegularFiles::Entry &node : nodes) {
            const Run run = exporter({option, QStringLiteral("out/") + node.name, QStringLiteral("in")}, dir.path());
            QVERIFY2(run.exitCode == 3, qPrintable(node.what));
            QVERIFY2(refusal(node.name).match(utf8(run.out)).hasMatch(), qPrintable(node.what + u'\n' + utf8(run.out)));
        }
        const Run all = exporter(
            {QStringLiteral("--csv"), QStringLiteral("out/fifo"), QStringLiteral("--xlsx"), QStringLiteral("out/ring1"),
                QStringLiteral("--pdf-book"), QStringLiteral("out/to-device"), QStringLiteral("in")},
            dir.path());
        QCOMPARE(all.exitCode, 3);
        for (const char *name : {"fifo", "ring1", "to-device"})
            QVERIFY2(refusal(QString::fromLatin1(name)).match(utf8(all.out)).hasMatch(), all.out.constData());
        QCOMPARE(entries(out), before);
        for (const QString &name : before)
            QVERIFY2(NonRegularFiles::identity(out + u'/' + name) == identities[name], qPrintable(name));
        QCOMPARE(NonRegularFiles::identity(QStringLiteral("/dev/null")), null);
        QVERIFY(NonRegularFiles::systemNullIsTheDevice());
    }

    // What killed runs left beside the outputs and in the page folder goes with the next run, and
    // nothing else: beside an output, only what carries the program's marker and that output's name;
    // in the page folder, only its own pages' and list's.
    void nextRunRemovesItsOwnLeftoversOnly()
    {
        QTemporaryDir dir;
        const QDir d(dir.path());
        QVERIFY(d.mkpath(QStringLiteral("in")) && d.mkpath(QStringLiteral("pages")));
        QVERIFY(QFile::copy(golden(QStringLiteral("a-full.zay")), d.filePath(QStringLiteral("in/a-full.zay"))));
        const QStringList outputs = {QStringLiteral("out.csv"), QStringLiteral("out.xlsx"), QStringLiteral("book.pdf")};
        for (const QString &output : outputs)
            QVERIFY(writeBytes(d.filePath(output), "earlier"));
        const QStringList ours = {QStringLiteral(".out.csv.zayavka-AbC123"), QStringLiteral(".book.pdf.zayavka-000000"),
            QStringLiteral("pages/.a-0123abcd.pdf.zayavka-AbC123"),
            QStringLiteral("pages/..zayavka-export-pages.zayavka-AbC123")};
        const QStringList kept = {QStringLiteral(".other.csv.zayavka-AbC123"), QStringLiteral("out.csv.OPZgEq"),
            QStringLiteral(".out.csv.zayavka-AbC12"), QStringLiteral("pages/a-0123abcd.pdf.OPZgEq"),
            QStringLiteral("pages/.notes.pdf.zayavka-AbC123"), QStringLiteral("pages/.a-0123abcd.pdf.zayavka-AbC12"),
            QStringLiteral("pages/.a-0123abcd.txt.zayavka-AbC123"),
            QStringLiteral("pages/.a-0123abcX.pdf.zayavka-AbC123"), QStringLiteral("pages/notes.pdf")};
        for (const QString &name : ours + kept)
            QVERIFY(writeBytes(d.filePath(name), "left"));
        // The workbook's work folder of a killed run, and one that is not this program's.
        for (const char *folder : {".out.xlsx.zayavka-Dir123", ".zayavka-export-AbC123"}) {
            QVERIFY(d.mkpath(QString::fromLatin1(folder)));
            QVERIFY(writeBytes(d.filePath(QString::fromLatin1(folder) + QStringLiteral("/workbook.xlsx")), "left"));
        }

        const Run run
            = exporter({QStringLiteral("--csv"), QStringLiteral("out.csv"), QStringLiteral("--xlsx"),
                           QStringLiteral("out.xlsx"), QStringLiteral("--pdf-book"), QStringLiteral("book.pdf"),
                           QStringLiteral("--pdf"), QStringLiteral("pages"), QStringLiteral("in")},
                dir.path());
        QCOMPARE(run.exitCode, 0);
        QStringList expected = outputs
            + QStringList {QStringLiteral("in"), QStringLiteral("pages"), QStringLiteral(".zayavka-export-AbC123")};
        for (const QString &name : kept)
            if (!name.startsWith(QStringLiteral("pages/")))
                expected.append(name);
        expected.sort();
        QCOMPARE(entries(dir.path()), expected);
        QCOMPARE(entries(d.filePath(QStringLiteral(".zayavka-export-AbC123"))),
            QStringList {QStringLiteral("workbook.xlsx")});
        QStringList pages = entries(d.filePath(QStringLiteral("pages")));
        QCOMPARE(pages.filter(QRegularExpression(QStringLiteral("^a-full-[0-9a-f]{8}\\.pdf$"))).size(), 1);
        pages.removeIf([](const QString &name) {
            return QRegularExpression(QStringLiteral("^a-full-[0-9a-f]{8}\\.pdf$")).match(name).hasMatch();
        });
        QStringList keptPages = QStringList {QStringLiteral(".zayavka-export-pages")};
        for (const QString &name : kept)
            if (name.startsWith(QStringLiteral("pages/")))
                keptPages.append(name.mid(6));
        keptPages.sort();
        QCOMPARE(pages.join(u' '), keptPages.join(u' '));
        for (const QString &name : kept)
            QCOMPARE(fileBytes(d.filePath(name)), QByteArray("left"));
    }
};

// A Qt GUI application: the book is drawn in this process too.
QTEST_MAIN(TestExportFiles)
#include "tst_exportfiles.moc"
