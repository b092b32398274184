#pragma once

#include "record/RecordCodec.h"

#include <QByteArray>
#include <QString>

#include <functional>

class TForm1;

// What must hold whatever bytes a user loads: Load either completes or fails with one of the
// messages users know; a Save after it writes a whole record, or refuses one that would outgrow the
// record buffer, then or once loaded and saved again; a Load of that record followed by another
// Save writes the same bytes again (after a Load that failed part-way, the Save after that), and so
// does every further Load and Save.
namespace LoadSaveCheck {

struct Outcome
{
    // The message of the first Load when it failed; empty when it completed.
    QString loadError;
    // The record the first Save wrote.
    QByteArray saved;
    // The property that did not hold, with what was seen; empty when all held.
    QString violation;
};

// Writes the bytes to a file in `folder`, loads it into the window as "Загрузить" does after its
// dialog, saves as "Сохранить" does after its dialog (to a second file), loads that and saves again,
// then loads what that Save wrote and saves once more. The first Save's file must hold its record
// buffer in the code page; the later Saves are made into the buffer alone and compared in the code
// page, since their files would hold just that.
//
// Without `reset` the window is a fresh one. With it, the window may still show an earlier
// record, its free-text box only as a fresh window has it: a Load that completes sets every
// other answer, so it leaves what it would leave in a fresh window, and only when the Load fails
// part-way is the window reset and the record loaded again, as into a fresh window.
Outcome run(TForm1 &window, const QByteArray &bytes, const QString &folder, const std::function<void()> &reset = {});

// One window for input after input, as `run` with a reset needs it: its free-text box set back
// before each input, and every control set back as after loading a fresh window's record when a
// Load fails part-way.
class WindowReuse
{
public:
    // Takes what a fresh window saves; `fresh` must be a fresh window.
    explicit WindowReuse(TForm1 &fresh);

    // Loads, saves and checks the bytes in `window`, which may show an earlier record.
    Outcome run(TForm1 &window, const QByteArray &bytes, const QString &folder) const;
    // Every control as after loading the fresh window's record, the free-text box as it starts.
    void reset(TForm1 &window) const;

private:
    QString m_record;
    // The fresh record as Load reads it, less its free text: the box's own text is the same.
    RecordCodec::Reading m_reading;
};

} // namespace LoadSaveCheck
