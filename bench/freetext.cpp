// Load of a record whose free text is millions of lines, beside its floor: Qt's plain-text box of
// Memo1's size, font and wrapping, shown, given the same free text by one setPlainText. Prints the
// time of the command up to the repainted window and the memory it took; tools/bench runs both
// sides in turn and takes the peak memory of each process as well.
//
//   bench_freetext load RECORD    the program's window, on the page with Memo1, loads RECORD
//   bench_freetext floor RECORD   the plain-text box takes RECORD's free text (its lines from 254)

#include "app/Unit1.h"
#include "form/MemoBox.h"
#include "form/WindowFont.h"
#include "record/Errors.h"
#include "record/RecordLayout.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QTabWidget>

#include <cstdio>
#include <memory>

namespace {

// A field of /proc/self/status in KiB: VmRSS now, VmHWM the peak so far.
long statusKib(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// The free text of a record as Load gives it to Memo1: its lines from 254 on, parted by line
// feeds, each line ended by one as the box holds them. The record's line 253 is taken to count
// them all, as in the crafted record.
QString freeText(const QString &record)
{
    QFile file(record);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    qsizetype start = 0;
    for (int line = 0; line < RecordLayout::FreeTextFirst && start >= 0; ++line)
        start = bytes.indexOf('\n', start) + 1;
    QString text = QStringDecoder("windows-1251")(QByteArrayView(bytes).sliced(qMax<qsizetype>(start, 0)));
    text.remove(u'\r');
    return text;
}

// Shows every page up to the one that holds `widget`.
void showPageOf(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
            tabs && tabs->indexOf(w) >= 0)
            tabs->setCurrentWidget(w);
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3 || (args.at(1) != u"load" && args.at(1) != u"floor")) {
        std::fprintf(stderr, "usage: bench_freetext load|floor RECORD\n");
        return 2;
    }
    const bool floor = args.at(1) == u"floor";
    const QString record = args.at(2);

    std::unique_ptr<TForm1> form;
    std::unique_ptr<QPlainTextEdit> box;
    QString text;
    if (floor) {
        box = std::make_unique<QPlainTextEdit>();
        box->setFont(windowFont());
        box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setPlainText(MemoBox::initialText());
        box->resize(217, 273);
        box->show();
        text = freeText(record);
    } else {
        form = std::make_unique<TForm1>();
        showPageOf(form->Memo1);
        form->show();
    }
    settle();

    const long before = statusKib("VmRSS");
    QElapsedTimer clock;
    clock.start();
    int status = 0;
    if (floor) {
        box->setPlainText(text);
    } else {
        try {
            form->loadFrom(record);
        } catch (const PlatformError &e) {
            std::fprintf(stderr, "bench_freetext: %s\n", e.what());
            status = 1;
        }
    }
    settle();
    const double seconds = double(clock.nsecsElapsed()) * 1e-9;
    const long peak = statusKib("VmHWM");
    const int lines = floor ? box->document()->blockCount() : form->Memo1->document()->blockCount();
    // Seconds with a decimal point whatever the locale: tools/bench reads them.
    std::printf("%s %s s, %ld KiB before, %ld KiB peak, %ld KiB taken, %d paragraphs\n", floor ? "floor" : "load",
        QByteArray::number(seconds, 'f', 3).constData(), before, peak, peak - before, lines);
    std::fflush(nullptr);
    // The window and the box are left to the system: tearing down millions of paragraphs is not
    // the command.
    std::_Exit(status);
}
