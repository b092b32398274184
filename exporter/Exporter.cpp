#include "exporter/Exporter.h"

#include "exporter/ApplicationRecord.h"
#include "exporter/CsvWriter.h"
#include "exporter/DuplicateFinder.h"
#include "exporter/ExportColumns.h"
#include "exporter/ExportedRecord.h"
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
#include <memory>
#include <vector>

namespace {

void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toUtf8().constData(), stream);
}

QString shown(const QString &path)
{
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

QString cannotWrite(const QString &path)
{
    return QStringLiteral("%1: не удалось записать файл целиком; прежний файл, если он был, не изменён")
        .arg(shown(path));
}

// A record that was read, with what the run found about it.
struct Read
{
    size_t source;
    std::unique_ptr<const ApplicationRecord> record;
    QByteArray bytes;
    qint64 modifiedMs;
    QStringList problems;
    DuplicateFinder::Finding duplicate;
};

// The table, written in a file that replaces the earlier one only when complete, or to standard
// output.
class Table
{
public:
    bool open(const ExportOptions &options)
    {
        m_toStandardOutput = Exporter::csvToStandardOutput(options);
        QIODevice *device = nullptr;
        if (m_toStandardOutput) {
            m_output.open(stdout, QIODevice::WriteOnly);
            device = &m_output;
        } else {
            m_path = options.csvPath;
            m_file = std::make_unique<WholeFile::Replacement>(m_path);
            if (m_file->open() != WholeFile::Result::Written)
                return false;
            device = m_file->device();
        }
        m_writer = std::make_unique<CsvWriter>(device, options.separator);
        m_writer->writeByteOrderMark();
        m_writer->writeRow(ExportColumns::titles());
        return true;
    }
    void write(const QStringList &row) { m_writer->writeRow(row); }
    // Whether every row was written.
    bool complete() const { return m_writer->ok(); }
    // A table file replaces an earlier one only once written out whole.
    bool commit()
    {
        if (m_file)
            return m_file->commit() == WholeFile::Result::Written;
        return m_output.flush();
    }
    QString name() const { return m_toStandardOutput ? QStringLiteral("стандартный вывод") : shown(m_path); }

private:
    bool m_toStandardOutput = false;
    QString m_path;
    QFile m_output;
    std::unique_ptr<WholeFile::Replacement> m_file;
    std::unique_ptr<CsvWriter> m_writer;
};

} // namespace

namespace Exporter {

bool csvToStandardOutput(const ExportOptions &options)
{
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
    // Nor replace what is no file: a device, a FIFO, a folder, a loop of links.
    bool refused = false;
    for (const QString &output : std::as_const(outputs)) {
        if (!output.isEmpty() && WholeFile::check(output) == WholeFile::Result::NotAFile) {
            print(stderr, QStringLiteral("%1: это не обычный файл; он не заменяется\n").arg(shown(output)));
            refused = true;
        }
    }
    if (refused)
        return ExitCode::OutputFailed;

    // The outputs come first: a table that cannot be created makes reading pointless.
    Table table;
    if (options.csv && !table.open(options)) {
        print(stderr, QStringLiteral("%1: не удаётся создать файл\n").arg(shown(options.csvPath)));
        return ExitCode::OutputFailed;
    }
    const bool pages = !options.pdfFolder.isEmpty();
    if (pages && !QDir().mkpath(options.pdfFolder)) {
        print(stderr, QStringLiteral("%1: не удаётся создать папку\n").arg(shown(options.pdfFolder)));
        return ExitCode::OutputFailed;
    }

    std::vector<QStringList> problemsOf(files.size());
    std::vector<Read> records;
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
        auto record = std::make_unique<const ApplicationRecord>(std::move(text.lines));
        QStringList problems;
        if (!text.remark.isEmpty())
            problems.append(text.remark);
        problems.append(RecordChecks::of(*record, options.year));
        records.push_back(
            {i, std::move(record), std::move(content.bytes), content.modifiedMs, std::move(problems), {}});
    }

    std::vector<DuplicateFinder::Copy> copies;
    copies.reserve(records.size());
    for (const Read &r : records)
        copies.push_back({files[r.source].shown, r.bytes, r.record.get(), r.modifiedMs});
    const std::vector<DuplicateFinder::Finding> findings = DuplicateFinder::find(copies);
    copies.clear();
    std::vector<ExportedRecord> exported;
    exported.reserve(records.size());
    for (size_t k = 0; k < records.size(); ++k) {
        Read &r = records[k];
        r.bytes.clear();
        r.duplicate = findings[k];
        r.problems.append(r.duplicate.problems);
        problemsOf[r.source].append(r.problems);
        exported.push_back({r.record.get(), files[r.source].shown, r.duplicate.mark, r.duplicate.superseded, r.problems,
            r.duplicate.number, r.modifiedMs});
    }

    QStringList outputProblems;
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
    bool tableComplete = false;
    if (options.csv) {
        for (size_t k = 0; k < exported.size(); ++k) {
            if (k % 256 == 255 && !goOn(stepsDone))
                return cancelledRun(0);
            const ExportedRecord &e = exported[k];
            table.write(ExportColumns::row(*e.record, e.shown, e.duplicate, e.problems));
        }
        tableComplete = table.complete();
    }

    if (!goOn(++stepsDone))
        return cancelledRun(0);
    const std::function<bool()> goOnWriting = [&] { return goOn(stepsDone); };
    bool workbookWritten = false;
    WholeFile::Replacement workbook(options.xlsxPath);
    if (!options.xlsxPath.isEmpty()) {
        workbookWritten = Workbook::write(options.xlsxPath, exported, options.year, goOnWriting, &workbook);
        if (cancelled)
            return cancelledRun(0);
    }

    std::atomic<qsizetype> pagesWritten = 0;
    std::vector<QString> pageFailures(exported.size());
    if (drawsPages(options))
        PdfPage::prepareFonts();
    if (pages) {
        // Drawing a page takes far longer than reading its record, so pages are drawn on all
        // cores, in groups of records drawn as one document: the fonts are embedded once a group,
        // which takes as long as drawing twenty pages. So a group a core, of 64 records at least:
        // a few hundred records take a fraction of a second on fewer cores.
        PageFolder folder(options.pdfFolder);
        QThreadPool painters;
        const size_t cores = size_t(std::max(1, painters.maxThreadCount()));
        const size_t perGroup = std::clamp<size_t>((exported.size() + cores - 1) / cores, 64, 256);
        for (size_t first = 0; first < exported.size(); first += perGroup) {
            std::vector<PdfPage::PageFile> group;
            for (size_t k = first; k < std::min(first + perGroup, exported.size()); ++k)
                group.push_back({{exported[k].record, exported[k].shown, pageRemarks(exported[k])},
                    folder.pagePath(files[records[k].source].path)});
            painters.start([&, first, group = std::move(group)] {
                if (!goOn(stepsDone))
                    return;
                const std::vector<bool> written = PdfPage::writeEach(group);
                stepsDone += qsizetype(group.size());
                for (size_t i = 0; i < group.size(); ++i) {
                    if (written[i])
                        ++pagesWritten;
                    else
                        pageFailures[first + i] = cannotWrite(group[i].pdfPath);
                }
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
            const QString nameA = a->record->fullName(), nameB = b->record->fullName();
            if (nameA.isEmpty() || nameB.isEmpty())
                return !nameA.isEmpty() && nameB.isEmpty();
            return collator.compare(nameA, nameB) < 0;
        });
        std::vector<PdfPage::BookEntry> book;
        for (const ExportedRecord *e : order)
            book.push_back({e->record, e->shown, pageRemarks(*e)});
        bookPages = PdfPage::writeBook(book, options.pdfBook, goOnWriting, &bookFile);
        if (cancelled)
            return cancelledRun(pagesWritten);
    }

    // Every output written: each replaces its earlier file now.
    if (options.csv) {
        if (tableComplete && table.commit()) {
            rows = qsizetype(exported.size());
        } else {
            outputProblems.append(
                QStringLiteral("%1: не удалось записать таблицу целиком; прежний файл, если он был, не изменён")
                    .arg(table.name()));
        }
    }
    if (!options.xlsxPath.isEmpty()) {
        workbookWritten = workbookWritten && workbook.commit() == WholeFile::Result::Written;
        if (!workbookWritten)
            outputProblems.append(cannotWrite(options.xlsxPath));
    }
    if (!options.pdfBook.isEmpty() && bookPages >= 0 && bookFile.commit() != WholeFile::Result::Written)
        bookPages = -1;
    if (bookPages < 0)
        outputProblems.append(cannotWrite(options.pdfBook));
    progress.finish();

    QStringList problems;
    for (size_t i = 0; i < files.size(); ++i)
        for (const QString &text : problemsOf[i])
            problems.append(QStringLiteral("%1: %2").arg(files[i].shown, text));
    problems.append(outputProblems);

    QString text = QStringLiteral("Найдено файлов: %1\nПрочитано файлов: %2\n").arg(files.size()).arg(records.size());
    if (options.csv)
        text += QStringLiteral("Записано строк: %1\n").arg(rows);
    if (pages)
        text += QStringLiteral("Записано страниц PDF: %1\n").arg(pagesWritten);
    if (bookPages >= 0 && !options.pdfBook.isEmpty())
        text += QStringLiteral("Записана книга PDF: %1 (страниц: %2)\n").arg(shown(options.pdfBook)).arg(bookPages);
    if (workbookWritten)
        text += QStringLiteral("Записана рабочая книга: %1\n").arg(shown(options.xlsxPath));
    if (problems.isEmpty())
        text += QStringLiteral("Замечаний нет\n");
    else
        text += QStringLiteral("Замечания (%1):\n%2\n").arg(problems.size()).arg(problems.join(u'\n'));
    print(report, text);
    std::fflush(report);

    if (!outputProblems.isEmpty())
        return ExitCode::OutputFailed;
    return records.size() == files.size() ? ExitCode::Success : ExitCode::Unreadable;
}

} // namespace Exporter
