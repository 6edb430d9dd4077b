/*
 * Recovers a nanosecond time for a file whose index record holds only a double. The overload with
 * a path reads the file and hands its current time to the other overload. That one returns the
 * time when it converts to the recorded double, and otherwise splits the double.
 */
#include "disk/IndexedFileTimestamp.h"

#include "platform/fs/ItemAttributes.h"

#include <bit>
#include <cmath>

namespace corvane {

FileTimestamp fileTimestampFromSeconds(double secondsSince1970)
{
    // Floor, not truncation, keeps the nanoseconds from going negative: -0.25 becomes -1 second
    // and 750,000,000 nanoseconds.
    const double whole = std::floor(secondsSince1970);
    auto seconds = static_cast<qint64>(whole);
    auto nanoseconds = static_cast<qint64>(std::llround((secondsSince1970 - whole) * 1e9));
    // Rounding can reach a full second: 0.9999999996 gives 1,000,000,000 nanoseconds, carried over
    // to 1 second and 0.
    if (nanoseconds >= 1'000'000'000) {
        ++seconds;
        nanoseconds -= 1'000'000'000;
    }
    return FileTimestamp{seconds, static_cast<qint32>(nanoseconds)};
}

std::optional<FileTimestamp> indexedModificationTimestamp(const QByteArray& path, const IndexedFile& file)
{
    if (!file.modificationDate)
        return std::nullopt;
    ItemAttributes attributes;
    // An identifier of 0 in the record counts as unknown and is not compared.
    if (readItemAttributes(path.constData(), &attributes) == 0 && attributes.kind == ItemKind::regularFile
        && attributes.size == file.logicalSize
        && (file.fileIdentifier == 0 || attributes.identity.inode == file.fileIdentifier)
        && (file.deviceIdentifier == 0 || attributes.identity.device == file.deviceIdentifier)) {
        return indexedModificationTimestamp(
            file, FileTimestamp{attributes.modificationSeconds, attributes.modificationNanoseconds});
    }
    return fileTimestampFromSeconds(*file.modificationDate);
}

std::optional<FileTimestamp> indexedModificationTimestamp(const IndexedFile& file, const FileTimestamp& current)
{
    if (!file.modificationDate)
        return std::nullopt;
    const double recorded = *file.modificationDate;
    // The index made its double from this very value when the file has not changed since.
    if (std::bit_cast<quint64>(current.secondsSince1970()) == std::bit_cast<quint64>(recorded))
        return current;
    return fileTimestampFromSeconds(recorded);
}

} // namespace corvane
