/*
 * Streams a map into an open file: a blank header, the node records, the child table and the name
 * pool, then the real header over the blank one. Each body byte goes through the digest in the
 * order it is written, which makes the checksum match what a reader computes over the file. The
 * header comes last because it holds that checksum. The caller owns the descriptor, which must be
 * at the start of an empty file, and deals with a half-written file when this throws.
 */
#include "tools/veviroduz/VevirOduzSnapshotWriter.h"

#include "tools/veviroduz/VevirOduzMapHandle.h"
#include "tools/veviroduz/VevirOduzSnapshotDigest.h"
#include "tools/veviroduz/VevirOduzSnapshotError.h"
#include "tools/veviroduz/VevirOduzSnapshotFormat.h"

#include "platform/concurrency/StopToken.h"
#include "platform/foundation/UuidText.h"
#include "storage/owned/OwnedStorageError.h"

#include <QDateTime>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <vector>

#include <unistd.h>

namespace corvane {

namespace {

namespace format = vevirOduzSnapshotFormat;

// One MiB, the size of the buffer and of each full write of records or child entries.
constexpr qsizetype snapshotChunkSize = 1'048'576;

[[noreturn]] void throwSnapshotWriteFailure(const QString& operation, const QString& path, int error)
{
    throw OwnedStorageError(operation, path, OwnedStorageError::reasonForErrno(error));
}

// A write that makes no progress counts as a full disk.
void writeSnapshotBytes(int descriptor, QByteArrayView bytes, const QString& path)
{
    const char* next = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        // At most 1 GiB is offered in one call, so a 5 GiB name pool takes at least five. A short
        // write just moves `next` on by what was taken.
        const ssize_t written = ::write(descriptor, next, static_cast<size_t>(std::min<qsizetype>(left, 1 << 30)));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            throwSnapshotWriteFailure(QStringLiteral("Writing"), path, errno);
        if (written == 0)
            throwSnapshotWriteFailure(QStringLiteral("Writing"), path, ENOSPC);
        next += written;
        left -= written;
    }
}

// pwrite names its own offset, so the header lands at byte 0 although the file position is at the
// end of the body.
void writeSnapshotHeaderAtStart(int descriptor, QByteArrayView header, const QString& path)
{
    qsizetype done = 0;
    while (done < header.size()) {
        const ssize_t written = ::pwrite(descriptor, header.data() + done, static_cast<size_t>(header.size() - done),
                                         static_cast<off_t>(done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            throwSnapshotWriteFailure(QStringLiteral("Writing"), path, errno);
        if (written == 0)
            throwSnapshotWriteFailure(QStringLiteral("Writing"), path, ENOSPC);
        done += written;
    }
}

// The body's records and child entries: gathered into one buffer, digested and written a
// chunk at a time.
class SnapshotChunkWriter {
public:
    // Keeps references to the digest, path and stop token, so all three must outlive the writer.
    SnapshotChunkWriter(int descriptor, VevirOduzSnapshotDigest& digest, const QString& path,
                        const std::stop_token& stop)
        : descriptor_(descriptor)
        , digest_(digest)
        , path_(path)
        , stop_(stop)
        , buffer_(static_cast<size_t>(snapshotChunkSize))
    {
    }

    // Room for `length` more bytes, flushing first when the buffer is full.
    char* reserve(qsizetype length)
    {
        // Tests for a full buffer, not for room, so each length must divide the chunk size evenly.
        // The caller must fill the returned place before the next reserve or flush, which may
        // write the buffer out and reuse it.
        if (used_ >= snapshotChunkSize)
            flush();
        char* const place = buffer_.data() + used_;
        used_ += length;
        return place;
    }

    void flush()
    {
        // Comes before the test for an empty buffer, so a stop is noticed even when nothing is
        // gathered.
        throwIfStopped(stop_);
        if (used_ == 0)
            return;
        const QByteArrayView chunk(buffer_.data(), used_);
        // The digest must see the same bytes in the same order as the file does.
        digest_.add(chunk);
        writeSnapshotBytes(descriptor_, chunk, path_);
        used_ = 0;
    }

private:
    int descriptor_;
    VevirOduzSnapshotDigest& digest_;
    const QString& path_;
    const std::stop_token& stop_;
    std::vector<char> buffer_;
    qsizetype used_ = 0;
};

void putSnapshotUInt32(char* header, qint64 offset, quint32 value)
{
    qToLittleEndian(value, header + offset);
}

void putSnapshotUInt64(char* header, qint64 offset, quint64 value)
{
    qToLittleEndian(value, header + offset);
}

} // namespace

VevirOduzSnapshotWritten writeVevirOduzSnapshot(int descriptor, const VevirOduzMapHandle& map, const QString& path,
                                                const std::stop_token& stop)
{
    // The blank header moves the file position to 160, where the body starts. Until the real one
    // replaces it the magic is all zeros, so a reader refuses an unfinished file.
    std::array<char, format::headerSize> header{};
    writeSnapshotBytes(descriptor, QByteArrayView(header.data(), format::headerSize), path);

    VevirOduzSnapshotDigest digest;
    SnapshotChunkWriter chunks(descriptor, digest, path, stop);
    // Whole records and entries always fit: the chunk size is a multiple of both.
    static_assert(snapshotChunkSize % VevirOduzCompactNodeRecord::byteSize == 0);
    // 1,048,576 bytes hold exactly 262,144 entries of 4 bytes, so the buffer fills to its last
    // byte and an entry never runs past it.
    static_assert(snapshotChunkSize % format::childEntrySize == 0);
    const qint64 nodeCount = map.nodeCount();
    for (qint64 index = 0; index < nodeCount; ++index) {
        const std::optional<VevirOduzCompactNodeRecord> record = map.record(index);
        // A record the map cannot give ends the save; leaving it out would shift every later node
        // to a wrong index.
        if (!record)
            throw VevirOduzSnapshotError::invalidLayout();
        record->writeLittleEndian(chunks.reserve(VevirOduzCompactNodeRecord::byteSize));
    }
    // Empties the buffer so that the child entries start at its beginning.
    chunks.flush();
    const qint64 edgeCount = map.edgeCount();
    for (qint64 slot = 0; slot < edgeCount; ++slot) {
        const std::optional<quint32> child = map.childIndex(slot);
        if (!child)
            throw VevirOduzSnapshotError::invalidLayout();
        qToLittleEndian(*child, chunks.reserve(format::childEntrySize));
    }
    // Needed before the names, which bypass the buffer: entries still waiting in it would
    // otherwise land after them.
    chunks.flush();
    const QByteArray namePool = map.namePool();
    digest.add(namePool);
    writeSnapshotBytes(descriptor, namePool, path);

    VevirOduzSnapshotWritten written;
    written.checksum = digest.finish();
    // Record 0 is the root, whose size stands for the whole map. The size is unsigned, so 2^63 or
    // more is cut to the largest qint64 instead of turning negative.
    if (const std::optional<VevirOduzCompactNodeRecord> root = map.record(0))
        written.totalAllocatedBytes =
            static_cast<qint64>(std::min<quint64>(root->allocatedBytes, std::numeric_limits<qint64>::max()));

    // The reader works out the same offsets from the counts and refuses a file where they differ,
    // so the sections must be written in just this order without padding.
    const qint64 childrenOffset = format::headerSize + VevirOduzCompactNodeRecord::byteSize * nodeCount;
    std::memcpy(header.data(), format::magic, format::magicSize);
    putSnapshotUInt32(header.data(), format::versionOffset, format::version);
    putSnapshotUInt32(header.data(), format::recordSizeOffset, format::recordSize);
    putSnapshotUInt64(header.data(), format::nodeCountOffset, static_cast<quint64>(nodeCount));
    putSnapshotUInt64(header.data(), format::edgeCountOffset, static_cast<quint64>(edgeCount));
    putSnapshotUInt64(header.data(), format::namePoolLengthOffset, static_cast<quint64>(namePool.size()));
    putSnapshotUInt64(header.data(), format::nodesOffsetOffset, format::headerSize);
    putSnapshotUInt64(header.data(), format::childrenOffsetOffset, static_cast<quint64>(childrenOffset));
    putSnapshotUInt64(header.data(), format::namesOffsetOffset,
                      static_cast<quint64>(childrenOffset + format::childEntrySize * edgeCount));
    putSnapshotUInt64(header.data(), format::totalAllocatedBytesOffset,
                      static_cast<quint64>(written.totalAllocatedBytes));
    // 0 in this field means no mark, so a date at or before 1970 is stored as 1: minus 5
    // milliseconds becomes 1. Without a mark the field keeps the zeros of the blank header.
    if (const std::optional<QDateTime>& through = map.removalsTakenOffThrough(); through && through->isValid())
        putSnapshotUInt64(header.data(), format::removalsTakenOffThroughOffset,
                          static_cast<quint64>(std::max<qint64>(through->toMSecsSinceEpoch(), 1)));
    // The copy is cut to the field's 36 bytes, so it cannot run into the checksum behind it; a
    // shorter text leaves zero bytes, which the reader strips.
    const QByteArray identifier = uuidText(map.scanIdentifier()).toLatin1();
    std::memcpy(header.data() + format::scanIdentifierOffset, identifier.constData(),
                static_cast<size_t>(std::min<qsizetype>(identifier.size(), format::scanIdentifierSize)));
    std::memcpy(header.data() + format::checksumOffset, written.checksum.constData(),
                static_cast<size_t>(std::min<qsizetype>(written.checksum.size(), format::checksumSize)));

    writeSnapshotHeaderAtStart(descriptor, QByteArrayView(header.data(), format::headerSize), path);
    // Syncs body and header together, so the caller renames a file whose bytes have reached the
    // disk.
    if (::fsync(descriptor) != 0)
        throwSnapshotWriteFailure(QStringLiteral("Syncing"), path, errno);
    return written;
}

} // namespace corvane
