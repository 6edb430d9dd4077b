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
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace {

constexpr qint64 fingerprintSliceLength = 65536;
constexpr std::size_t fingerprintPieceLength = 1048576;
// O_NONBLOCK: a FIFO put in a file's place is refused below instead of blocking the open.
constexpr int fingerprintFileFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

constexpr std::size_t partialBufferLength = 3 * static_cast<std::size_t>(fingerprintSliceLength);

// Read buffers start on a page: the kernel copies a read into a destination 1 to 31 bytes past a
// cache line at under half the speed, and malloc puts buffers of these sizes 16 bytes past a page
// or at any multiple of 16.
constexpr std::align_val_t readBufferAlignment{4096};

struct ReadBufferDelete {
    void operator()(char* buffer) const { ::operator delete[](buffer, readBufferAlignment); }
};
using ReadBuffer = std::unique_ptr<char[], ReadBufferDelete>;

ReadBuffer makeReadBuffer(std::size_t length)
{
    return ReadBuffer(static_cast<char*>(::operator new[](length, readBufferAlignment)));
}

// Read buffers shared by the job threads and kept between files, so that a run of small files
// does not map fresh memory for each: memory follows the number of running jobs, never the
// files' sizes. The idle ones go when a scan no longer needs them.
class FingerprintBufferPool {
public:
    static FingerprintBufferPool& shared()
    {
        static FingerprintBufferPool pool;
        return pool;
    }

    // A buffer of one of the two lengths used here.
    ReadBuffer take(std::size_t length)
    {
        {
            const std::lock_guard lock(mutex_);
            std::vector<ReadBuffer>& idle = idleOf(length);
            if (!idle.empty()) {
                ReadBuffer buffer = std::move(idle.back());
                idle.pop_back();
                return buffer;
            }
        }
        return makeReadBuffer(length);
    }
    void give(ReadBuffer buffer, std::size_t length)
    {
        const std::lock_guard lock(mutex_);
        std::vector<ReadBuffer>& idle = idleOf(length);
        if (buffer && idle.size() < keptIdle)
            idle.push_back(std::move(buffer));
    }
    void releaseIdle()
    {
        const std::lock_guard lock(mutex_);
        pieces_.clear();
        slices_.clear();
    }

private:
    // More than any scan runs jobs at once.
    static constexpr std::size_t keptIdle = 64;

    std::vector<ReadBuffer>& idleOf(std::size_t length) { return length == partialBufferLength ? slices_ : pieces_; }

    std::mutex mutex_;
    std::vector<ReadBuffer> pieces_;
    std::vector<ReadBuffer> slices_;
};

// A buffer of the pool for as long as it lives.
class PooledBuffer {
public:
    explicit PooledBuffer(std::size_t length)
        : length_(length)
        , buffer_(FingerprintBufferPool::shared().take(length))
    {
    }
    ~PooledBuffer() { FingerprintBufferPool::shared().give(std::move(buffer_), length_); }
    PooledBuffer(const PooledBuffer&) = delete;
    PooledBuffer& operator=(const PooledBuffer&) = delete;

    char* get() const { return buffer_.get(); }

private:
    std::size_t length_;
    ReadBuffer buffer_;
};

const EVP_MD* fingerprintSha256()
{
    // Fetched once: looking the algorithm up at every start is measurable with many small files.
    static const std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> algorithm(EVP_MD_fetch(nullptr, "SHA256", nullptr),
                                                                           &EVP_MD_free);
    return algorithm.get();
}

// Digest contexts kept by each thread between digests: a scan makes one for nearly every file
// it reads, and a new one is two allocations more than starting a kept one again.
class FingerprintContexts {
public:
    ~FingerprintContexts()
    {
        for (EVP_MD_CTX* context : idle_)
            EVP_MD_CTX_free(context);
    }

    static FingerprintContexts& ofThisThread()
    {
        thread_local FingerprintContexts contexts;
        return contexts;
    }

    EVP_MD_CTX* take()
    {
        if (idle_.empty())
            return EVP_MD_CTX_new();
        EVP_MD_CTX* context = idle_.back();
        idle_.pop_back();
        return context;
    }
    void give(EVP_MD_CTX* context)
    {
        if (context == nullptr)
            return;
        if (idle_.size() >= keptIdle) {
            EVP_MD_CTX_free(context);
            return;
        }
        idle_.push_back(context);
    }

private:
    // More than one job feeds at once: a set of copies read together splits into a stream each.
    static constexpr std::size_t keptIdle = 8;
    std::vector<EVP_MD_CTX*> idle_;
};

// A SHA-256 digest fed piece by piece.
class FingerprintDigestStream {
public:
    FingerprintDigestStream()
        : context_(FingerprintContexts::ofThisThread().take())
    {
        const EVP_MD* algorithm = fingerprintSha256();
        if (context_ == nullptr || algorithm == nullptr || EVP_DigestInit_ex(context_, algorithm, nullptr) != 1) {
            EVP_MD_CTX_free(context_);
            throw std::runtime_error("SHA-256 could not be started");
        }
    }
    // The digest of what `other` was fed so far, to go on with other bytes than it.
    FingerprintDigestStream(const FingerprintDigestStream& other)
        : context_(FingerprintContexts::ofThisThread().take())
    {
        if (context_ == nullptr || EVP_MD_CTX_copy_ex(context_, other.context_) != 1) {
            EVP_MD_CTX_free(context_);
            throw std::runtime_error("SHA-256 could not be copied");
        }
    }
    FingerprintDigestStream& operator=(const FingerprintDigestStream&) = delete;
    ~FingerprintDigestStream() { FingerprintContexts::ofThisThread().give(context_); }

    void add(const void* bytes, std::size_t count)
    {
        if (count != 0 && EVP_DigestUpdate(context_, bytes, count) != 1)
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
        if (EVP_DigestFinal_ex(context_, digest.data(), &length) != 1)
            throw std::runtime_error("SHA-256 could not be finished");
        // Written straight into the text: one allocation a digest.
        static constexpr char digits[] = "0123456789abcdef";
        QString text(2 * static_cast<qsizetype>(length), Qt::Uninitialized);
        QChar* out = text.data();
        for (unsigned int index = 0; index < length; ++index) {
            *out++ = QLatin1Char(digits[digest[index] >> 4]);
            *out++ = QLatin1Char(digits[digest[index] & 0x0f]);
        }
        return text;
    }

private:
    EVP_MD_CTX* context_;
};

FingerprintSource fingerprintSourceOf(const struct stat& info)
{
    FingerprintSource source;
    source.identity = FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
    source.isFolder = S_ISDIR(info.st_mode);
    source.size = source.isFolder ? 0 : static_cast<qint64>(info.st_size);
    source.modificationDate = FileTimestamp{info.st_mtim.tv_sec, static_cast<qint32>(info.st_mtim.tv_nsec)};
    source.linkCount = static_cast<std::uint64_t>(info.st_nlink);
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
    const PooledBuffer pooled(fingerprintPieceLength);
    char* buffer = pooled.get();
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

// What the partial reads of one file gave: each slice's place in the buffer it was read into.
struct PartialSlices {
    int count = 0;
    std::array<qint64, 3> offsets{};
    std::array<const char*, 3> starts{};
    std::array<qint64, 3> lengths{};
    qint64 bytesRead = 0;
    // How many of the file's first bytes lie in order at the start of the buffer.
    qint64 leadingBytes = 0;
};

// Reads the slices of an open file into `buffer` (partialBufferLength bytes); 0 or the errno of
// the read that failed.
int readPartialSlices(int descriptor, qint64 logicalSize, char* buffer, PartialSlices& slices,
                      const std::stop_token& stop)
{
    slices.offsets = partialSliceOffsets(logicalSize, &slices.count);
    // The slices of a small file lie within its first max(size, 64 KiB) bytes: one read gives
    // them all, exactly as a read per slice would.
    const qint64 span = std::max(logicalSize, fingerprintSliceLength);
    const bool readsOnce = slices.count > 1 && span <= 3 * fingerprintSliceLength;
    qint64 spanRead = 0;
    if (readsOnce) {
        throwIfStopped(stop);
        while (spanRead < span) {
            const ssize_t count =
                ::pread(descriptor, buffer + spanRead, static_cast<std::size_t>(span - spanRead), spanRead);
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0)
                return errno != 0 ? errno : EIO;
            if (count == 0)
                break;
            spanRead += count;
        }
    }
    for (int index = 0; index < slices.count; ++index) {
        throwIfStopped(stop);
        const auto slot = static_cast<std::size_t>(index);
        const qint64 offset = slices.offsets[slot];
        if (readsOnce) {
            slices.starts[slot] = buffer + offset;
            slices.lengths[slot] = std::clamp<qint64>(spanRead - offset, 0, fingerprintSliceLength);
        } else {
            char* slice = buffer + index * fingerprintSliceLength;
            ssize_t count = 0;
            do {
                count = ::pread(descriptor, slice, fingerprintSliceLength, offset);
            } while (count < 0 && errno == EINTR);
            if (count < 0)
                return errno != 0 ? errno : EIO;
            slices.starts[slot] = slice;
            slices.lengths[slot] = count;
        }
        slices.bytesRead += slices.lengths[slot];
    }
    slices.leadingBytes = readsOnce ? spanRead : slices.count == 1 ? slices.lengths[0] : 0;
    return 0;
}

// The partial digest of slices that gave at least one byte.
QString partialDigestOf(const PartialSlices& slices)
{
    FingerprintDigestStream digest;
    for (int index = 0; index < slices.count; ++index) {
        const auto slot = static_cast<std::size_t>(index);
        if (slices.lengths[slot] == 0)
            continue;
        digest.addNumber(slices.offsets[slot]);
        digest.addSeparator();
        digest.add(slices.starts[slot], static_cast<std::size_t>(slices.lengths[slot]));
    }
    return digest.hexDigest();
}

// Whether two files' slices make the same partial stream.
bool sameSlices(const PartialSlices& left, const PartialSlices& right)
{
    if (left.count != right.count || left.bytesRead != right.bytesRead)
        return false;
    for (std::size_t slot = 0; slot < static_cast<std::size_t>(left.count); ++slot) {
        if (left.offsets[slot] != right.offsets[slot] || left.lengths[slot] != right.lengths[slot]
            || std::memcmp(left.starts[slot], right.starts[slot], static_cast<std::size_t>(left.lengths[slot])) != 0)
            return false;
    }
    return true;
}

// How many files' slices one call keeps to compare the next ones with.
constexpr std::size_t comparedSlices = 3;

} // namespace

ContentFingerprintOutcome partialFileHash(const QByteArray& path, qint64 logicalSize, const std::stop_token& stop)
{
    throwIfStopped(stop);
    const int opened = openFingerprintFileAt(AT_FDCWD, path.constData());
    if (opened < 0)
        return failedFingerprint(-opened);
    const UniqueDescriptor file(opened);
    PartialSlices slices;
    const PooledBuffer buffer(partialBufferLength);
    if (const int error = readPartialSlices(file.get(), logicalSize, buffer.get(), slices, stop); error != 0)
        return failedFingerprint(error);
    if (slices.bytesRead < 1)
        return {};
    return ContentFingerprintOutcome{partialDigestOf(slices), 0};
}

std::vector<ContentFingerprintOutcome> partialFileHashesOfOneSize(const std::vector<QByteArray>& paths,
                                                                  qint64 logicalSize, const std::stop_token& stop)
{
    // Streams already hashed, with the buffers that hold their slices: a copy met later takes
    // the digest after a comparison instead of being hashed again.
    struct HashedSlices {
        ReadBuffer buffer;
        PartialSlices slices;
        QString digest;
        std::size_t index = 0;
        // Whether the slices are the whole file, whose full digest is then worked out from them
        // once a copy turns up.
        bool whole = false;
        std::optional<QString> fullDigest;
    };
    FingerprintBufferPool& pool = FingerprintBufferPool::shared();
    std::vector<HashedSlices> hashed;
    std::vector<ContentFingerprintOutcome> outcomes(paths.size());
    ReadBuffer buffer;
    const auto giveBack = [&] {
        pool.give(std::move(buffer), partialBufferLength);
        for (HashedSlices& kept : hashed)
            pool.give(std::move(kept.buffer), partialBufferLength);
    };
    try {
        for (std::size_t index = 0; index < paths.size(); ++index) {
            throwIfStopped(stop);
            FingerprintSource source;
            const int opened = openFingerprintFileAt(AT_FDCWD, paths[index].constData(), &source);
            if (opened < 0) {
                outcomes[index] = failedFingerprint(-opened);
                continue;
            }
            const UniqueDescriptor file(opened);
            if (!buffer)
                buffer = pool.take(partialBufferLength);
            PartialSlices slices;
            if (const int error = readPartialSlices(file.get(), logicalSize, buffer.get(), slices, stop); error != 0) {
                outcomes[index] = failedFingerprint(error);
                continue;
            }
            if (slices.bytesRead < 1)
                continue;
            // The size the open found tells that nothing lies past what was read.
            const bool whole = source.size == logicalSize && slices.leadingBytes == logicalSize;
            const auto same = std::find_if(hashed.begin(), hashed.end(), [&slices](const HashedSlices& kept) {
                return sameSlices(kept.slices, slices);
            });
            if (same != hashed.end()) {
                outcomes[index] = ContentFingerprintOutcome{same->digest, 0, std::nullopt};
                if (whole && same->whole) {
                    if (!same->fullDigest) {
                        FingerprintDigestStream full;
                        full.add(same->buffer.get(), static_cast<std::size_t>(logicalSize));
                        same->fullDigest = full.hexDigest();
                        outcomes[same->index].fullDigest = same->fullDigest;
                    }
                    outcomes[index].fullDigest = same->fullDigest;
                }
                continue;
            }
            QString digest = partialDigestOf(slices);
            outcomes[index] = ContentFingerprintOutcome{digest, 0, std::nullopt};
            if (index + 1 < paths.size() && hashed.size() < comparedSlices)
                hashed.push_back(
                    HashedSlices{std::move(buffer), slices, std::move(digest), index, whole, std::nullopt});
        }
    } catch (...) {
        giveBack();
        throw;
    }
    giveBack();
    return outcomes;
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

std::vector<ContentFingerprintOutcome> fullFileHashesTogether(const std::vector<QByteArray>& paths,
                                                              const std::stop_token& stop)
{
    std::vector<ContentFingerprintOutcome> outcomes(paths.size());
    if (paths.size() < 2) {
        for (std::size_t index = 0; index < paths.size(); ++index)
            outcomes[index] = fullFileHash(paths[index], stop);
        return outcomes;
    }

    // The files are read side by side, piece by piece. Files whose content agreed so far share
    // one digest, fed once; a file whose piece differs goes on with a copy of the digest as it
    // was before that piece. So every distinct content is hashed once, and a file read once.
    struct Member {
        UniqueDescriptor file;
        std::size_t stream = 0;
        ssize_t got = 0;
    };
    std::vector<Member> members(paths.size());
    for (std::size_t index = 0; index < paths.size(); ++index) {
        const int opened = openFingerprintFileAt(AT_FDCWD, paths[index].constData());
        if (opened < 0) {
            outcomes[index] = failedFingerprint(-opened);
            continue;
        }
        members[index].file.reset(opened);
        posix_fadvise(opened, 0, 0, POSIX_FADV_SEQUENTIAL);
    }
    // The pieces share the job's buffer, so memory stays that of one full read.
    const std::size_t piece =
        std::max<std::size_t>(65536, (fingerprintPieceLength / paths.size()) & ~std::size_t{4095});
    ReadBuffer ownBuffer;
    const PooledBuffer pooled(fingerprintPieceLength);
    char* buffer = pooled.get();
    if (piece * paths.size() > fingerprintPieceLength) {
        ownBuffer = makeReadBuffer(piece * paths.size());
        buffer = ownBuffer.get();
    }
    const auto pieceOf = [&](std::size_t index) { return buffer + index * piece; };

    std::vector<std::unique_ptr<FingerprintDigestStream>> streams;
    streams.push_back(std::make_unique<FingerprintDigestStream>());
    std::vector<std::size_t> reading;
    std::vector<std::size_t> leaders; // of the distinct pieces within one stream
    for (;;) {
        bool gotBytes = false;
        reading.clear();
        for (std::size_t index = 0; index < members.size(); ++index) {
            Member& member = members[index];
            if (!member.file.isOpen())
                continue;
            do {
                member.got = ::read(member.file.get(), pieceOf(index), piece);
            } while (member.got < 0 && errno == EINTR);
            if (member.got < 0) {
                outcomes[index] = failedFingerprint(errno != 0 ? errno : EIO);
                member.file.reset();
                continue;
            }
            gotBytes = gotBytes || member.got > 0;
            reading.push_back(index);
        }
        if (reading.empty())
            break;
        if (gotBytes)
            throwIfStopped(stop);

        const std::size_t streamCount = streams.size();
        for (std::size_t stream = 0; stream < streamCount; ++stream) {
            leaders.clear();
            for (const std::size_t index : reading) {
                Member& member = members[index];
                if (member.stream != stream)
                    continue;
                const auto leader = std::find_if(leaders.cbegin(), leaders.cend(), [&](std::size_t other) {
                    return members[other].got == member.got
                        && std::memcmp(pieceOf(other), pieceOf(index), static_cast<std::size_t>(member.got)) == 0;
                });
                if (leader == leaders.cend()) {
                    leaders.push_back(index);
                    if (leaders.size() > 1) {
                        streams.push_back(std::make_unique<FingerprintDigestStream>(*streams[stream]));
                        member.stream = streams.size() - 1;
                    }
                } else {
                    member.stream = members[*leader].stream;
                }
            }
            // The copies above were taken before any of this piece went in.
            for (const std::size_t leader : leaders)
                streams[members[leader].stream]->add(pieceOf(leader), static_cast<std::size_t>(members[leader].got));
        }
        for (const std::size_t index : reading) {
            if (members[index].got == 0)
                members[index].file.reset();
        }
    }

    std::vector<std::optional<QString>> digests(streams.size());
    for (std::size_t index = 0; index < members.size(); ++index) {
        if (outcomes[index].error != 0)
            continue;
        std::optional<QString>& digest = digests[members[index].stream];
        if (!digest)
            digest = streams[members[index].stream]->hexDigest();
        outcomes[index] = ContentFingerprintOutcome{*digest, 0};
    }
    return outcomes;
}

void releaseIdleFingerprintBuffers()
{
    FingerprintBufferPool::shared().releaseIdle();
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
