/*
 * Remembers measured application sizes between runs, in a hash keyed by the bytes of the bundle's
 * standardized path. The constructor loads it from the defaults, and a lookup returns an entry
 * only while its stamp still matches the bundle on disk. Changes are made under `lock_`, where a
 * copy and a new version number are taken; the copy is then written under `saveLock_`, with
 * `lock_` released. The version lets a late write of older contents be dropped.
 */
#include "tools/applications/ApplicationSizeCache.h"

#include "cleanup/StandardizedPath.h"
#include "platform/foundation/JsonCoding.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/fs/ItemAttributes.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSet>

namespace corvane {

namespace {

// These names are the stored format. Since a missing member makes `decodeEntries` give up,
// renaming one discards all sizes stored before.
const QString stampKey = QStringLiteral("stamp");
const QString applicationSizeKey = QStringLiteral("applicationSize");
const QString relatedDataSizeKey = QStringLiteral("relatedDataSize");
const QString relatedDataLocationCountKey = QStringLiteral("relatedDataLocationCount");
const QString containsLinksKey = QStringLiteral("applicationContainsSymbolicLinks");

// The bytes of the standardized bundle path; none for a text that lost them.
std::optional<QByteArray> entryKey(const QString& bundlePath)
{
    const QString standardized = standardizedPath(bundlePath);
    // Two different bundles could share one text once bytes are lost, so such a path gets no key
    // and is left out of the cache altogether.
    if (!isExactPathText(standardized))
        return std::nullopt;
    return pathBytes(standardized);
}

// Reads all or nothing where the structure is concerned: broken JSON, a member that is not an
// object, or a missing or mistyped field gives an empty cache, and the sizes have to be measured
// again. Only a key that lost its bytes is skipped on its own.
QHash<QByteArray, ApplicationSizeCache::Entry> decodeEntries(const QByteArray& data)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {};
    QHash<QByteArray, ApplicationSizeCache::Entry> entries;
    const QJsonObject root = document.object();
    for (auto it = root.constBegin(); it != root.constEnd(); ++it) {
        if (!it.value().isObject())
            return {};
        const QJsonObject member = it.value().toObject();
        const std::optional<QString> stamp = decodeString(member.value(stampKey));
        const std::optional<qint64> applicationSize = decodeInt64(member.value(applicationSizeKey));
        const std::optional<qint64> relatedDataSize = decodeInt64(member.value(relatedDataSizeKey));
        const std::optional<qint64> locationCount = decodeInt64(member.value(relatedDataLocationCountKey));
        const std::optional<bool> containsLinks = decodeBool(member.value(containsLinksKey));
        if (!stamp || !applicationSize || !relatedDataSize || !locationCount || !containsLinks)
            return {};
        // Written from a reading that lost the name's bytes: it could be any of several bundles.
        if (!isExactPathText(it.key()))
            continue;
        entries.insert(pathBytes(it.key()),
                       {*stamp, *applicationSize, *relatedDataSize, *locationCount, *containsLinks});
    }
    return entries;
}

QByteArray encodeEntries(const QHash<QByteArray, ApplicationSizeCache::Entry>& entries)
{
    // Sorted, so the same sizes always write the same text; each path in the text form that
    // keeps its bytes.
    QMap<QString, ApplicationSizeCache::Entry> ordered;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        ordered.insert(pathText(it.key()), it.value());
    OrderedJsonObject root;
    for (auto it = ordered.cbegin(); it != ordered.cend(); ++it) {
        OrderedJsonObject member;
        member.insert(stampKey, it->stamp)
            .insert(applicationSizeKey, it->applicationSize)
            .insert(relatedDataSizeKey, it->relatedDataSize)
            .insert(relatedDataLocationCountKey, it->relatedDataLocationCount)
            .insert(containsLinksKey, it->applicationContainsSymbolicLinks);
        root.insert(it.key(), member);
    }
    return root.toJson();
}

} // namespace

ApplicationSizeCache::ApplicationSizeCache(UserDefaults* defaults)
    : defaults_(defaults)
{
    // Without defaults the cache still works, but in memory only; `save` makes the same test. The
    // pointer is used again on later saves, so the defaults must outlive the cache.
    if (defaults_ == nullptr)
        return;
    if (const std::optional<QByteArray> data = defaults_->dataValue(storageKey()))
        entries_ = decodeEntries(*data);
}

ApplicationSizeCache& ApplicationSizeCache::shared()
{
    // Built on the first call, which is when the stored sizes are read. The language makes this
    // initialization run once even if several threads arrive together.
    static ApplicationSizeCache cache(&UserDefaults::standard());
    return cache;
}

// Joins the bundle's own modification time in seconds and its version, as in "1000|2.1".
// Attributes that cannot be read give "0|2.1", and a missing version gives "1000|". Changing this
// form makes all stored entries mismatch.
QString ApplicationSizeCache::stamp(const InstalledApplicationDescriptor& application)
{
    ItemAttributes attributes;
    const qint64 seconds =
        readItemAttributes(pathBytes(standardizedPath(application.bundleURL)).constData(), &attributes) == 0
        ? attributes.modificationSeconds
        : 0;
    return QString::number(seconds) + QLatin1Char('|') + application.version.value_or(QString());
}

std::optional<InstalledApplicationSummary>
ApplicationSizeCache::cachedSummary(const InstalledApplicationDescriptor& application) const
{
    const std::optional<QByteArray> key = entryKey(application.bundleURL);
    if (!key)
        return std::nullopt;
    // The entry is copied out so that the lock is released before `stamp` reads the bundle's
    // attributes from disk.
    std::optional<Entry> entry;
    {
        const std::lock_guard guard(lock_);
        if (const auto found = entries_.constFind(*key); found != entries_.cend())
            entry = *found;
    }
    // An outdated entry is only ignored here, not removed; it stays until `store` or `remember`
    // replaces it or it is dropped.
    if (!entry || entry->stamp != stamp(application))
        return std::nullopt;
    InstalledApplicationSummary summary;
    summary.application = application;
    summary.applicationSize = entry->applicationSize;
    summary.relatedDataSize = entry->relatedDataSize;
    summary.relatedDataLocationCount = entry->relatedDataLocationCount;
    summary.applicationContainsSymbolicLinks = entry->applicationContainsSymbolicLinks;
    summary.sizesAreCalculated = true;
    return summary;
}

// Takes the full list of applications, not an addition: entries whose bundle is not in it are
// removed, and an empty list clears the cache. With A and B stored, passing only an unmeasured A
// keeps A's old entry and drops B.
void ApplicationSizeCache::store(const QList<InstalledApplicationSummary>& summaries)
{
    QHash<QByteArray, Entry> copy;
    quint64 version = 0;
    {
        const std::lock_guard guard(lock_);
        QSet<QByteArray> listed;
        for (const InstalledApplicationSummary& summary : summaries) {
            const std::optional<QByteArray> key = entryKey(summary.application.bundleURL);
            if (!key)
                continue;
            // Listed before the test for measured sizes, so an application still waiting for
            // measurement does not lose what was stored for it.
            listed.insert(*key);
            if (summary.sizesAreCalculated)
                entries_.insert(*key,
                                {stamp(summary.application), summary.applicationSize, summary.relatedDataSize,
                                 summary.relatedDataLocationCount, summary.applicationContainsSymbolicLinks});
        }
        entries_.removeIf([&listed](const auto& entry) { return !listed.contains(entry.key()); });
        // QHash shares its data until one side changes, so the copy is cheap to take under the
        // lock and stays fixed while it is being saved.
        copy = entries_;
        version = ++version_;
    }
    save(copy, version);
}

void ApplicationSizeCache::forget(const QStringList& bundlePaths)
{
    QHash<QByteArray, Entry> copy;
    quint64 version = 0;
    {
        const std::lock_guard guard(lock_);
        bool changed = false;
        for (const QString& bundlePath : bundlePaths) {
            // `remove` has to stand on the left of `||`. The other way round, the first hit would
            // short-circuit the rest and leave later bundles in the cache.
            if (const std::optional<QByteArray> key = entryKey(bundlePath))
                changed = entries_.remove(*key) || changed;
        }
        // Nothing was removed, so no version is taken and nothing is written.
        if (!changed)
            return;
        copy = entries_;
        version = ++version_;
    }
    save(copy, version);
}

// Adds or replaces a single entry and leaves the others alone, unlike `store`. A summary without
// calculated sizes is ignored, so placeholder values do not overwrite measured ones.
void ApplicationSizeCache::remember(const InstalledApplicationSummary& summary)
{
    const std::optional<QByteArray> key = entryKey(summary.application.bundleURL);
    if (!key || !summary.sizesAreCalculated)
        return;
    QHash<QByteArray, Entry> copy;
    quint64 version = 0;
    {
        const std::lock_guard guard(lock_);
        entries_.insert(*key,
                        {stamp(summary.application), summary.applicationSize, summary.relatedDataSize,
                         summary.relatedDataLocationCount, summary.applicationContainsSymbolicLinks});
        copy = entries_;
        version = ++version_;
    }
    save(copy, version);
}

void ApplicationSizeCache::save(const QHash<QByteArray, Entry>& entries, quint64 version)
{
    if (defaults_ == nullptr)
        return;
    const std::lock_guard guard(saveLock_);
    // Two threads may take versions 4 and 5 and arrive here in reverse. Once 5 is written, 4 is
    // not greater than `savedVersion_` and is dropped, so older contents do not replace newer
    // ones. The test and the write share one lock for that reason.
    if (version <= savedVersion_)
        return;
    savedVersion_ = version;
    defaults_->setValue(storageKey(), encodeEntries(entries));
}

} // namespace corvane
