/*
 * Runs Save and Load through the window's menu actions with their dialogs answered by a script,
 * and reads and writes the files that tests compare. Each command queues its file dialog step
 * first, then run() adds the message box steps and triggers the action.
 */
#include "support/RecordCommands.h"

#include "app/Unit1.h"
#include "record/Cp1251.h"
#include "support/ModalRunner.h"
#include "support/TestPaths.h"

#include <QDirIterator>
#include <QFile>
#include <QTest>

namespace {

// The script must already hold the file dialog's step, since steps are used in order. Message box
// steps left over are dropped with the script.
QStringList run(TForm1 &window, const QString &action, ModalScript &script)
{
    // Any error box that follows the dialog is recorded and closed.
    for (int i = 0; i < 4; ++i)
        script.closeMessageBox();
    triggerAction(&window, action);
    return script.boxTexts;
}

} // namespace

QStringList saveTo(TForm1 &window, const QString &path)
{
    ModalScript script;
    script.acceptFile(path);
    return run(window, QStringLiteral("N2"), script);
}

QStringList saveToBuffer(TForm1 &window)
{
    // Save fills the buffer before it asks for a name, so cancelling leaves the record there and
    // writes no file.
    ModalScript script;
    script.cancelFile();
    return run(window, QStringLiteral("N2"), script);
}

QStringList loadFrom(TForm1 &window, const QString &path)
{
    ModalScript script;
    script.acceptFile(path);
    return run(window, QStringLiteral("N3"), script);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // The marker keeps an unreadable file from comparing equal to an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<unreadable>");
    return f.readAll();
}

void addKeptRecordRows()
{
    QDirIterator it(
        QStringLiteral(ZAYAVKA_TEST_DATA_DIR), {QStringLiteral("*.zay")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Rows are named by the path below the data folder; the 1 skips the slash, so
        // "/d/sub/a.zay" under "/d" becomes "sub/a.zay".
        QTest::newRow(qPrintable(path.mid(int(qstrlen(ZAYAVKA_TEST_DATA_DIR)) + 1))) << fileBytes(path);
    }
}

void writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray recordBytes(const QStringList &lines)
{
    return Cp1251::encode(lines.join(QStringLiteral("\r\n")));
}
