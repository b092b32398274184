#pragma once

#include <QByteArray>
#include <QString>

class TForm1;

// What must hold whatever bytes a user loads: Load either completes or fails with one of the
// messages users know; a Save after it writes a whole record, or refuses one that would outgrow the
// record buffer; and a Load of that record followed by another Save writes the same bytes again.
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
// dialog, saves as "Сохранить" does after its dialog (to a second file), loads that and saves again.
Outcome run(TForm1 &window, const QByteArray &bytes, const QString &folder);

} // namespace LoadSaveCheck
