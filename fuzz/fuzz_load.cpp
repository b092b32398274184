// libFuzzer target: arbitrary bytes as a record file, loaded into a real main window on the
// offscreen platform, saved, loaded and saved again. Aborts when LoadSaveCheck finds a property
// broken; the sanitizers abort on any memory or undefined-behaviour fault.

#include "app/Application.h"
#include "app/Unit1.h"
#include "form/MemoBox.h"
#include "fuzz/LoadSaveCheck.h"
#include "record/RecordCodec.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

QTemporaryDir *workFolder = nullptr;
std::unique_ptr<TForm1> *window = nullptr;
// The record a fresh window saves, which puts every control back where a fresh window has it.
QString freshRecord;
// A text box keeps some memory for every text it is given until it goes, so the window is made anew
// now and then.
constexpr int InputsPerWindow = 1000;
int inputs = 0;

// Creating a window costs far more than an input, so one window serves many inputs and is set back
// to the same state before each: the fresh window's record loaded, the free-text box as it starts.
TForm1 &freshWindow()
{
    // No event loop runs here: the events the last input posted (updates, layout requests, objects
    // to delete) are delivered now, or they would pile up for the rest of the run.
    QCoreApplication::sendPostedEvents();
    if (++inputs % InputsPerWindow == 0)
        *window = std::make_unique<TForm1>();
    TForm1 &w = **window;
    w.Memo1->setPlainText(MemoBox::initialText());
    w.Me.setContent(freshRecord);
    w.apply(RecordCodec::read(w.Me));
    return w;
}

QString workFolderTemplate()
{
    for (const QString &memory : {qEnvironmentVariable("XDG_RUNTIME_DIR"), QStringLiteral("/dev/shm")}) {
        const QFileInfo info(memory);
        if (!memory.isEmpty() && info.isDir() && info.isWritable())
            return memory + QStringLiteral("/fuzz_load-XXXXXX");
    }
    return QDir::temp().filePath(QStringLiteral("fuzz_load-XXXXXX"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    // Qt takes the options it knows out of its arguments, so it gets a copy of the program name
    // only and libFuzzer keeps its own.
    static int qtArgc = 1;
    static char *qtArgv[] = {*argc > 0 ? (*argv)[0] : nullptr, nullptr};
    static QApplication app(qtArgc, qtArgv);
    // The seed records hold dates in the Russian short format.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    Application::setUp(app);
    // The record files live in memory where the system has a memory file system: each input writes
    // and reads three of them.
    static QTemporaryDir folder(workFolderTemplate());
    if (!folder.isValid()) {
        std::fprintf(stderr, "fuzz_load: no temporary folder\n");
        std::abort();
    }
    workFolder = &folder;
    // Made after the application object, so that it goes before it at exit.
    static auto form = std::make_unique<TForm1>();
    window = &form;
    RecordCodec::write(form->answers(), form->Me);
    freshRecord = form->Me.content();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TForm1 &w = freshWindow();
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const LoadSaveCheck::Outcome outcome = LoadSaveCheck::run(w, bytes, workFolder->path());
    // A fault already known and reported stops nothing, so that the fuzzer goes on to others.
    if (!outcome.violation.isEmpty()) {
        std::fprintf(stderr, "fuzz_load: %s\n", qUtf8Printable(outcome.violation));
        std::abort();
    }
    return 0;
}
