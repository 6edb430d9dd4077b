#include "platform/images/PngChunkLayout.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace corvane {

namespace {

constexpr unsigned char pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr qint64 pngChunkHeaderLength = 8; // length and type
constexpr qint64 pngChunkChecksumLength = 4;
constexpr quint32 pngLargestChunkLength = 0x7FFFFFFF;

bool pngReadAt(int descriptor, qint64 offset, unsigned char* bytes, size_t count)
{
    size_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(descriptor, bytes + done, count - done, off_t(offset) + off_t(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += size_t(got);
    }
    return true;
}

quint32 bigEndian32(const unsigned char* bytes)
{
    return (quint32(bytes[0]) << 24) | (quint32(bytes[1]) << 16) | (quint32(bytes[2]) << 8) | quint32(bytes[3]);
}

// `readAt(offset, bytes, count)` reads exactly `count` bytes at `offset` or fails.
template <typename ReadAt>
bool pngChunksLieWithin(const ReadAt& readAt, qint64 fileSize)
{
    unsigned char header[pngChunkHeaderLength];
    if (fileSize < qint64(sizeof pngSignature) || !readAt(0, header, sizeof pngSignature)
        || std::memcmp(header, pngSignature, sizeof pngSignature) != 0)
        return false;
    qint64 offset = sizeof pngSignature;
    // A file that ends between chunks, without an end chunk, fails in the decoder without asking
    // for anything: only a declared length that runs past the end is refused here.
    while (fileSize - offset >= pngChunkHeaderLength) {
        if (!readAt(offset, header, sizeof header))
            return false;
        const quint32 length = bigEndian32(header);
        const qint64 left = fileSize - offset - pngChunkHeaderLength;
        if (length > pngLargestChunkLength || qint64(length) + pngChunkChecksumLength > left)
            return false;
        if (std::memcmp(header + 4, "IEND", 4) == 0)
            return true;
        offset += pngChunkHeaderLength + qint64(length) + pngChunkChecksumLength;
    }
    return true;
}

} // namespace

bool pngChunksLieWithinFile(int descriptor, qint64 fileSize)
{
    return pngChunksLieWithin([descriptor](qint64 offset, unsigned char* bytes,
                                           size_t count) { return pngReadAt(descriptor, offset, bytes, count); },
                              fileSize);
}

bool pngChunksLieWithinBytes(QByteArrayView png)
{
    return pngChunksLieWithin(
        [png](qint64 offset, unsigned char* bytes, size_t count) {
            if (offset + qint64(count) > png.size())
                return false;
            std::memcpy(bytes, png.data() + offset, count);
            return true;
        },
        png.size());
}

} // namespace corvane
