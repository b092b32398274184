// libFuzzer target: arbitrary bytes as a record file, loaded into a real main window on the
// offscreen platform, saved, loaded and saved again. Aborts when LoadSaveCheck finds a property
// broken; the sanitizers abort on any memory or undefined-behaviour fault.

#include "app/Application.h"
#include "app/Unit1.h"
#include "fuzz/LoadSaveCheck.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QTemporaryDir *workFolder = nullptr;
// The application and the window are never destroyed: at exit, after the statics Qt made on the
// way had gone, their destructors would reach for them.
TForm1 *window = nullptr;
const LoadSaveCheck::WindowReuse *reuse = nullptr;
// A text box keeps some memory for every text it is given until it goes, so the window is made anew
// now and then.
constexpr int InputsPerWindow = 1000;
int inputs = 0;

// Creating a window costs far more than an input, so one window serves many inputs, set back
// between them as far as LoadSaveCheck::WindowReuse needs.
TForm1 &nextWindow()
{
    // No event loop runs here: the events the last input posted (updates, layout requests, objects
    // to delete) are delivered now, or they would pile up for the rest of the run.
    QCoreApplication::sendPostedEvents();
    if (++inputs % InputsPerWindow == 0) {
        delete window;
        window = new TForm1;
    }
    return *window;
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
    static QApplication *app = new QApplication(qtArgc, qtArgv);
    // The seed records hold dates in the Russian short format.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    Application::setUp(*app);
    // The record files live in memory where the system has a memory file system: each input writes
    // and reads three of them.
    static QTemporaryDir folder(workFolderTemplate());
    if (!folder.isValid()) {
        std::fprintf(stderr, "fuzz_load: no temporary folder\n");
        std::abort();
    }
    workFolder = &folder;
    window = new TForm1;
    static const LoadSaveCheck::WindowReuse fresh(*window);
    reuse = &fresh;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TForm1 &w = nextWindow();
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const LoadSaveCheck::Outcome outcome = reuse->run(w, bytes, workFolder->path());
    // A fault already known and reported stops nothing, so that the fuzzer goes on to others.
    if (!outcome.violation.isEmpty()) {
        std::fprintf(stderr, "fuzz_load: %s\n", qUtf8Printable(outcome.violation));
        std::abort();
    }
    return 0;
}
