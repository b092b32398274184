/*
 * Writes rows of cells to a device as UTF-8 text with a chosen separator. Each cell is guarded
 * against being read as a formula, then quoted if needed. The byte order mark has to be written
 * before the first row.
 */
#include "exporter/CsvWriter.h"

#include <QIODevice>

CsvWriter::CsvWriter(QIODevice *device, QChar separator)
    : m_device(device)
    , m_separator(separator)
{ }

void CsvWriter::writeByteOrderMark()
{
    write(QByteArrayLiteral("\xEF\xBB\xBF"));
}

void CsvWriter::writeRow(const QStringList &cells)
{
    QString line;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line.append(m_separator);
        line.append(cell(cells.at(i), m_separator));
    }
    line.append(QStringLiteral("\r\n"));
    write(line.toUtf8());
}

bool CsvWriter::startsLikeFormula(const QString &text)
{
    // An ordinary negative number matches too: "-5" is written as "'-5".
    return !text.isEmpty() && QStringView(u"=+-@\t\r").contains(text.front());
}

QString CsvWriter::cell(const QString &text, QChar separator)
{
    // A leading apostrophe makes a spreadsheet take the cell as text and hide the apostrophe.
    const QString guarded = startsLikeFormula(text) ? u'\'' + text : text;
    const bool quote
        = guarded.contains(separator) || guarded.contains(u'"') || guarded.contains(u'\n') || guarded.contains(u'\r');
    if (!quote)
        return guarded;
    QString quoted = guarded;
    // Inner quotes are doubled before the outer pair is added, so a"b becomes "a""b".
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

void CsvWriter::write(const QByteArray &bytes)
{
    // After one short or failed write m_ok stays false and later writes are skipped.
    if (m_ok && m_device->write(bytes) != bytes.size())
        m_ok = false;
}
