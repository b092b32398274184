#include "fuzz/LoadSaveCheck.h"

#include "app/Unit1.h"
#include "form/MemoBox.h"
#include "record/Errors.h"
#include "record/RecordFile.h"
#include "record/RecordLayout.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <iterator>

namespace LoadSaveCheck {

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The messages a failed Load of a readable file may show, filled in from the lines it read.
bool isKnownLoadMessage(const QString &message, const LineText &me)
{
    using namespace RecordLayout;
    const QString known[] = {
        Messages::textExceedsCapacity(),
        Messages::notAValidDate(me.line(BirthDate)),
        Messages::dateNeedsCheckbox(),
        Messages::failedToSetCalendarDate(),
        Messages::notAValidInteger(me.line(StatusIndex)),
        Messages::notAValidInteger(me.line(GenreIndex)),
        Messages::notAValidInteger(me.line(FreeTextCount)),
    };
    return std::find(std::begin(known), std::end(known), message) != std::end(known);
}

// What a Save of the window writes, without its file: the answers into the record buffer, then
// the buffer's bytes, or Save's error.
QByteArray savedBytes(TForm1 &window)
{
    window.storeAnswers();
    return RecordFile::bytes(window.Me);
}

QString firstDifference(const QByteArray &a, const QByteArray &b)
{
    const QList<QByteArray> la = a.split('\n');
    const QList<QByteArray> lb = b.split('\n');
    for (qsizetype i = 0; i < qMin(la.size(), lb.size()); ++i)
        if (la.at(i) != lb.at(i))
            return QStringLiteral("line %1 differs").arg(i);
    return QStringLiteral("%1 lines against %2").arg(la.size()).arg(lb.size());
}

} // namespace

Outcome run(TForm1 &window, const QByteArray &bytes, const QString &folder, const std::function<void()> &reset)
{
    Outcome outcome;
    const QDir dir(folder);
    const QString input = dir.filePath(QStringLiteral("input.zay"));
    const QString first = dir.filePath(QStringLiteral("first.zay"));
    const QString second = dir.filePath(QStringLiteral("second.zay"));
    if (!writeAll(input, bytes)) {
        outcome.violation = QStringLiteral("cannot write the input file ") + input;
        return outcome;
    }

    try {
        try {
            window.loadFrom(input);
        } catch (const PlatformError &) {
            if (!reset)
                throw;
            reset();
            window.loadFrom(input);
        }
    } catch (const PlatformError &e) {
        outcome.loadError = e.message();
        if (!isKnownLoadMessage(e.message(), window.Me)) {
            outcome.violation = QStringLiteral("Load failed with an unknown message: ") + e.message();
            return outcome;
        }
    }

    try {
        window.saveTo(first);
    } catch (const PlatformError &e) {
        // A record that fills the buffer leaves no room for what Save writes, or for what a Save
        // after its Load would write: it is refused, as it would not load or save again.
        if (e.message() != Messages::textExceedsCapacity())
            outcome.violation = QStringLiteral("Save failed: ") + e.message();
        return outcome;
    }

    try {
        outcome.saved = readAll(first);
        // Save writes its buffer in the code page and nothing more, so a later Save is checked on
        // the buffer alone, without a file of its own.
        if (RecordFile::bytes(window.Me) != outcome.saved) {
            outcome.violation = QStringLiteral("Save wrote other bytes than its record buffer holds");
            return outcome;
        }
        const qsizetype lines = outcome.saved.count("\r\n") + 1;
        if (lines < RecordLayout::TemplateSize) {
            outcome.violation = QStringLiteral("Save wrote %1 lines").arg(lines);
            return outcome;
        }
        window.loadFrom(first);
        const QByteArray again = savedBytes(window);
        // A Load that failed part-way left some controls as they were while the buffer holds the
        // file's lines, and a Save keeps the lines whose condition fails (18, 27, 29, 30, 75), so
        // form and record agree only from the Load of the first saved record on.
        if (outcome.loadError.isEmpty() && again != outcome.saved) {
            outcome.violation = QStringLiteral("a Save after loading a saved record wrote other bytes: ")
                + firstDifference(outcome.saved, again);
            return outcome;
        }
        // Save, Load and Save is a fixed point: the same bytes after every further Load.
        if (!writeAll(second, again)) {
            outcome.violation = QStringLiteral("cannot write the file ") + second;
            return outcome;
        }
        window.loadFrom(second);
        const QByteArray after = savedBytes(window);
        if (after != again)
            outcome.violation
                = QStringLiteral("a Save after a further Load wrote other bytes: ") + firstDifference(again, after);
    } catch (const PlatformError &e) {
        outcome.violation = QStringLiteral("Save or Load of a saved record failed: ") + e.message();
    }
    return outcome;
}

WindowReuse::WindowReuse(TForm1 &fresh)
{
    RecordCodec::write(fresh.answers(), fresh.Me);
    m_record = fresh.Me.content();
    m_reading = RecordCodec::read(fresh.Me);
    m_reading.answers.freeText.clear();
}

void WindowReuse::reset(TForm1 &window) const
{
    window.Memo1->restoreInitialText();
    window.Me.setContent(m_record);
    window.apply(m_reading);
}

Outcome WindowReuse::run(TForm1 &window, const QByteArray &bytes, const QString &folder) const
{
    // Load keeps the box's lines beyond those the record holds.
    window.Memo1->restoreInitialText();
    return LoadSaveCheck::run(window, bytes, folder, [&] { reset(window); });
}

} // namespace LoadSaveCheck
