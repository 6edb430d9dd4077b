/*
 * Opens a saved map, proves it sound and hands it out without copying its body. The descriptor is
 * examined first, then the file is mapped, and the checks run from cheap to costly: magic,
 * version, record size, section layout, scan identifier and last the digest over the whole body.
 * Only then is the map handle built over the mapping. Each failed check throws, so a caller gets a
 * fully checked map or none.
 */
#include "tools/veviroduz/VevirOduzSnapshotReader.h"

#include "tools/veviroduz/VevirOduzLittleEndian.h"
#include "tools/veviroduz/VevirOduzMapHandle.h"
#include "tools/veviroduz/VevirOduzMappedFile.h"
#include "tools/veviroduz/VevirOduzSnapshotDigest.h"
#include "tools/veviroduz/VevirOduzSnapshotError.h"
#include "tools/veviroduz/VevirOduzSnapshotFormat.h"

#include "platform/foundation/StrictUtf8.h"
#include "platform/foundation/UniqueDescriptor.h"
#include "platform/foundation/UuidText.h"
#include "storage/owned/OwnedStorageError.h"

#include <QDateTime>
#include <QTimeZone>

#include <cerrno>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>

namespace corvane {

namespace {

namespace format = vevirOduzSnapshotFormat;

// Bounds past which the section offsets could no longer be computed in 64 bits.
constexpr qint64 snapshotNodeCountLimit = qint64{1} << 58;
// At 2^61 entries of 4 bytes the child table would take 2^63 bytes, one more than a qint64 can
// hold.
constexpr qint64 snapshotEdgeCountLimit = qint64{1} << 61;

// None for text that is not strict UTF-8 or not a UUID; the caller treats that like a wrong scan.
// A full 36-character UUID leaves no padding to strip.
std::optional<QUuid> snapshotScanIdentifier(QByteArrayView field)
{
    // A shorter text is padded with zero bytes.
    while (!field.isEmpty() && field.back() == '\0')
        field.chop(1);
    const std::optional<QString> text = strictUtf8Text(field.toByteArray());
    if (!text)
        return std::nullopt;
    return uuidFromText(*text);
}

// Needs at least a whole header in `data`, as it reads at fixed offsets. What it returns describes
// sections that lie inside the file, in order and without gaps, so later reads can rely on the
// offsets.
VevirOduzMapHandle::MappedLayout checkedSnapshotLayout(QByteArrayView data)
{
    qint64 fields[6] = {};
    const qint64 fieldOffsets[6] = {format::nodeCountOffset,      format::edgeCountOffset,
                                    format::namePoolLengthOffset, format::nodesOffsetOffset,
                                    format::childrenOffsetOffset, format::namesOffsetOffset};
    for (int field = 0; field < 6; ++field) {
        // A stored value of 2^63 or more turns negative in the cast and is refused, which keeps
        // the sums below to non-negative numbers.
        fields[field] = static_cast<qint64>(readUInt64LE(data, fieldOffsets[field]));
        if (fields[field] < 0)
            throw VevirOduzSnapshotError::invalidLayout();
    }
    VevirOduzMapHandle::MappedLayout layout{.nodeCount = fields[0],
                                            .edgeCount = fields[1],
                                            .namePoolLength = fields[2],
                                            .nodesOffset = fields[3],
                                            .childrenOffset = fields[4],
                                            .namesOffset = fields[5]};
    qint64 nodesEnd = 0;
    qint64 childrenEnd = 0;
    qint64 namesEnd = 0;
    // The order matters: the counts are bounded first, so the multiplications in the later
    // operands cannot overflow, and the checked additions then catch a sum that would.
    if (layout.nodeCount >= snapshotNodeCountLimit || layout.edgeCount >= snapshotEdgeCountLimit
        || __builtin_add_overflow(layout.nodesOffset, VevirOduzCompactNodeRecord::byteSize * layout.nodeCount,
                                  &nodesEnd)
        || __builtin_add_overflow(layout.childrenOffset, format::childEntrySize * layout.edgeCount, &childrenEnd)
        || __builtin_add_overflow(layout.namesOffset, layout.namePoolLength, &namesEnd))
        throw VevirOduzSnapshotError::invalidLayout();
    // A map has at least its root node. Each section must start where the one before it ends: a
    // child table at 256 with 5 entries ends at 276, so the names must start there, and with 10
    // bytes of names the file must be 286 bytes long. A truncated file or one with bytes after the
    // names fails here.
    if (layout.nodeCount == 0 || layout.nodesOffset != format::headerSize || layout.childrenOffset != nodesEnd
        || layout.namesOffset != childrenEnd || data.size() != namesEnd)
        throw VevirOduzSnapshotError::invalidLayout();
    return layout;
}

// The mark of removals already off the sizes: outside the checksum, so any value it holds is
// taken for what it says, and one that is not after 1970 is none.
std::optional<QDateTime> snapshotRemovalsTakenOffThrough(QByteArrayView data)
{
    const qint64 milliseconds = static_cast<qint64>(readUInt64LE(data, format::removalsTakenOffThroughOffset));
    if (milliseconds <= 0)
        return std::nullopt;
    const QDateTime through = QDateTime::fromMSecsSinceEpoch(milliseconds, QTimeZone::utc());
    return through.isValid() ? std::optional<QDateTime>(through) : std::nullopt;
}

} // namespace

VevirOduzMapHandle readVevirOduzSnapshot(int folderDescriptor, const QByteArray& name, const QString& path,
                                         const QUuid& expected)
{
    const UniqueDescriptor file(
        ::openat(folderDescriptor, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    // With O_NOFOLLOW a link at the name makes openat fail with ELOOP, which gets a reason of its
    // own.
    if (!file.isOpen())
        throw OwnedStorageError(QStringLiteral("Opening"), path,
                                errno == ELOOP ? QStringLiteral("it is a symbolic link")
                                               : OwnedStorageError::reasonForErrno(errno));
    struct stat status {};
    // Asks the open descriptor, not the name, so the type and size belong to the very file that is
    // mapped below.
    if (::fstat(file.get(), &status) != 0)
        throw OwnedStorageError(QStringLiteral("Examining"), path, OwnedStorageError::reasonForErrno(errno));
    if (!S_ISREG(status.st_mode))
        throw OwnedStorageError(QStringLiteral("Opening"), path, QStringLiteral("it is not a regular file"));
    // Too short to hold a header: nothing to map.
    if (status.st_size < format::headerSize)
        throw VevirOduzSnapshotError::invalidHeader();

    auto mapping = std::make_shared<const VevirOduzMappedFile>(file.get(), static_cast<qint64>(status.st_size), path);
    const QByteArrayView data = mapping->bytes();
    if (data.first(format::magicSize) != QByteArrayView(format::magic, format::magicSize))
        throw VevirOduzSnapshotError::invalidHeader();
    // Tested before the fields after it, so a file of another version is reported as that and not
    // as a broken layout.
    if (const quint32 version = readUInt32LE(data, format::versionOffset); version != format::version)
        throw VevirOduzSnapshotError::unsupportedVersion(version);
    if (readUInt32LE(data, format::recordSizeOffset) != format::recordSize)
        throw VevirOduzSnapshotError::invalidLayout();
    const VevirOduzMapHandle::MappedLayout layout = checkedSnapshotLayout(data);
    const std::optional<QUuid> scan =
        snapshotScanIdentifier(data.sliced(format::scanIdentifierOffset, format::scanIdentifierSize));
    if (!scan || *scan != expected)
        throw VevirOduzSnapshotError::invalidHeader();

    // The digest covers the bytes from 160 on. The header is outside it, since it holds the
    // checksum itself, and is judged by the comparisons above.
    VevirOduzSnapshotDigest digest;
    digest.add(data.sliced(format::headerSize));
    if (digest.finish() != data.sliced(format::checksumOffset, format::checksumSize))
        throw VevirOduzSnapshotError::checksumMismatch();

    // The mapping moves into the map, yet `data` is still read below, so the map has to keep the
    // mapping alive.
    VevirOduzMapHandle map = VevirOduzMapHandle::mapped(expected, std::move(mapping), layout);
    map.validateLayout();
    map.setRemovalsTakenOffThrough(snapshotRemovalsTakenOffThrough(data));
    return map;
}

} // namespace corvane
