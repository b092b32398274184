// Save and Load without their dialogs, each beside its floor (the same bytes written with
// QSaveFile alone, the same file read and decoded with QFile alone), Load beside a second floor
// (the window's controls set to the values Load gives them by plain setters, in one loop), and
// Save plus Load with 10, 1,000 and 10,000 lines of free text.
//
// Load and its floors take two records in turn, so that every Load changes every control, as
// loading another participant's record does; a record loaded over itself, where Qt's setters
// find nothing to change, is timed beside them.

#include "app/Unit1.h"
#include "form/CheckListBox.h"
#include "form/DatePicker.h"
#include "form/MemoBox.h"
#include "form/RadioGroup.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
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
    QString first, second;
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

// Another participant's record: every text, choice, tick and line differs from the form's first
// state with setFreeText(), and some free-text lines fill the box's width.
void fillOtherRecord()
{
    TForm1 &f = *bench->form;
    const QList<QLineEdit *> edits {f.Edit1, f.Edit2, f.Edit3, f.Edit4, f.Edit5, f.Edit6, f.Edit7, f.Edit8, f.Edit9,
        f.Edit10, f.Edit11, f.Edit12, f.Edit13, f.Edit14, f.Edit15, f.Edit16, f.Edit17, f.Edit18, f.Edit19, f.Edit20,
        f.Edit21, f.Edit22, f.Edit23};
    for (int i = 0; i < edits.size(); ++i)
        edits.at(i)->setText(QStringLiteral("Ответ %1 участника").arg(i + 1));
    for (QComboBox *combo : {f.ComboBox1, f.ComboBox2, f.ComboBox3, f.ComboBox4, f.ComboBox5, f.ComboBox6})
        combo->setCurrentIndex(combo->count() - 1);
    f.RadioGroup1->setItemIndex(1);
    f.RadioGroup2->setItemIndex(2);
    f.RadioGroup3->setItemIndex(1);
    f.DateTimePicker1->setPickerDate(QDate(1980, 3, 15));
    for (QCheckBox *box : {f.CheckBox1, f.CheckBox2, f.CheckBox3, f.CheckBox4, f.CheckBox5})
        box->setChecked(!box->isChecked());
    for (CheckListBox *list : f.findChildren<CheckListBox *>())
        for (int i = 0; i < list->count(); i += 3)
            list->setChecked(i, !list->checked(i));
    QStringList lines;
    for (int k = 0; k < 10; ++k)
        lines.append(k % 2 ? QStringLiteral("Занимаюсь психологией труда %1").arg(k)
                           : QStringLiteral("Интересы: горы, книги, шахматы и %1").arg(k));
    f.Memo1->setPlainText(lines.join(u'\n'));
}

// Two records for Load in turn, saved once at the start: the form as it starts with 10 lines of
// free text, and another participant's.
void saveTwoRecords()
{
    bench->first = bench->path("first.zay");
    bench->second = bench->path("second.zay");
    setFreeText(10);
    bench->form->saveTo(bench->first);
    fillOtherRecord();
    bench->form->saveTo(bench->second);
    bench->form->loadFrom(bench->first);
}

// The two records' files in turn.
struct InTurn
{
    bool odd = false;
    const QString &next()
    {
        odd = !odd;
        return odd ? bench->first : bench->second;
    }
};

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
    InTurn files;
    timeCommand(state, [&] { load(files.next()); });
}

void LoadFloor(benchmark::State &state)
{
    InTurn files;
    timeCommand(state, [&] {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot read the file");
        QString text = QStringDecoder("windows-1251")(file.readAll());
        benchmark::DoNotOptimize(text);
    });
}

// The record the form already shows, loaded again: Qt's setters find little to change.
void Reload(benchmark::State &state)
{
    load(bench->first);
    timeCommand(state, [&] { load(bench->first); });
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

// The setters of the values each of the two records gives the controls, in turn.
void LoadSetters(benchmark::State &state)
{
    load(bench->first);
    const std::vector<std::function<void()>> first = plainSetters(*bench->form);
    load(bench->second);
    const std::vector<std::function<void()>> second = plainSetters(*bench->form);
    bool odd = false;
    timeCommand(state, [&] {
        odd = !odd;
        for (const auto &set : odd ? first : second)
            set();
    });
    state.counters["setters"] = double(first.size());
}

void ReloadSetters(benchmark::State &state)
{
    load(bench->first);
    const std::vector<std::function<void()>> setters = plainSetters(*bench->form);
    timeCommand(state, [&] {
        for (const auto &set : setters)
            set();
    });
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
    saveTwoRecords();

    for (auto [name, function] :
        {std::pair {"Save", Save}, {"SaveFloor", SaveFloor}, {"Load", Load}, {"LoadFloor", LoadFloor},
            {"LoadSetters", LoadSetters}, {"Reload", Reload}, {"ReloadSetters", ReloadSetters}})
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
