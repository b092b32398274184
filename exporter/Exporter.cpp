#include "exporter/Exporter.h"

#include "exporter/ApplicationRecord.h"
#include "exporter/CsvWriter.h"
#include "exporter/DuplicateFinder.h"
#include "exporter/ExportColumns.h"
#include "exporter/PdfPage.h"
#include "exporter/Progress.h"
#include "exporter/SourceFiles.h"
#include "record/Errors.h"
#include "record/LineText.h"
#include "record/RecordBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSemaphore>
#include <QSet>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <vector>

namespace {

void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toUtf8().constData(), stream);
}

// A page's file in the folder, named after the record's file and never one given out before.
class PageNames
{
public:
    explicit PageNames(const QString &folder)
        : m_folder(folder)
    { }
    QString next(const QString &recordPath)
    {
        const QString base = QFileInfo(recordPath).completeBaseName();
        QString name = base + QStringLiteral(".pdf");
        for (int n = 2; m_used.contains(name); ++n)
            name = QStringLiteral("%1-%2.pdf").arg(base).arg(n);
        m_used.insert(name);
        return m_folder.filePath(name);
    }

private:
    QDir m_folder;
    QSet<QString> m_used;
};

} // namespace

namespace Exporter {

bool csvToStandardOutput(const ExportOptions &options)
{
    return options.csv && (options.csvPath.isEmpty() || options.csvPath == QStringLiteral("-"));
}

int run(const ExportOptions &options, std::FILE *report)
{
    // The output comes first: a table that cannot be created makes reading pointless.
    std::unique_ptr<QIODevice> csvDevice;
    if (csvToStandardOutput(options)) {
        auto out = std::make_unique<QFile>();
        out->open(stdout, QIODevice::WriteOnly);
        csvDevice = std::move(out);
    } else if (options.csv) {
        auto file = std::make_unique<QSaveFile>(options.csvPath);
        if (!file->open(QIODevice::WriteOnly)) {
            print(stderr, Messages::cannotCreateFile(options.csvPath) + u'\n');
            return ExitCode::OutputFailed;
        }
        csvDevice = std::move(file);
    }
    const bool pages = !options.pdfFolder.isEmpty();
    if (pages && !QDir().mkpath(options.pdfFolder)) {
        print(stderr, Messages::cannotCreateFile(options.pdfFolder) + u'\n');
        return ExitCode::OutputFailed;
    }

    std::unique_ptr<CsvWriter> csv;
    if (csvDevice) {
        csv = std::make_unique<CsvWriter>(csvDevice.get(), options.separator);
        csv->writeByteOrderMark();
        csv->writeRow(ExportColumns::titles());
    }

    const QStringList files = SourceFiles::collect(options.inputs);
    // Each file's problems, merged in file order at the end: pages are drawn on other threads.
    std::vector<QStringList> problemsOf(size_t(files.size()));
    DuplicateFinder duplicates;
    PageNames pageNames(options.pdfFolder);
    qsizetype read = 0;
    qsizetype rows = 0;
    std::atomic<qsizetype> pagesWritten = 0;
    std::atomic<bool> pageFailed = false;

    // Drawing a page takes far longer than reading its record, so pages are drawn on all cores;
    // a few records wait their turn at most, whatever the number of files.
    QThreadPool painters;
    QSemaphore waiting(4 * painters.maxThreadCount());
    if (pages)
        PdfPage::prepareFonts();

    Progress progress(stderr, files.size());
    for (qsizetype i = 0; i < files.size(); ++i) {
        progress.advance(i);
        const QString &path = files.at(i);
        QStringList &problems = problemsOf[size_t(i)];
        QByteArray bytes;
        LineText lines;
        try {
            bytes = RecordBytes::read(path);
            RecordBytes::setContent(lines, bytes);
        } catch (const PlatformError &e) {
            problems.append(e.message());
            continue;
        }
        ++read;
        auto record = std::make_shared<const ApplicationRecord>(std::move(lines));
        problems.append(record->problems());
        const QString duplicate = duplicates.check(path, bytes, *record);
        if (!duplicate.isEmpty())
            problems.append(duplicate);
        if (csv) {
            csv->writeRow(ExportColumns::row(*record, path));
            if (csv->ok())
                ++rows;
        }
        if (pages) {
            waiting.acquire();
            painters.start([&, record, path, pdfPath = pageNames.next(path), i] {
                if (PdfPage::write(*record, path, pdfPath)) {
                    ++pagesWritten;
                } else {
                    problemsOf[size_t(i)].append(Messages::cannotCreateFile(pdfPath));
                    pageFailed = true;
                }
                waiting.release();
            });
        }
    }
    painters.waitForDone();
    progress.finish();

    QStringList problems;
    for (qsizetype i = 0; i < files.size(); ++i)
        for (const QString &text : problemsOf[size_t(i)])
            problems.append(QStringLiteral("%1: %2").arg(files.at(i), text));
    bool outputFailed = pageFailed;
    if (csv) {
        auto *file = qobject_cast<QSaveFile *>(csvDevice.get());
        // The flush comes first: QSaveFile::commit() takes no notice of a failure to write out its
        // buffer, and would put a cut table in place.
        const bool written
            = csv->ok() && static_cast<QFileDevice *>(csvDevice.get())->flush() && (!file || file->commit());
        if (!written) {
            const QString table = csvToStandardOutput(options) ? QStringLiteral("стандартный вывод") : options.csvPath;
            problems.append(QStringLiteral("%1: %2").arg(table, Messages::streamWriteError()));
            outputFailed = true;
            rows = 0;
        }
    }

    QString text = QStringLiteral("Найдено файлов: %1\nПрочитано файлов: %2\n").arg(files.size()).arg(read);
    if (csv)
        text += QStringLiteral("Записано строк: %1\n").arg(rows);
    if (pages)
        text += QStringLiteral("Записано страниц PDF: %1\n").arg(pagesWritten);
    if (problems.isEmpty())
        text += QStringLiteral("Замечаний нет\n");
    else
        text += QStringLiteral("Замечания (%1):\n%2\n").arg(problems.size()).arg(problems.join(u'\n'));
    print(report, text);
    std::fflush(report);

    if (outputFailed)
        return ExitCode::OutputFailed;
    return read == files.size() ? ExitCode::Success : ExitCode::Unreadable;
}

} // namespace Exporter
