#include "tools/duplicates/DuplicateContentFingerprints.h"

#include "tools/duplicates/DuplicatePackageListing.h"

#include "platform/concurrency/StopToken.h"
#include "platform/foundation/UniqueDescriptor.h"
#include "platform/fs/DirectoryOpening.h"
#include "platform/fs/OpenWithoutAccessTime.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <memory>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace {

constexpr qint64 fingerprintSliceLength = 65536;
constexpr std::size_t fingerprintPieceLength = 1048576;
// O_NONBLOCK: a FIFO put in a file's place is refused below instead of blocking the open.
constexpr int fingerprintFileFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

// The job thread's buffer, kept for its next file: memory follows the number of running jobs,
// never the files' sizes.
char* fingerprintReadBuffer()
{
    thread_local const std::unique_ptr<char[]> buffer(new char[fingerprintPieceLength]);
    return buffer.get();
}

const EVP_MD* fingerprintSha256()
{
    // Fetched once: looking the algorithm up at every start is measurable with many small files.
    static const std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> algorithm(EVP_MD_fetch(nullptr, "SHA256", nullptr),
                                                                           &EVP_MD_free);
    return algorithm.get();
}

// A SHA-256 digest fed piece by piece.
class FingerprintDigestStream {
public:
    FingerprintDigestStream()
        : context_(EVP_MD_CTX_new(), &EVP_MD_CTX_free)
    {
        const EVP_MD* algorithm = fingerprintSha256();
        if (!context_ || algorithm == nullptr || EVP_DigestInit_ex(context_.get(), algorithm, nullptr) != 1)
            throw std::runtime_error("SHA-256 could not be started");
    }

    void add(const void* bytes, std::size_t count)
    {
        if (count != 0 && EVP_DigestUpdate(context_.get(), bytes, count) != 1)
            throw std::runtime_error("SHA-256 could not take more bytes");
    }
    void add(const QByteArray& bytes) { add(bytes.constData(), static_cast<std::size_t>(bytes.size())); }
    void addSeparator() { add("", 1); }
    void addNumber(qint64 value)
    {
        std::array<char, 24> digits{};
        const std::to_chars_result written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
        add(digits.data(), static_cast<std::size_t>(written.ptr - digits.data()));
    }

    QString hexDigest()
    {
        std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
        unsigned int length = 0;
        if (EVP_DigestFinal_ex(context_.get(), digest.data(), &length) != 1)
            throw std::runtime_error("SHA-256 could not be finished");
        return QString::fromLatin1(
            QByteArray::fromRawData(reinterpret_cast<const char*>(digest.data()), static_cast<qsizetype>(length))
                .toHex());
    }

private:
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context_;
};

FingerprintSource fingerprintSourceOf(const struct stat& info)
{
    FingerprintSource source;
    source.identity = FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
    source.isFolder = S_ISDIR(info.st_mode);
    source.size = source.isFolder ? 0 : static_cast<qint64>(info.st_size);
    source.modificationDate = FileTimestamp{info.st_mtim.tv_sec, static_cast<qint32>(info.st_mtim.tv_nsec)};
    return source;
}

// The descriptor of a regular file, or the negated errno; `source` gets what was opened.
int openFingerprintFileAt(int folder, const char* name, FingerprintSource* source = nullptr)
{
    UniqueDescriptor file(openAtWithoutAccessTime(folder, name, fingerprintFileFlags));
    if (!file.isOpen())
        return -(errno != 0 ? errno : EIO);
    struct stat info {};
    if (fstat(file.get(), &info) != 0)
        return -(errno != 0 ? errno : EIO);
    if (!S_ISREG(info.st_mode))
        return S_ISDIR(info.st_mode) ? -EISDIR : -ENOTSUP;
    if (source != nullptr)
        *source = fingerprintSourceOf(info);
    return file.release();
}

// Adds everything the file still gives, 1 MiB at a time; 0 or the errno of a failed read.
int addWholeContent(int descriptor, FingerprintDigestStream& digest, const std::stop_token& stop)
{
    posix_fadvise(descriptor, 0, 0, POSIX_FADV_SEQUENTIAL);
    char* buffer = fingerprintReadBuffer();
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, fingerprintPieceLength);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return errno != 0 ? errno : EIO;
        }
        if (count == 0)
            return 0;
        throwIfStopped(stop);
        digest.add(buffer, static_cast<std::size_t>(count));
    }
}

// The distinct read offsets in ascending order; at most three.
std::array<qint64, 3> partialSliceOffsets(qint64 size, int* count)
{
    const qint64 middle = size >= fingerprintSliceLength ? size / 2 - fingerprintSliceLength / 2 : 0;
    const qint64 tail = std::max<qint64>(size - fingerprintSliceLength, 0);
    std::array<qint64, 3> offsets{0, 0, 0};
    *count = 1;
    for (const qint64 offset : {middle, tail}) {
        if (offset > offsets[static_cast<std::size_t>(*count - 1)])
            offsets[static_cast<std::size_t>((*count)++)] = offset;
    }
    return offsets;
}

ContentFingerprintOutcome failedFingerprint(int error)
{
    return ContentFingerprintOutcome{std::nullopt, error};
}

} // namespace

ContentFingerprintOutcome partialFileHash(const QByteArray& path, qint64 logicalSize, const std::stop_token& stop)
{
    throwIfStopped(stop);
    const int opened = openFingerprintFileAt(AT_FDCWD, path.constData());
    if (opened < 0)
        return failedFingerprint(-opened);
    const UniqueDescriptor file(opened);

    int offsetCount = 0;
    const std::array<qint64, 3> offsets = partialSliceOffsets(logicalSize, &offsetCount);
    char* buffer = fingerprintReadBuffer();
    // The slices of a small file lie within its first max(size, 64 KiB) bytes: one read gives
    // them all, exactly as a read per slice would.
    const qint64 span = std::max(logicalSize, fingerprintSliceLength);
    const bool readsOnce = offsetCount > 1 && span <= 3 * fingerprintSliceLength;
    qint64 spanRead = 0;
    if (readsOnce) {
        throwIfStopped(stop);
        while (spanRead < span) {
            const ssize_t count =
                ::pread(file.get(), buffer + spanRead, static_cast<std::size_t>(span - spanRead), spanRead);
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0)
                return failedFingerprint(errno != 0 ? errno : EIO);
            if (count == 0)
                break;
            spanRead += count;
        }
    }
    FingerprintDigestStream digest;
    qint64 bytesRead = 0;
    for (int index = 0; index < offsetCount; ++index) {
        throwIfStopped(stop);
        const qint64 offset = offsets[static_cast<std::size_t>(index)];
        const char* slice = buffer;
        ssize_t count = 0;
        if (readsOnce) {
            slice = buffer + offset;
            count = static_cast<ssize_t>(std::clamp<qint64>(spanRead - offset, 0, fingerprintSliceLength));
        } else {
            do {
                count = ::pread(file.get(), buffer, fingerprintSliceLength, offset);
            } while (count < 0 && errno == EINTR);
            if (count < 0)
                return failedFingerprint(errno != 0 ? errno : EIO);
        }
        if (count == 0)
            continue;
        digest.addNumber(offset);
        digest.addSeparator();
        digest.add(slice, static_cast<std::size_t>(count));
        bytesRead += count;
    }
    if (bytesRead < 1)
        return {};
    return ContentFingerprintOutcome{digest.hexDigest(), 0};
}

ContentFingerprintOutcome fullFileHash(const QByteArray& path, const std::stop_token& stop, FingerprintSource* source)
{
    const int opened = openFingerprintFileAt(AT_FDCWD, path.constData(), source);
    if (opened < 0)
        return failedFingerprint(-opened);
    const UniqueDescriptor file(opened);
    FingerprintDigestStream digest;
    if (const int error = addWholeContent(file.get(), digest, stop); error != 0)
        return failedFingerprint(error);
    return ContentFingerprintOutcome{digest.hexDigest(), 0};
}

ContentFingerprintOutcome partialPackageHash(const QByteArray& path, const std::stop_token& stop)
{
    const PackageListing listing = packageEntries(path, stop);
    if (listing.entries.empty())
        return {};
    FingerprintDigestStream digest;
    for (const PackageEntry& entry : listing.entries) {
        throwIfStopped(stop);
        digest.add(entry.relativePath);
        digest.addSeparator();
        digest.addNumber(entry.logicalSize);
        digest.addSeparator();
        if (entry.symbolicLinkDestination)
            digest.add(*entry.symbolicLinkDestination);
        digest.addSeparator();
    }
    return ContentFingerprintOutcome{digest.hexDigest(), 0};
}

ContentFingerprintOutcome fullPackageHash(const QByteArray& path, const std::stop_token& stop,
                                          FingerprintSource* source)
{
    const UniqueDescriptor package(openDirectoryForListing(path.constData()));
    if (!package.isOpen())
        return {};
    if (source != nullptr) {
        struct stat info {};
        if (fstat(package.get(), &info) != 0)
            return failedFingerprint(errno != 0 ? errno : EIO);
        *source = fingerprintSourceOf(info);
    }
    const PackageListing listing = packageEntriesAt(package.get(), stop);
    if (listing.entries.empty())
        return {};
    // Content left out of the listing would go unseen: two packages that differ only there must
    // not count as identical.
    if (listing.incompleteError != 0)
        return failedFingerprint(listing.incompleteError);

    PackageEntryFolders folders(package.get());
    FingerprintDigestStream digest;
    QByteArray name;
    for (const PackageEntry& entry : listing.entries) {
        throwIfStopped(stop);
        digest.add(entry.relativePath);
        digest.addSeparator();
        digest.addNumber(entry.logicalSize);
        digest.addSeparator();
        if (entry.isSymbolicLink) {
            if (entry.symbolicLinkDestination)
                digest.add(*entry.symbolicLinkDestination);
            digest.addSeparator();
            continue;
        }
        const int folder = folders.folderOf(entry.relativePath, &name);
        if (folder < 0)
            return failedFingerprint(-folder);
        const int opened = openFingerprintFileAt(folder, name.constData());
        if (opened < 0)
            return failedFingerprint(-opened);
        const UniqueDescriptor file(opened);
        if (const int error = addWholeContent(file.get(), digest, stop); error != 0)
            return failedFingerprint(error);
    }
    return ContentFingerprintOutcome{digest.hexDigest(), 0};
}

} // namespace corvane
