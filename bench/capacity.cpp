// The memory of a large record: loads FILE into a record buffer as Load does, and when it is
// taken, saves it to OUT as Save does; tools/bench takes the peak memory of the process.
//
//   bench_capacity FILE [OUT]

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
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_capacity FILE [OUT]\n");
        return 2;
    }
    LineText record = LineText::emptyLines(307);
    try {
        RecordFile::load(record, args.at(1));
        if (args.size() > 2)
            RecordFile::save(record, args.at(2));
    } catch (const PlatformError &e) {
        // A refusal is what the refused file is there for.
        std::printf("%s\n", e.what());
    }
    return 0;
}
