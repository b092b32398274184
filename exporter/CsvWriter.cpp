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

QString CsvWriter::cell(const QString &text, QChar separator)
{
    const bool quote = text.contains(separator) || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r');
    if (!quote)
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

void CsvWriter::write(const QByteArray &bytes)
{
    if (m_ok && m_device->write(bytes) != bytes.size())
        m_ok = false;
}
