#pragma once

#include "storage/fingerprints/FingerprintCacheStatistics.h"
#include "storage/fingerprints/FingerprintDatabaseTrimming.h"
#include "storage/fingerprints/PhotoFingerprint.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace corvane {

class DatabaseQueue;

// A SHA-256 digest as its 32 bytes.
using FingerprintDigestBytes = std::array<unsigned char, 32>;

// The digest as lowercase hexadecimal text.
QString fingerprintDigestHex(const FingerprintDigestBytes& digest);
// The bytes of a digest text that is exactly a SHA-256 digest in lowercase hexadecimal, so that
// writing them out again gives the same text; none for any other text.
std::optional<FingerprintDigestBytes> fingerprintDigestBytes(const QString& digest);

// A key text's row key in the database (fingerprintStoredKey) as its 32 bytes.
FingerprintDigestBytes fingerprintStoredKeyBytes(const QString& keyText);
// The same for a key text given as its UTF-8 bytes.
FingerprintDigestBytes fingerprintStoredKeyBytes(QByteArrayView keyUtf8);
// The row key of key i, worked out beforehand by a caller with many keys (beside other work,
// say), so that the cache need not ask for the texts; empty where the cache works it out.
using FingerprintStoredKeyAt = std::function<FingerprintDigestBytes(std::size_t)>;

// The answers to many keys, by the keys' places: a SHA-256 digest stored as hexadecimal comes
// as its bytes, any other digest as its text.
struct FingerprintDigestAnswers {
    std::vector<std::optional<FingerprintDigestBytes>> bytes;
    QHash<std::size_t, QString> texts;

    // The answer at a place as text; none without one.
    std::optional<QString> textAt(std::size_t place) const;
};

// One part of a batch of digests that comes in parts: digest i under key keyAt(i).
struct FingerprintDigestPart {
    std::size_t count = 0;
    std::function<QString(std::size_t)> keyAt;
    std::function<FingerprintDigestBytes(std::size_t)> digestAt;
    // The row key of keyAt(i), when the giver works it out; empty where the cache does.
    FingerprintStoredKeyAt storedKeyAt;
    // A partial digest to keep in the same row, where the row has one; empty when none has.
    std::function<std::optional<FingerprintDigestBytes>(std::size_t)> partialDigestAt;
};

// What the giver of a batch in parts says when asked for the next part.
enum class FingerprintPartOutcome {
    part, // the part it was given holds the next digests
    complete, // the batch is whole: store it
    abandoned, // store none of it
};
// Fills the part it is given, or says that there is none left; may wait for the next one.
using FingerprintDigestParts = std::function<FingerprintPartOutcome(FingerprintDigestPart&)>;

// How a cache with a database is set up.
struct ContentFingerprintCacheOptions {
    int maximumEntryCount = 250000; // raised to at least 1
    qint64 maximumPhysicalBytes = 33554432; // raised to at least 0; 0 stores nothing
    // An older cache whose rows are imported when the new table is empty; none skips the import.
    std::optional<QString> legacyDatabasePath;
    // When rows are stored; the wall clock when empty.
    std::function<QDateTime()> now;
    // The file size trimming measures; page count times page size when empty.
    FingerprintDatabaseSizeReader databaseBytes;
};

// Remembers content digests and photo fingerprints per state of a file, so that a repeated
// scan does not read unchanged files again. A key is the caller's text naming one state of one
// file; the cache never interprets it. Keeps its rows in a SQLite database kept under a byte
// cap, or, when it has none, in memory for the life of the process.
// Every member takes the cache's lock, so callers on any thread see one operation at a time;
// none throws, since a cache that fails is only a slower scan.
class ContentFingerprintCache {
public:
    static constexpr int partialAlgorithmVersion = 2;
    static constexpr int fullAlgorithmVersion = 1;
    static constexpr int photoAlgorithmVersion = 2;
    static constexpr int defaultMaximumEntryCount = 250000;
    static constexpr qint64 inMemoryMaximumPhysicalBytes = 33554432;

    // Prepares and migrates the database and imports the legacy file when asked; throws
    // DatabaseError when any of that fails. Deleting the legacy file is left to the caller.
    ContentFingerprintCache(std::unique_ptr<DatabaseQueue> database, ContentFingerprintCacheOptions options);
    // No database: the same operations on tables in memory.
    static std::unique_ptr<ContentFingerprintCache> inMemory(int maximumEntryCount = defaultMaximumEntryCount);
    ~ContentFingerprintCache();

    ContentFingerprintCache(const ContentFingerprintCache&) = delete;
    ContentFingerprintCache& operator=(const ContentFingerprintCache&) = delete;

    bool usesDatabase() const;
    int maximumEntryCount() const;
    qint64 maximumPhysicalBytes() const;
    FingerprintCacheStatistics statistics() const;

    // Keys without a current row are absent from the result.
    QHash<QString, QString> partialHashes(const QStringList& keys);
    QHash<QString, QString> fullHashes(const QStringList& keys);
    // For a scan that asks for most of the cache at once: the partial digests under `count`
    // keys, key i being keyAt(i), by place; none without a current row. Many keys are answered
    // from one read of the table, and SHA-256 digests come without a text each.
    // `storedKeyAt` must give the row key of keyAt(i).
    FingerprintDigestAnswers partialDigestBytes(std::size_t count, const std::function<QString(std::size_t)>& keyAt,
                                                const FingerprintStoredKeyAt& storedKeyAt = {});
    FingerprintDigestAnswers fullDigestBytes(std::size_t count, const std::function<QString(std::size_t)>& keyAt,
                                             const FingerprintStoredKeyAt& storedKeyAt = {});
    std::optional<PhotoFingerprint> photoFingerprint(const QString& key);

    void storePartialHashes(const QHash<QString, QString>& digests);
    void storeFullHashes(const QHash<QString, QString>& digests);
    // The same for a scan's whole pass: digest i, given as its bytes, under key keyAt(i). The
    // rows go in in key order, in one transaction.
    void storePartialDigestBytes(std::size_t count, const std::function<QString(std::size_t)>& keyAt,
                                 const std::function<FingerprintDigestBytes(std::size_t)>& digestAt,
                                 const FingerprintStoredKeyAt& storedKeyAt = {});
    void storeFullDigestBytes(std::size_t count, const std::function<QString(std::size_t)>& keyAt,
                              const std::function<FingerprintDigestBytes(std::size_t)>& digestAt,
                              const FingerprintStoredKeyAt& storedKeyAt = {});
    // The same for full digests handed over while the pass that works them out still runs,
    // still one batch: its rows go in as they come, in one transaction with one timestamp,
    // kept once `nextPart` says the batch is complete and rolled back when it is abandoned.
    // A row that comes with a partial digest too holds both, as if the partial digest had been
    // stored just before. The cache stays taken until then.
    void storeFullDigestBytesInParts(const FingerprintDigestParts& nextPart);
    void storePhotoFingerprints(const QHash<QString, PhotoFingerprint>& fingerprints);

    // Sets the cap and keeps to it at once; 0 empties the cache.
    void updateMaximumPhysicalBytes(qint64 bytes);
    // Empties the cache; the statistics stay.
    void removeAll();

private:
    enum class DigestKind { partial, full };
    ContentFingerprintCache(int maximumEntryCount, qint64 maximumPhysicalBytes);

    QHash<QString, QString> lookUpDigests(DigestKind kind, const QStringList& keys);
    QHash<QString, QString> lookUpDigestsInDatabase(DigestKind kind, const QStringList& uniqueKeys);
    FingerprintDigestAnswers lookUpDigestBytesInDatabase(DigestKind kind, std::size_t count,
                                                         const std::function<QString(std::size_t)>& keyAt,
                                                         const FingerprintStoredKeyAt& storedKeyAt, qint64* uniqueCount,
                                                         qint64* uniqueHits);
    void countLookups(DigestKind kind, qint64 hits, qint64 uniqueKeys);
    FingerprintDigestAnswers lookUpDigestBytes(DigestKind kind, std::size_t count,
                                               const std::function<QString(std::size_t)>& keyAt,
                                               const FingerprintStoredKeyAt& storedKeyAt);
    void storeDigestBytes(DigestKind kind, std::size_t count, const std::function<QString(std::size_t)>& keyAt,
                          const std::function<FingerprintDigestBytes(std::size_t)>& digestAt,
                          const FingerprintStoredKeyAt& storedKeyAt);
    void storeDigests(DigestKind kind, const QHash<QString, QString>& digests);
    std::optional<PhotoFingerprint> lookUpPhotoInDatabase(const QString& key);
    void trimDatabase(Database& database, qint64 byteCap) const;
    void trimInMemory();
    void emptyInMemory();
    void deleteEverythingFromDatabase();
    QDateTime now() const;

    mutable std::mutex mutex_;
    std::unique_ptr<DatabaseQueue> database_;
    int maximumEntryCount_;
    qint64 maximumPhysicalBytes_;
    FingerprintCacheStatistics statistics_;
    QHash<QString, QString> fallbackPartialHashes_;
    QHash<QString, QString> fallbackFullHashes_;
    QHash<QString, PhotoFingerprint> fallbackPhotoFingerprints_;
    std::function<QDateTime()> now_;
    FingerprintDatabaseSizeReader databaseBytes_;
};

} // namespace corvane
