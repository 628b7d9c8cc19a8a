#include "support/gzipstream.h"

#include <memory>

#include <zlib.h>

namespace {

// Raw deflate (windowBits -15), or gzip framing (15 + 16); the best packing.
struct Packer
{
    z_stream z{};
    explicit Packer(int windowBits) { deflateInit2(&z, 9, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY); }
    ~Packer() { deflateEnd(&z); }
    Packer(const Packer &) = delete;
    Packer &operator=(const Packer &) = delete;

    // Packs input and gives what came out, flushed as flush says.
    QByteArray pack(const QByteArray &input, int flush)
    {
        QByteArray out;
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.constData()));
        z.avail_in = uInt(input.size());
        char buffer[1 << 16];
        int status = Z_OK;
        do {
            z.next_out = reinterpret_cast<Bytef *>(buffer);
            z.avail_out = sizeof buffer;
            status = deflate(&z, flush);
            out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
        } while (z.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
        return out;
    }
};

QByteArray LittleEndian32(quint32 value)
{
    QByteArray out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[i] = char((value >> (8 * i)) & 0xff);
    return out;
}

} // namespace

std::function<QByteArray(qint64)> GzipStream(qint64 unpacked, char letter)
{
    // A chunk packed after a full flush packs the same every time: it is
    // packed once and sent as often as needed, with the gzip header before
    // and the check sum of the whole after.
    constexpr qint64 chunkSize = qint64(16) << 20;
    const QByteArray chunk(int(chunkSize), letter);
    auto packer = std::make_shared<Packer>(-15);
    const QByteArray packedChunk = packer->pack(chunk, Z_FULL_FLUSH);
    const uLong chunkCrc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(chunk.constData()), uInt(chunk.size()));
    const qint64 whole = unpacked / chunkSize;
    const QByteArray tail(int(unpacked % chunkSize), letter);
    uLong crc = crc32(0, nullptr, 0);
    for (qint64 i = 0; i < whole; ++i)
        crc = crc32_combine(crc, chunkCrc, z_off_t(chunkSize));
    crc = crc32(crc, reinterpret_cast<const Bytef *>(tail.constData()), uInt(tail.size()));
    const QByteArray header = QByteArray::fromHex("1f8b0800000000000203");
    const QByteArray end = packer->pack(tail, Z_FINISH) + LittleEndian32(quint32(crc)) + LittleEndian32(quint32(unpacked));
    return [header, packedChunk, end, whole](qint64 index) {
        if (index == 0)
            return header;
        if (index <= whole)
            return packedChunk;
        if (index == whole + 1)
            return end;
        return QByteArray();
    };
}

QByteArray Gzip(const QByteArray &data)
{
    Packer packer(15 + 16);
    return packer.pack(data, Z_FINISH);
}
