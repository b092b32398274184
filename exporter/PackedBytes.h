#pragma once

#include <QByteArray>

// A record file's bytes kept compressed while a run holds them: a record of 1.3 KB takes about
// 450 bytes. The packed form is qCompress's, which qUncompress reads back; packing reuses one
// zlib stream a thread, as setting one up costs more than compressing a record.
namespace PackedBytes {

QByteArray pack(const QByteArray &bytes);
// Safe on any thread.
QByteArray unpack(const QByteArray &packed);

} // namespace PackedBytes
