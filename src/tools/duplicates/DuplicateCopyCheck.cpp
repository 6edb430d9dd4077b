/*
 * Reads an item's whole content anew and tells whether its size and digest still give the expected
 * text, along with the identity of what was read and of the folder holding it.
 */
#include "tools/duplicates/DuplicateCopyCheck.h"

#include "tools/duplicates/DuplicateContentReader.h"

#include <stop_token>

#include <sys/stat.h>

namespace corvane {

namespace {

std::optional<FileIdentity> folderHolding(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return std::nullopt;
    // For "/a" the slash is at 0 and left(0) would be empty, so the root is named outright; "/a/b"
    // gives "/a".
    const QByteArray folder = slash == 0 ? QByteArray("/") : path.left(slash);
    struct stat info {};
    if (::stat(folder.constData(), &info) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

} // namespace

DuplicateCopyCheck checkDuplicateCopy(const DuplicateContentReader& reader, const DuplicateFileItem& item,
                                      const QString& expected)
{
    DuplicateCopyCheck check;
    try {
        const std::stop_token neverStopped;
        FingerprintSource source;
        const ContentFingerprintOutcome outcome = item.isPackage
            ? reader.fullPackageHash(item.url, neverStopped, &source)
            : reader.fullFileHash(item.url, neverStopped, &source);
        if (!outcome.digest)
            return check;
        // Set before the comparison, so a copy that no longer matches still reports what was read.
        check.source = source;
        check.folder = folderHolding(item.url);
        // A package's size is what was measured for it at the scan; a file's is read again.
        const bool sizeHolds = item.isPackage ? source.isFolder : !source.isFolder && source.size == item.logicalSize;
        // A recorded size of 5 gives "5:" followed by the 64 digits of the digest.
        check.matches = sizeHolds && QString::number(item.logicalSize) + QLatin1Char(':') + *outcome.digest == expected;
    } catch (...) {
        // A fresh check drops any source and folder already filled in.
        return DuplicateCopyCheck{};
    }
    return check;
}

} // namespace corvane
