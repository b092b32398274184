#pragma once

#include "record/Cp1251.h"
#include "support/TestPaths.h"

#include <QByteArray>
#include <QFile>
#include <QLatin1Char>
#include <QString>

// A large folder like the organisers' own: the committee's record of Kuznetsov under `count`
// names of its own, "Фамилия0" onwards, as r00000.zay onwards. False where a file cannot be read
// or written.
inline bool writeCommitteeCopies(const QString &folder, int count)
{
    QFile source(QStringLiteral(ZAYAVKA_TEST_DATA_DIR "/export/committee/kuznetsov.zay"));
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = source.readAll();
    // Everything after the surname, the record's first line.
    const QByteArray rest = bytes.mid(bytes.indexOf("\r\n"));
    for (int i = 0; i < count; ++i) {
        QFile f(QStringLiteral("%1/r%2.zay").arg(folder).arg(i, 5, 10, QLatin1Char('0')));
        if (!f.open(QIODevice::WriteOnly) || f.write(Cp1251::encode(QStringLiteral("Фамилия%1").arg(i)) + rest) < 0)
            return false;
    }
    return true;
}
