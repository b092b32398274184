#pragma once

#include <QMap>
#include <QString>

class TForm1;

// Every value that Save reads and Load sets, by control name: the edits' and combo boxes' texts,
// the boxes' ticks as 0 or 1, the groups' indexes, each list's ticks as a row of 0 and 1, the date in
// ISO form, and Memo1's displayed lines joined by line feeds.
using FormValues = QMap<QString, QString>;
FormValues formValues(const TForm1 &w);
