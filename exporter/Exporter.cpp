#include "exporter/Exporter.h"

#include "exporter/ApplicationRecord.h"
#include "exporter/CsvWriter.h"
#include "exporter/DuplicateFinder.h"
#include "exporter/ExportColumns.h"
#include "exporter/ExportedRecord.h"
#include "exporter/PackedBytes.h"
#include "exporter/PageFolder.h"
#include "exporter/PdfPage.h"
#include "exporter/Progress.h"
#include "exporter/RecordChecks.h"
#include "exporter/RecordText.h"
#include "exporter/ShownName.h"
#include "exporter/SourceFiles.h"
#include "exporter/Workbook.h"
#include "record/WholeFile.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <vector>

#include <malloc.h>

namespace {

void print(std::FILE *stream, const QString &text)
{
    // The bytes are UTF-8 whatever the locale, and fputs stops at the first null character.
    std::fputs(text.toUtf8().constData(), stream);
}

QString shown(const QString &path)
{
    // ShownName works on a file name's bytes, so the path is encoded back to them first.
    return ShownName::of(QFile::encodeName(path));
}

// What a record's pages show after its answers: the copy mark, then the problems.
QStringList pageRemarks(const ExportedRecord &e)
{
    QStringList remarks;
    if (!e.duplicate.isEmpty())
        remarks.append(QStringLiteral("Повтор: ") + e.duplicate);
    return remarks + e.problems;
}

// A file that could not be written, named as shown, with the system's reason.
QString cannotWrite(const QString &name, const QString &reason)
{
    return QStringLiteral("%1: не удалось записать (%2); прежний файл, если он был, не изменён").arg(name, reason);
}

// The table, written in a file that replaces the earlier one only when complete, or to standard
// output.
class Table
{
public:
    // False when the file cannot be created, with the reason in *error.
    bool open(const ExportOptions &options, QString *error)
    {
        m_toStandardOutput = Exporter::csvToStandardOutput(options);
        QIODevice *device = nullptr;
        if (m_toStandardOutput) {
            m_output.open(stdout, QIODevice::WriteOnly);
            device = &m_output;
        } else {
            m_path = options.csvPath;
            m_file = std::make_unique<WholeFile::Replacement>(m_path);
            if (m_file->open() != WholeFile::Result::Written) {
                *error = m_file->errorString();
                return false;
            }
            device = m_file->device();
        }
        m_writer = std::make_unique<CsvWriter>(device, options.separator);
        m_writer->writeByteOrderMark();
        m_writer->writeRow(ExportColumns::titles());
        return true;
    }
    void write(const QStringList &row) { m_writer->writeRow(row); }
    // A table file replaces an earlier one only once written out whole, and after the other
    // outputs (Exporter::run); false when it could not be, with the reason in *error.
    bool close(QString *error)
    {
        if (m_file) {
            if (m_writer->ok() && m_file->commit() == WholeFile::Result::Written)
                return true;
            *error = m_file->errorString();
            return false;
        }
        if (m_writer->ok() && m_output.flush())
            return true;
        *error = WholeFile::reason(m_output);
        return false;
    }
    QString name() const { return m_toStandardOutput ? QStringLiteral("стандартный вывод") : shown(m_path); }

private:
    bool m_toStandardOutput = false;
    QString m_path;
    QFile m_output;
    std::unique_ptr<WholeFile::Replacement> m_file;
    std::unique_ptr<CsvWriter> m_writer;
};

// Makes the folder and those above it; "" when it is there, the system's reason otherwise.
QString makeFolder(const QString &path)
{
    std::error_code error;
    const std::filesystem::path folder(QFile::encodeName(path).toStdString());
    std::filesystem::create_directories(folder, error);
    if (!error && !std::filesystem::is_directory(folder, error) && !error)
        error = std::make_error_code(std::errc::not_a_directory);
    return error ? qt_error_string(error.value()) : QString();
}

} // namespace

namespace Exporter {

bool csvToStandardOutput(const ExportOptions &options)
{
    // With the table switched off this is false even for an empty path, which alone would mean
    // standard output.
    return options.csv && (options.csvPath.isEmpty() || options.csvPath == QStringLiteral("-"));
}

bool drawsPages(const ExportOptions &options)
{
    return !options.pdfFolder.isEmpty() || !options.pdfBook.isEmpty();
}

int run(const ExportOptions &options, std::FILE *report)
{
    const std::vector<SourceFile> files = SourceFiles::collect(options.inputs);

    // No output may overwrite a record it reads.
    QStringList outputs = {options.xlsxPath, options.pdfBook};
    if (options.csv && !csvToStandardOutput(options))
        outputs.append(options.csvPath);
    for (const QString &output : std::as_const(outputs)) {
        if (!output.isEmpty() && SourceFiles::isOneOf(output, files)) {
            print(stderr,
                QStringLiteral("%1: это одна из заявок, которые читаются; назовите другой файл\n").arg(shown(output)));
            return ExitCode::Usage;
        }
    }

    // Every output is attempted: one that cannot be made is reported and leaves the others be. One
    // that is no regular file (a device, a FIFO, a folder, a loop of links) is refused by WholeFile.
    QStringList outputProblems;
    Table table;
    QString error;
    const bool tableOpen = options.csv && table.open(options, &error);
    if (options.csv && !tableOpen)
        outputProblems.append(QStringLiteral("%1: не удаётся создать файл (%2)").arg(table.name(), error));
    bool pages = !options.pdfFolder.isEmpty();
    if (pages) {
        error = makeFolder(options.pdfFolder);
        if (!error.isEmpty()) {
            outputProblems.append(
                QStringLiteral("%1: не удаётся создать папку (%2)").arg(shown(options.pdfFolder), error));
            pages = false;
        }
    }

    // Each record is read once here, for its problems and what the duplicate finder needs; the
    // outputs read it again from its bytes, one record at a time.
    std::vector<QStringList> problemsOf(files.size());
    std::vector<size_t> sourceOf;
    std::vector<ExportedRecord> exported;
    std::vector<DuplicateFinder::Copy> copies;
    // Room for every file at once: a vector that grows by doubling holds up to twice its rows.
    sourceOf.reserve(files.size());
    exported.reserve(files.size());
    copies.reserve(files.size());
    Progress progress(stderr, qsizetype(files.size()));
    // The steps a caller is told of: each file read, each page, then the table, the workbook and
    // the book.
    const qsizetype steps = qsizetype(files.size()) * (pages ? 2 : 1) + 3;
    std::atomic<qsizetype> stepsDone = 0;
    std::atomic<bool> cancelled = false;
    const auto goOn = [&](qsizetype done) {
        if (options.progress && !cancelled && !options.progress(done, steps))
            cancelled = true;
        return !cancelled;
    };
    for (size_t i = 0; i < files.size(); ++i) {
        progress.advance(qsizetype(i));
        if (!goOn(qsizetype(i)))
            return ExitCode::Cancelled;
        if (!files[i].problem.isEmpty()) {
            problemsOf[i].append(files[i].problem);
            continue;
        }
        SourceContent content = SourceFiles::read(files[i].path);
        if (!content.problem.isEmpty()) {
            problemsOf[i].append(content.problem);
            continue;
        }
        RecordText::Reading text = RecordText::read(content.bytes);
        if (!text.notARecord.isEmpty()) {
            problemsOf[i].append(text.notARecord);
            continue;
        }
        const ApplicationRecord record(std::move(text.lines));
        QStringList problems;
        if (!text.remark.isEmpty())
            problems.append(text.remark);
        problems.append(RecordChecks::of(record, options.year));
        const QByteArray packed = PackedBytes::pack(content.bytes);
        copies.push_back(DuplicateFinder::copyOf(files[i].shown, content.bytes, packed, record, content.modifiedMs));
        sourceOf.push_back(i);
        exported.push_back(
            {packed, record.fullName(), files[i].shown, {}, false, std::move(problems), {}, content.modifiedMs});
    }

    const std::vector<DuplicateFinder::Finding> findings = DuplicateFinder::find(copies);
    copies = {};
    // The copies' keys were many small blocks: handed back to the system, so that the outputs'
    // larger ones do not come on top of them.
    ::malloc_trim(0);
    for (size_t k = 0; k < exported.size(); ++k) {
        ExportedRecord &e = exported[k];
        e.duplicate = findings[k].mark;
        e.superseded = findings[k].superseded;
        e.number = findings[k].number;
        e.problems.append(findings[k].problems);
        problemsOf[sourceOf[k]].append(e.problems);
    }

    qsizetype rows = 0;
    stepsDone = qsizetype(files.size());
    if (!goOn(stepsDone))
        return ExitCode::Cancelled;
    // The table, the workbook and the book replace the earlier files only once every output is
    // written: a cancelled run leaves them as they were. Pages are written one by one, and a
    // cancelled run's report counts those it wrote.
    const auto cancelledRun = [&](qsizetype pagesWritten) {
        QString text = QStringLiteral("Выгрузка отменена; прежние файлы выгрузки не изменены\n");
        if (pagesWritten > 0)
            text += QStringLiteral("Кроме страниц PDF, записанных до отмены: %1 в %2\n")
                        .arg(pagesWritten)
                        .arg(shown(options.pdfFolder));
        print(report, text);
        std::fflush(report);
        return ExitCode::Cancelled;
    };
    if (tableOpen) {
        for (size_t k = 0; k < exported.size(); ++k) {
            if (k % 256 == 255 && !goOn(stepsDone))
                return cancelledRun(0);
            const ExportedRecord &e = exported[k];
            table.write(ExportColumns::row(e.read(), e.shown, e.duplicate, e.problems));
        }
    }

    // Where the table's and the workbook's failures go in the report: in the outputs' order.
    const qsizetype tableProblemAt = outputProblems.size();
    if (!goOn(++stepsDone))
        return cancelledRun(0);
    const std::function<bool()> goOnWriting = [&] { return goOn(stepsDone); };
    bool workbookWritten = false;
    WholeFile::Replacement workbook(options.xlsxPath);
    QString workbookError;
    if (!options.xlsxPath.isEmpty()) {
        workbookWritten
            = Workbook::write(options.xlsxPath, exported, options.year, &workbookError, goOnWriting, &workbook);
        if (cancelled)
            return cancelledRun(0);
    }
    const qsizetype workbookProblemAt = outputProblems.size();

    std::atomic<qsizetype> pagesWritten = 0;
    std::vector<QString> pageFailures(exported.size());
    if (drawsPages(options))
        PdfPage::prepareFonts();
    if (pages) {
        // Drawing a page takes far longer than reading its record, so pages are drawn on all
        // cores, in groups of records drawn as one document: the fonts are embedded once a group,
        // which takes as long as drawing twenty pages. So a group a core, of 64 records at least:
        // a few hundred records take a fraction of a second on fewer cores. A group in drawing
        // holds its pages, some 40 KB a record: groups of at most 128, and no more groups made
        // than two a core, keep a large folder's run within bounds.
        PageFolder folder(options.pdfFolder);
        QThreadPool painters;
        const size_t cores = size_t(std::max(1, painters.maxThreadCount()));
        const size_t perGroup = std::clamp<size_t>((exported.size() + cores - 1) / cores, 64, 128);
        QSemaphore room(int(2 * cores));
        for (size_t first = 0; first < exported.size(); first += perGroup) {
            room.acquire();
            std::vector<PdfPage::PageFile> group;
            for (size_t k = first; k < std::min(first + perGroup, exported.size()); ++k)
                group.push_back({{&exported[k], exported[k].shown, pageRemarks(exported[k])},
                    folder.pagePath(files[sourceOf[k]].path)});
            painters.start([&, first, group = std::move(group)] {
                if (goOn(stepsDone)) {
                    const std::vector<QString> failed = PdfPage::writeEach(group);
                    stepsDone += qsizetype(group.size());
                    for (size_t i = 0; i < group.size(); ++i) {
                        if (failed[i].isEmpty())
                            ++pagesWritten;
                        else
                            pageFailures[first + i] = cannotWrite(shown(group[i].pdfPath), failed[i]);
                    }
                }
                room.release();
            });
        }
        painters.waitForDone();
        // The earlier run's list of pages stays, so that its pages are not taken for stale ones.
        if (cancelled)
            return cancelledRun(pagesWritten);
        for (const QString &failure : pageFailures)
            if (!failure.isEmpty())
                outputProblems.append(failure);
        folder.finish(&outputProblems);
    }

    if (!goOn(++stepsDone))
        return cancelledRun(pagesWritten);
    int bookPages = 0;
    WholeFile::Replacement bookFile(options.pdfBook);
    if (!options.pdfBook.isEmpty()) {
        // Each person once: the copy that counts, marked with the others.
        std::vector<const ExportedRecord *> order;
        for (const ExportedRecord &e : exported)
            if (!e.superseded)
                order.push_back(&e);
        QCollator collator {QLocale(QLocale::Russian, QLocale::Russia)};
        // By name, the records without one last.
        std::stable_sort(order.begin(), order.end(), [&](const ExportedRecord *a, const ExportedRecord *b) {
            const QString &nameA = a->fullName, &nameB = b->fullName;
            if (nameA.isEmpty() || nameB.isEmpty())
                return !nameA.isEmpty() && nameB.isEmpty();
            return collator.compare(nameA, nameB) < 0;
        });
        std::vector<PdfPage::BookEntry> book;
        for (const ExportedRecord *e : order)
            book.push_back({e, e->shown, pageRemarks(*e)});
        bookPages = PdfPage::writeBook(book, options.pdfBook, &error, goOnWriting, &bookFile);
        if (cancelled)
            return cancelledRun(pagesWritten);
        if (bookPages < 0)
            outputProblems.append(cannotWrite(shown(options.pdfBook), error));
    }

    // Every output written: each replaces its earlier file now.
    if (!options.xlsxPath.isEmpty()) {
        if (workbookWritten && workbook.commit() != WholeFile::Result::Written) {
            workbookWritten = false;
            workbookError = workbook.errorString();
        }
        if (!workbookWritten)
            outputProblems.insert(workbookProblemAt, cannotWrite(shown(options.xlsxPath), workbookError));
    }
    if (tableOpen) {
        if (table.close(&error))
            rows = qsizetype(exported.size());
        else
            outputProblems.insert(tableProblemAt, cannotWrite(table.name(), error));
    }
    if (bookPages >= 0 && !options.pdfBook.isEmpty() && bookFile.commit() != WholeFile::Result::Written) {
        bookPages = -1;
        outputProblems.append(cannotWrite(shown(options.pdfBook), bookFile.errorString()));
    }
    progress.finish();

    // What was not written comes first, where no list of remarks can hide it.
    QString text;
    if (!outputProblems.isEmpty())
        text += QStringLiteral("Не записано (%1):\n%2\n").arg(outputProblems.size()).arg(outputProblems.join(u'\n'));
    text += QStringLiteral("Найдено файлов: %1\nПрочитано файлов: %2\n").arg(files.size()).arg(exported.size());
    if (options.csv)
        text += QStringLiteral("Записано строк: %1\n").arg(rows);
    if (pages)
        text += QStringLiteral("Записано страниц PDF: %1\n").arg(pagesWritten);
    if (bookPages >= 0 && !options.pdfBook.isEmpty())
        text += QStringLiteral("Записана книга PDF: %1 (страниц: %2)\n").arg(shown(options.pdfBook)).arg(bookPages);
    if (workbookWritten)
        text += QStringLiteral("Записана рабочая книга: %1\n").arg(shown(options.xlsxPath));
    qsizetype remarks = 0;
    for (const QStringList &list : problemsOf)
        remarks += list.size();
    if (remarks == 0)
        text += QStringLiteral("Замечаний нет\n");
    else
        text += QStringLiteral("Замечания (%1):\n").arg(remarks);
    print(report, text);
    // A remark a line, as they come: a large folder's remarks are never gathered into one text.
    // Answers quoted in them are shown with their control characters escaped.
    for (size_t i = 0; i < files.size(); ++i)
        for (const QString &remark : problemsOf[i])
            print(report, QStringLiteral("%1: %2\n").arg(files[i].shown, ShownName::ofText(remark)));
    // A report that cannot be written out is a failed output too.
    if (std::fflush(report) != 0 || std::ferror(report)) {
        const int reason = errno;
        if (report != stderr)
            print(stderr, QStringLiteral("не удалось вывести отчёт (%1)\n").arg(qt_error_string(reason)));
        return ExitCode::OutputFailed;
    }

    if (!outputProblems.isEmpty())
        return ExitCode::OutputFailed;
    return exported.size() == files.size() ? ExitCode::Success : ExitCode::Unreadable;
}

} // namespace Exporter
