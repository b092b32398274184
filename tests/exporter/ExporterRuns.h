#pragma once

// Running zayavka-export as organisers run it, and the records its tests feed it.
#include "record/Cp1251.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <initializer_list>
#include <utility>

namespace ExporterRuns {

inline const QString Exe = QStringLiteral(ZAYAVKA_EXPORT_EXE);
inline const QString Data = QStringLiteral(ZAYAVKA_EXPORT_DATA);

struct Run
{
    int exitCode = -1; // -1: it did not end, or crashed
    QByteArray out;
    QByteArray err;
};

// Runs the exporter in the folder, as a user would from a shell there.
inline Run exporter(const QStringList &arguments, const QString &folder = Data,
    const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessEnvironment(environment);
    process.start(Exe, arguments);
    Run run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

inline QString utf8(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes);
}

inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QString golden(const QString &name)
{
    return Data + QStringLiteral("/golden/") + name;
}

// The lines of a Windows-1251 record, and back.
inline QStringList recordLines(const QString &path)
{
    return Cp1251::decode(fileBytes(path)).split(QStringLiteral("\r\n"));
}

inline QByteArray recordBytes(const QStringList &lines)
{
    return Cp1251::encode(lines.join(QStringLiteral("\r\n")));
}

using Changes = std::initializer_list<std::pair<int, QString>>;

// The full golden application with some lines changed, written to the path.
inline bool writeVariant(const QString &path, Changes changes)
{
    QStringList lines = recordLines(golden(QStringLiteral("a-full.zay")));
    for (const auto &[line, text] : changes)
        lines[line] = text;
    return writeBytes(path, recordBytes(lines));
}

// A Python 3 that can import the module: Debian's own first, as its packages install there.
inline QString pythonWith(const QString &module)
{
    QStringList candidates = {QStringLiteral("/usr/bin/python3")};
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (!onPath.isEmpty())
        candidates.append(onPath);
    for (const QString &python : candidates) {
        QProcess probe;
        probe.start(python, {QStringLiteral("-c"), QStringLiteral("import ") + module});
        if (probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
            return python;
    }
    return {};
}

// The text of a PDF's pages (all of them, or from `first` to `last`), by pdftotext; "" without it.
inline QString pdfText(const QString &pdf, int first = 0, int last = 0)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return {};
    QStringList arguments;
    if (first > 0)
        arguments << QStringLiteral("-f") << QString::number(first) << QStringLiteral("-l") << QString::number(last);
    QProcess process;
    process.start(pdftotext, arguments << pdf << QStringLiteral("-"));
    process.waitForFinished(60000);
    return utf8(process.readAllStandardOutput());
}

} // namespace ExporterRuns
