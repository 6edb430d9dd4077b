/*
 * Holds the pinned places as a set, for quick lookup, and mirrors them as a sorted list in the
 * settings, so the stored order never depends on the set's hashing.
 */
#include "tools/developercleanup/DeveloperCleanupPreferencesStore.h"

#include "platform/foundation/UserDefaults.h"

#include <algorithm>

namespace corvane {

DeveloperCleanupPreferencesStore::DeveloperCleanupPreferencesStore(UserDefaults& defaults, QObject* parent)
    : QObject(parent)
    , defaults_(defaults)
{
    // A missing value reads as an empty list, and a prefix stored twice becomes one pin.
    const QStringList stored = defaults_.stringListValue(key()).value_or(QStringList());
    pinned_ = QSet<QString>(stored.cbegin(), stored.cend());
}

QStringList DeveloperCleanupPreferencesStore::pinnedPrefixList() const
{
    QStringList sorted(pinned_.cbegin(), pinned_.cend());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

bool DeveloperCleanupPreferencesStore::isPinned(const QString& relativePathPrefix) const
{
    return pinned_.contains(relativePathPrefix);
}

void DeveloperCleanupPreferencesStore::togglePin(const QString& relativePathPrefix)
{
    if (pinned_.contains(relativePathPrefix))
        pinned_.remove(relativePathPrefix);
    else
        pinned_.insert(relativePathPrefix);
    // The set and the settings are both updated before the signal, so a slot that reads the pins
    // back gets the new list.
    defaults_.setValue(key(), pinnedPrefixList());
    Q_EMIT pinnedRelativePathPrefixesChanged();
}

} // namespace corvane
