#include "platform/images/PngChunkLayout.h"

#include "platform/images/ImageDecodeLimits.h"

#include <QByteArray>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include <unistd.h>

namespace corvane {

namespace {

constexpr char pngSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1A', '\n'};
constexpr qint64 pngSignatureLength = sizeof pngSignature;
constexpr qint64 pngChunkHeaderLength = 8; // length and type
constexpr qint64 pngChunkChecksumLength = 4;
constexpr quint32 pngLargestChunkLength = 0x7FFFFFFF;
constexpr quint32 pngHeaderChunkLength = 13;
// Bytes searched for signatures at a time.
constexpr qint64 pngSearchBlockLength = 256 * 1024;

// Reads exactly `count` bytes at `offset` or fails.
using PngReadAt = std::function<bool(qint64 offset, unsigned char* bytes, size_t count)>;

quint32 bigEndian32(const unsigned char* bytes)
{
    return (quint32(bytes[0]) << 24) | (quint32(bytes[1]) << 16) | (quint32(bytes[2]) << 8) | quint32(bytes[3]);
}

bool pngReadAtDescriptor(int descriptor, qint64 offset, unsigned char* bytes, size_t count)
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

// Walks the chunks of the stream whose signature is at `start`. Each chunk header read spends one
// step of `steps`: streams that share their chunks (a signature inside another stream's chunk,
// aligned with its grid) would otherwise cost the square of the file's chunks. Out of steps, the
// file is refused: chunks that do not overlap fit in the budget.
bool pngStreamLiesWithin(const PngReadAt& readAt, qint64 start, qint64 fileSize, qint64& steps)
{
    unsigned char header[pngChunkHeaderLength];
    qint64 offset = start + pngSignatureLength;
    bool first = true;
    // A stream that ends between chunks, without an end chunk, fails in the decoder without
    // asking for anything: only a declared length that runs past the end is refused here.
    while (fileSize - offset >= pngChunkHeaderLength) {
        if (--steps < 0 || !readAt(offset, header, sizeof header))
            return false;
        const quint32 length = bigEndian32(header);
        const qint64 left = fileSize - offset - pngChunkHeaderLength;
        if (length > pngLargestChunkLength || qint64(length) + pngChunkChecksumLength > left)
            return false;
        if (first && std::memcmp(header + 4, "IHDR", 4) == 0 && length == pngHeaderChunkLength) {
            unsigned char size[8];
            if (!readAt(offset + pngChunkHeaderLength, size, sizeof size))
                return false;
            // Each side may be up to 2^32 - 1: their product fits only unsigned.
            if (quint64(bigEndian32(size)) * quint64(bigEndian32(size + 4)) > quint64(declaredPixelLimit))
                return false;
        }
        first = false;
        if (std::memcmp(header + 4, "IEND", 4) == 0)
            return true;
        offset += pngChunkHeaderLength + qint64(length) + pngChunkChecksumLength;
    }
    return true;
}

qint64 pngChunkStepBudget(qint64 fileSize)
{
    // Every chunk takes at least 12 bytes; a few more for the streams' signatures.
    return fileSize / (pngChunkHeaderLength + pngChunkChecksumLength) + 1024;
}

// Calls `found` with the offset of each signature within `block` (which starts at `blockStart`).
template <typename Found>
bool eachPngSignature(QByteArrayView block, qint64 blockStart, const Found& found)
{
    const QByteArrayView signature(pngSignature, pngSignatureLength);
    for (qsizetype at = block.indexOf(signature); at >= 0; at = block.indexOf(signature, at + 1)) {
        if (!found(blockStart + at))
            return false;
    }
    return true;
}

} // namespace

bool pngStreamsLieWithinFile(int descriptor, qint64 fileSize)
{
    const PngReadAt readAt = [descriptor](qint64 offset, unsigned char* bytes, size_t count) {
        return pngReadAtDescriptor(descriptor, offset, bytes, count);
    };
    qint64 steps = pngChunkStepBudget(fileSize);
    const auto check = [&](qint64 start) { return pngStreamLiesWithin(readAt, start, fileSize, steps); };
    QByteArray block(qsizetype(std::min(fileSize, pngSearchBlockLength + pngSignatureLength)), Qt::Uninitialized);
    // Blocks overlap by one byte less than a signature, so none is missed at a block's edge and a
    // signature that begins in the overlap is found by the next block only.
    for (qint64 offset = 0; offset + pngSignatureLength <= fileSize; offset += pngSearchBlockLength) {
        const qint64 length = std::min<qint64>(block.size(), fileSize - offset);
        if (!pngReadAtDescriptor(descriptor, offset, reinterpret_cast<unsigned char*>(block.data()), size_t(length)))
            return false;
        const qint64 searched = std::min(length, pngSearchBlockLength + pngSignatureLength - 1);
        if (!eachPngSignature(QByteArrayView(block.constData(), qsizetype(searched)), offset, check))
            return false;
    }
    return true;
}

bool pngStreamsLieWithinBytes(QByteArrayView bytes)
{
    const PngReadAt readAt = [bytes](qint64 offset, unsigned char* copied, size_t count) {
        if (offset < 0 || offset + qint64(count) > bytes.size())
            return false;
        std::memcpy(copied, bytes.data() + offset, count);
        return true;
    };
    qint64 steps = pngChunkStepBudget(bytes.size());
    return eachPngSignature(bytes, 0,
                            [&](qint64 start) { return pngStreamLiesWithin(readAt, start, bytes.size(), steps); });
}

} // namespace corvane
