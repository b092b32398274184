// Saves two records by turns into one file until it is killed: the writer that tst_killedsave
// kills in the middle of a Save, and runs two of at once.
//
//   record_saver TARGET FIRST SECOND

#include "record/Errors.h"
#include "record/LineText.h"
#include "record/RecordFile.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: record_saver TARGET FIRST SECOND\n");
        return 2;
    }
    LineText records[2];
    try {
        RecordFile::load(records[0], args.at(2));
        RecordFile::load(records[1], args.at(3));
        std::puts("ready");
        std::fflush(stdout);
        for (unsigned turn = 0;; ++turn)
            RecordFile::save(records[turn % 2], args.at(1));
    } catch (const PlatformError &e) {
        std::fprintf(stderr, "record_saver: %s\n", e.what());
        return 1;
    }
}
