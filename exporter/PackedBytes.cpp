/*
 * Compresses through a zlib stream that each thread keeps for itself, and falls back to qCompress
 * when that stream fails. Empty input stays empty in both directions.
 */
#include "exporter/PackedBytes.h"

#include <QtEndian>

#include <vector>

#include <zlib.h>

namespace {

class Deflater
{
public:
    Deflater() { m_ok = deflateInit(&m_stream, Z_DEFAULT_COMPRESSION) == Z_OK; }
    ~Deflater()
    {
        if (m_ok)
            deflateEnd(&m_stream);
    }
    Deflater(const Deflater &) = delete;
    Deflater &operator=(const Deflater &) = delete;

    // qCompress's form: the length as four bytes, big-endian, then the zlib stream; "" when
    // zlib fails.
    QByteArray pack(const QByteArray &bytes)
    {
        // The reset keeps zlib's memory but drops the previous record's state, even after a failed
        // call.
        if (!m_ok || deflateReset(&m_stream) != Z_OK)
            return {};
        // Room for the worst case, so that a single deflate call can finish the stream.
        m_out.resize(4 + deflateBound(&m_stream, uLong(bytes.size())));
        qToBigEndian<quint32>(quint32(bytes.size()), m_out.data());
        m_stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
        m_stream.avail_in = uInt(bytes.size());
        m_stream.next_out = reinterpret_cast<Bytef *>(m_out.data() + 4);
        m_stream.avail_out = uInt(m_out.size() - 4);
        if (deflate(&m_stream, Z_FINISH) != Z_STREAM_END)
            return {};
        // Copied out, as the next call overwrites m_out; total_out does not count the four length
        // bytes.
        return QByteArray(m_out.data(), qsizetype(4 + m_stream.total_out));
    }

private:
    z_stream m_stream {};
    bool m_ok = false;
    std::vector<char> m_out;
};

} // namespace

namespace PackedBytes {

QByteArray pack(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    thread_local Deflater deflater;
    const QByteArray packed = deflater.pack(bytes);
    return packed.isEmpty() ? qCompress(bytes) : packed;
}

QByteArray unpack(const QByteArray &packed)
{
    return packed.isEmpty() ? QByteArray() : qUncompress(packed);
}

} // namespace PackedBytes
