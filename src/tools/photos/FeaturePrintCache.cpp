/*
 * Holds feature prints in a hash table in memory and moves that table to and from one file. The
 * intended order is load, then print and store under keys from featurePrintKey, then save. Because
 * load replaces the table with what it reads, it has to come before the first store. Because save
 * writes the table whole, saving without loading first leaves only this object's own prints in the
 * file.
 */
#include "tools/photos/FeaturePrintCache.h"

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/OwnFiles.h"
#include "platform/foundation/PropertyList.h"

#include <QVariantMap>

#include <charconv>
#include <iterator>

namespace corvane {

namespace {

// Only a dictionary of strings to data is a table of prints; anything else holds none.
std::optional<QHash<QString, QByteArray>> featurePrintTableOf(const QVariant& root)
{
    if (root.metaType().id() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap dictionary = root.toMap();
    QHash<QString, QByteArray> table;
    table.reserve(dictionary.size());
    for (auto entry = dictionary.cbegin(); entry != dictionary.cend(); ++entry) {
        // One value of another type rejects the whole table, not just its entry: 999 good prints
        // beside one string give none.
        if (entry.value().metaType().id() != QMetaType::QByteArray)
            return std::nullopt;
        table.insert(entry.key(), entry.value().toByteArray());
    }
    return table;
}

} // namespace

QString featurePrintKey(const QString& localIdentifier, const std::optional<FileTimestamp>& modificationDate)
{
    const double seconds = modificationDate ? modificationDate->secondsSince1970() : 0.0;
    char text[64];
    // Fixed notation: the plain shortest form writes large whole numbers with an exponent.
    const std::to_chars_result written =
        std::to_chars(std::begin(text), std::end(text), seconds, std::chars_format::fixed);
    // std::to_chars writes no terminating zero, so the length comes from its end pointer.
    QString secondsText = QString::fromLatin1(text, written.ptr - text);
    // A whole number comes out without a point: 1700000000 becomes "1700000000.0", while
    // 1700000000.5 stays as it is. A missing date was turned into 0 above and ends as "0.0".
    if (!secondsText.contains(QLatin1Char('.')))
        secondsText += QStringLiteral(".0");
    return localIdentifier + QLatin1Char('|') + secondsText;
}

FeaturePrintCache::FeaturePrintCache(std::optional<QString> path)
    : path_(std::move(path))
{
}

std::optional<QString> FeaturePrintCache::defaultURL(const AppPaths& paths)
{
    const QString caches = paths.caches();
    // With no caches folder known, the app's folder would stand at the top of the disk.
    if (caches == QLatin1Char('/') + AppPaths::bundleIdentifier())
        return std::nullopt;
    return caches + QStringLiteral("/SimilarPhotos/feature-prints.plist");
}

void FeaturePrintCache::load()
{
    std::lock_guard lock(mutex_);
    if (isLoaded_)
        return;
    // Set before any step that can fail, so an absent or unreadable file is tried once, and a
    // second load cannot overwrite prints stored since the first.
    isLoaded_ = true;
    if (!path_)
        return;
    const OwnFileRead read = readOwnFile(*path_, fileSizeLimit);
    if (read.outcome != OwnFileRead::Outcome::read)
        return;
    const std::optional<QVariant> root = parsePropertyList(read.contents);
    if (!root)
        return;
    if (std::optional<QHash<QString, QByteArray>> table = featurePrintTableOf(*root))
        prints_ = std::move(*table);
}

std::optional<QByteArray> FeaturePrintCache::print(const QString& key) const
{
    std::lock_guard lock(mutex_);
    const auto found = prints_.constFind(key);
    if (found == prints_.cend())
        return std::nullopt;
    // The copy is made while the lock is held, so the caller's bytes stay valid when another
    // thread replaces the entry.
    return *found;
}

void FeaturePrintCache::store(const QByteArray& print, const QString& key)
{
    std::lock_guard lock(mutex_);
    prints_.insert(key, print);
    isDirty_ = true;
}

void FeaturePrintCache::save()
{
    std::lock_guard lock(mutex_);
    if (!isDirty_ || !path_)
        return;
    QVariantMap dictionary;
    for (auto entry = prints_.cbegin(); entry != prints_.cend(); ++entry)
        dictionary.insert(entry.key(), entry.value());
    const QByteArray bytes = binaryPropertyList(dictionary);
    // Without bytes the file is left alone and isDirty_ stays set, so the next save tries again.
    if (bytes.isEmpty())
        return;
    // A failed write loses this pass's prints; the next pass computes them again.
    (void)writeOwnFile(*path_, bytes);
    isDirty_ = false;
}

} // namespace corvane
