#pragma once

// The exporter's workbook read back by a reader of its own, openpyxl.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QtDebug>

namespace WorkbookReading {

// Every sheet as openpyxl reads it: its name, frozen cell, filter, the widths of its first columns,
// its left and top margins, and rows of [type, value], the type being openpyxl's ("s" text, "n"
// number, "d" date, "f" formula), dates as ISO text.
inline const char *DumpScript = R"(import json, sys, datetime
import openpyxl
book = openpyxl.load_workbook(sys.argv[1])
out = []
for sheet in book:
    rows = []
    for row in sheet.iter_rows():
        cells = []
        for c in row:
            v = c.value
            if isinstance(v, (datetime.datetime, datetime.date)):
                v = v.date().isoformat() if isinstance(v, datetime.datetime) else v.isoformat()
            cells.append([c.data_type if v is not None else "", v])
        rows.append(cells)
    widths = [sheet.column_dimensions[c].width for c in "ABC"]
    margins = [sheet.page_margins.left, sheet.page_margins.top]
    out.append({"name": sheet.title, "freeze": sheet.freeze_panes, "filter": sheet.auto_filter.ref,
                "widths": widths, "margins": margins, "rows": rows})
json.dump(out, sys.stdout)
)";

struct Sheet
{
    QString name;
    QString freeze;
    QString filter;
    QJsonArray widths;
    QJsonArray margins;
    QJsonArray rows;

    QString header(int column) const { return rows.at(0).toArray().at(column).toArray().at(1).toString(); }
    int column(const QString &title) const
    {
        for (int c = 0; c < rows.at(0).toArray().size(); ++c)
            if (header(c) == title)
                return c;
        return -1;
    }
    // The cell as "type:value", "" when empty.
    QString cell(int row, const QString &title) const
    {
        const QJsonArray c = rows.at(row).toArray().at(column(title)).toArray();
        if (c.at(0).toString().isEmpty())
            return {};
        return c.at(0).toString() + u':' + c.at(1).toVariant().toString();
    }
    // The texts of a column below the header, in order.
    QStringList values(int column) const
    {
        QStringList texts;
        for (int r = 1; r < rows.size(); ++r)
            texts.append(rows.at(r).toArray().at(column).toArray().at(1).toVariant().toString());
        return texts;
    }
    // The first row whose first column holds the text, -1 when none does.
    int rowOf(const QString &first) const
    {
        for (int r = 0; r < rows.size(); ++r)
            if (rows.at(r).toArray().at(0).toArray().at(1).toString() == first)
                return r;
        return -1;
    }
};

inline QList<Sheet> readWorkbook(const QString &python, const QString &path)
{
    QProcess process;
    process.start(python, {QStringLiteral("-c"), QString::fromUtf8(DumpScript), path});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning() << process.readAllStandardError();
        return {};
    }
    QList<Sheet> sheets;
    for (const QJsonValue &v : QJsonDocument::fromJson(process.readAllStandardOutput()).array()) {
        const QJsonObject o = v.toObject();
        sheets.append({o[u"name"].toString(), o[u"freeze"].toString(), o[u"filter"].toString(), o[u"widths"].toArray(),
            o[u"margins"].toArray(), o[u"rows"].toArray()});
    }
    return sheets;
}

// The sheet of the name, an empty one when there is none.
inline Sheet named(const QList<Sheet> &sheets, const QString &name)
{
    for (const Sheet &s : sheets)
        if (s.name == name)
            return s;
    return {};
}

} // namespace WorkbookReading
