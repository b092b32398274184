// libFuzzer target of the record codec alone: arbitrary bytes as a record buffer, read into
// answers and written back, twice (CodecCheck). No window and no file, so that it runs fast
// enough to reach records of the buffer's whole capacity.

#include "fuzz/CodecCheck.h"

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString violation = CodecCheck::run(bytes);
    if (!violation.isEmpty()) {
        std::fprintf(stderr, "fuzz_codec: %s\n", qUtf8Printable(violation));
        std::abort();
    }
    return 0;
}
