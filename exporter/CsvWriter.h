#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

class QIODevice;

// Rows of a table as CSV by RFC 4180: UTF-8, cells parted by the separator, a cell quoted when it
// holds the separator, a quotation mark or a line break (its quotation marks doubled), every row
// ended by CR LF. A cell that a spreadsheet would take for a formula (one beginning with "=", "+",
// "-", "@", a tab or a CR) gets an apostrophe before it, so that no spreadsheet runs it.
class CsvWriter
{
public:
    CsvWriter(QIODevice *device, QChar separator);

    // The UTF-8 byte-order mark, by which spreadsheets know the encoding.
    void writeByteOrderMark();
    void writeRow(const QStringList &cells);

    // False once a write has failed.
    bool ok() const { return m_ok; }

    static QString cell(const QString &text, QChar separator);
    // Whether a spreadsheet would read the text as a formula.
    static bool startsLikeFormula(const QString &text);

private:
    void write(const QByteArray &bytes);

    QIODevice *m_device;
    QChar m_separator;
    bool m_ok = true;
};
