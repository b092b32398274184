// Save and Load without their dialogs, each beside its floor (the same bytes written with
// QSaveFile alone, the same file read and decoded with QFile alone), Load beside a second floor
// (the window's controls set to the values Load gives them by plain setters, in one loop), and
// Save plus Load with 10, 1,000 and 10,000 lines of free text.

#include "app/Unit1.h"
#include "form/MemoBox.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace {

// One window for the whole run, shown as the user has it, and a folder for its records.
struct Bench
{
    std::unique_ptr<TForm1> form;
    QTemporaryDir dir;
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
};

Bench *bench = nullptr;

// n lines of free text, each short enough to be one displayed line of Memo1.
void setFreeText(int n)
{
    QStringList lines;
    lines.reserve(n);
    for (int k = 0; k < n; ++k)
        lines.append(QStringLiteral("Строка %1 о себе").arg(k));
    bench->form->Memo1->setPlainText(lines.join(u'\n'));
}

void save(const QString &path)
{
    bench->form->saveTo(path);
}

void load(const QString &path)
{
    bench->form->loadFrom(path);
}

// Times one command, then lets the event loop repaint the window untimed, as it does after a
// command, so that every run starts from a window on screen.
template<typename Command> void timeCommand(benchmark::State &state, Command command)
{
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        command();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        QCoreApplication::processEvents();
    }
}

void Save(benchmark::State &state)
{
    setFreeText(10);
    const QString path = bench->path("save.zay");
    timeCommand(state, [&] { save(path); });
}

void SaveFloor(benchmark::State &state)
{
    setFreeText(10);
    save(bench->path("save-floor-source.zay"));
    const QByteArray bytes = QStringEncoder("windows-1251")(bench->form->Me.content());
    const QString path = bench->path("save-floor.zay");
    timeCommand(state, [&] {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            state.SkipWithError("cannot write the file");
    });
}

void Load(benchmark::State &state)
{
    setFreeText(10);
    const QString path = bench->path("load.zay");
    save(path);
    timeCommand(state, [&] { load(path); });
}

void LoadFloor(benchmark::State &state)
{
    setFreeText(10);
    const QString path = bench->path("load-floor.zay");
    save(path);
    timeCommand(state, [&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot read the file");
        QString text = QStringDecoder("windows-1251")(file.readAll());
        benchmark::DoNotOptimize(text);
    });
}

// One plain Qt setter for every control of the window, with the value the control holds now: what
// setting the form costs without Load's reading, conversions and rules.
std::vector<std::function<void()>> plainSetters(QWidget &form)
{
    std::vector<std::function<void()>> setters;
    for (QWidget *w : form.findChildren<QWidget *>()) {
        if (auto *combo = qobject_cast<QComboBox *>(w)) {
            if (combo->isEditable())
                setters.push_back([combo, text = combo->currentText()] { combo->setEditText(text); });
            else
                setters.push_back([combo, text = combo->currentText()] { combo->setCurrentText(text); });
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            // The line edits inside combo boxes and the date field are set through those.
            if (!qobject_cast<QComboBox *>(edit->parentWidget())
                && !qobject_cast<QAbstractSpinBox *>(edit->parentWidget()))
                setters.push_back([edit, text = edit->text()] { edit->setText(text); });
        } else if (auto *radio = qobject_cast<QRadioButton *>(w)) {
            if (radio->isChecked())
                setters.push_back([radio] { radio->setChecked(true); });
        } else if (auto *box = qobject_cast<QAbstractButton *>(w); box && box->isCheckable()) {
            setters.push_back([box, on = box->isChecked()] { box->setChecked(on); });
        } else if (auto *list = qobject_cast<QListWidget *>(w)) {
            for (int i = 0; i < list->count(); ++i) {
                QListWidgetItem *item = list->item(i);
                setters.push_back([item, state = item->checkState()] { item->setCheckState(state); });
            }
        } else if (auto *date = qobject_cast<QDateEdit *>(w)) {
            setters.push_back([date, value = date->date()] { date->setDate(value); });
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(w)) {
            setters.push_back([memo, text = memo->toPlainText()] { memo->setPlainText(text); });
        }
    }
    return setters;
}

void LoadSetters(benchmark::State &state)
{
    setFreeText(10);
    const QString path = bench->path("load-setters.zay");
    save(path);
    load(path);
    const std::vector<std::function<void()>> setters = plainSetters(*bench->form);
    timeCommand(state, [&] {
        for (const auto &set : setters)
            set();
    });
    state.counters["setters"] = double(setters.size());
}

void SaveLoad(benchmark::State &state)
{
    setFreeText(int(state.range(0)));
    const QString path = bench->path("save-load.zay");
    timeCommand(state, [&] {
        save(path);
        load(path);
    });
    state.counters["lines"] = double(bench->form->Memo1->count());
}

} // namespace

int main(int argc, char *argv[])
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    Bench b;
    b.form = std::make_unique<TForm1>();
    b.form->show();
    QCoreApplication::processEvents();
    bench = &b;

    for (auto [name, function] : {std::pair {"Save", Save}, {"SaveFloor", SaveFloor}, {"Load", Load},
             {"LoadFloor", LoadFloor}, {"LoadSetters", LoadSetters}})
        benchmark::RegisterBenchmark(name, function)->UseManualTime()->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("SaveLoad", SaveLoad)
        ->Arg(10)
        ->Arg(1000)
        ->Arg(10000)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);

    int status = 0;
    try {
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception &e) {
        // A command that fails here fails on every record: the figures would mean nothing.
        qCritical("%s", e.what());
        status = 1;
    }
    benchmark::Shutdown();
    bench = nullptr;
    return status;
}
