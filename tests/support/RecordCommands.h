#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class TForm1;

// Runs Save and Load through the menu, answering their dialogs. Each returns the texts of the
// error boxes the command showed.
QStringList saveTo(TForm1 &window, const QString &path);
// Save with the dialog cancelled: the buffer is written, no file.
QStringList saveToBuffer(TForm1 &window);
QStringList loadFrom(TForm1 &window, const QString &path);

QByteArray fileBytes(const QString &path);
void writeFileBytes(const QString &path, const QByteArray &bytes);
// The bytes of a record whose lines are these, joined by CR LF, in Windows-1251.
QByteArray recordBytes(const QStringList &lines);
// A data row of column "bytes" for every record the suite keeps (tests/data and below), named by
// its path there.
void addKeptRecordRows();
