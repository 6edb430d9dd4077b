#include "platform/images/PngMetadataBounds.h"

#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>
#include <zlib.h>

namespace corvane {

namespace {

constexpr char pngMetadataSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1A', '\n'};
constexpr qint64 pngMetadataChunkHeaderLength = 8;
constexpr qint64 pngMetadataChunkChecksumLength = 4;
// The keyword, and for iTXt the flags, language tag and translated keyword, before the stream.
constexpr qint64 pngCompressedPrefixLimit = 1024;
constexpr qint64 pngInflatePieceLength = 64 * 1024;

bool pngMetadataReadAt(int descriptor, qint64 offset, char* bytes, qint64 count)
{
    qint64 done = 0;
    while (done < count) {
        const ssize_t got = ::pread(descriptor, bytes + done, size_t(count - done), off_t(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += got;
    }
    return true;
}

quint32 pngMetadataBigEndian32(const char* bytes)
{
    const auto* value = reinterpret_cast<const unsigned char*>(bytes);
    return (quint32(value[0]) << 24) | (quint32(value[1]) << 16) | (quint32(value[2]) << 8) | quint32(value[3]);
}

// Where the compressed stream of a chunk begins, counted from its data; -1 for a chunk that holds
// none (an iTXt stored as plain text), -2 for a prefix too long or cut short.
qint64 pngCompressedStreamStart(QByteArrayView type, QByteArrayView prefix)
{
    const qsizetype keywordEnd = prefix.indexOf('\0');
    if (keywordEnd < 0)
        return -2;
    if (type == "iCCP" || type == "zTXt")
        return keywordEnd + 2; // the compression method, then the stream
    // iTXt: the compression flag and method, the language tag, the translated keyword.
    if (keywordEnd + 2 >= prefix.size())
        return -2;
    if (prefix[keywordEnd + 1] == '\0')
        return -1;
    const qsizetype languageEnd = prefix.indexOf('\0', keywordEnd + 3);
    const qsizetype translatedEnd = languageEnd < 0 ? -1 : prefix.indexOf('\0', languageEnd + 1);
    return translatedEnd < 0 ? -2 : translatedEnd + 1;
}

// Inflates `length` bytes at `offset` into a small buffer, adding what comes out to `inflated`;
// false once that passes the limit. A stream that is damaged ends there, as any reader's would.
bool pngInflatedWithinLimit(int descriptor, qint64 offset, qint64 length, qint64& inflated)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    QByteArray input(qsizetype(std::min(length, pngInflatePieceLength)), Qt::Uninitialized);
    QByteArray output(qsizetype(pngInflatePieceLength), Qt::Uninitialized);
    bool within = true;
    int status = Z_OK;
    for (qint64 done = 0; done < length && status == Z_OK && within;) {
        const qint64 piece = std::min<qint64>(input.size(), length - done);
        if (!pngMetadataReadAt(descriptor, offset + done, input.data(), piece))
            break;
        done += piece;
        stream.next_in = reinterpret_cast<Bytef*>(input.data());
        stream.avail_in = uInt(piece);
        do {
            stream.next_out = reinterpret_cast<Bytef*>(output.data());
            stream.avail_out = uInt(output.size());
            status = inflate(&stream, Z_NO_FLUSH);
            inflated += output.size() - qint64(stream.avail_out);
            within = inflated <= pngMetadataInflatedByteLimit;
        } while (within && status == Z_OK && stream.avail_out == 0);
    }
    inflateEnd(&stream);
    return within;
}

} // namespace

bool pngMetadataWithinReadingBounds(int descriptor, qint64 fileSize)
{
    char header[pngMetadataChunkHeaderLength];
    if (fileSize < qint64(sizeof pngMetadataSignature)
        || !pngMetadataReadAt(descriptor, 0, header, sizeof pngMetadataSignature)
        || std::memcmp(header, pngMetadataSignature, sizeof pngMetadataSignature) != 0)
        return false;
    int textChunks = 0;
    qint64 textBytes = 0;
    qint64 inflated = 0;
    for (qint64 offset = sizeof pngMetadataSignature; fileSize - offset >= pngMetadataChunkHeaderLength;) {
        if (!pngMetadataReadAt(descriptor, offset, header, sizeof header))
            return false;
        const qint64 length = pngMetadataBigEndian32(header);
        const QByteArrayView type(header + 4, 4);
        const qint64 data = offset + pngMetadataChunkHeaderLength;
        if (length + pngMetadataChunkChecksumLength > fileSize - data)
            return false;
        if (type == "IEND")
            return true;
        const bool text = type == "tEXt" || type == "zTXt" || type == "iTXt";
        if (text) {
            textBytes += length;
            if (++textChunks > pngMetadataTextChunkLimit || textBytes > pngMetadataTextByteLimit)
                return false;
        }
        if (type == "iCCP" || type == "zTXt" || type == "iTXt") {
            QByteArray prefix(qsizetype(std::min(length, pngCompressedPrefixLimit)), Qt::Uninitialized);
            if (!pngMetadataReadAt(descriptor, data, prefix.data(), prefix.size()))
                return false;
            const qint64 start = pngCompressedStreamStart(type, prefix);
            if (start == -2)
                return false;
            if (start >= 0 && start < length
                && !pngInflatedWithinLimit(descriptor, data + start, length - start, inflated))
                return false;
        }
        offset = data + length + pngMetadataChunkChecksumLength;
    }
    return true;
}

} // namespace corvane
