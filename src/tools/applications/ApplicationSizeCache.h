#pragma once

#include "tools/applications/InstalledApplicationSummary.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <mutex>
#include <optional>

namespace corvane {

class UserDefaults;

// Remembers the sizes last measured for each application, keyed by the bytes of its standardized
// bundle path, with a stamp of the bundle's modification time and version: an application updated
// in place stops matching until it is measured again. A path whose text was read lossily (it
// holds U+FFFD) may stand for several bundles, so it is neither remembered nor answered. Safe to
// use from any thread.
class ApplicationSizeCache {
public:
    struct Entry {
        QString stamp;
        qint64 applicationSize = 0;
        qint64 relatedDataSize = 0;
        qint64 relatedDataLocationCount = 0;
        bool applicationContainsSymbolicLinks = false;

        bool operator==(const Entry&) const = default;
    };

    // Without defaults nothing is loaded or saved. Stored data that cannot be read whole
    // starts the cache empty; a stored path read lossily is left out.
    explicit ApplicationSizeCache(UserDefaults* defaults = nullptr);

    // The process's cache, on the application's standard defaults.
    static ApplicationSizeCache& shared();

    static QString storageKey() { return QStringLiteral("applications.sizeCache.v1"); }

    // The remembered sizes when the stamp still matches.
    std::optional<InstalledApplicationSummary> cachedSummary(const InstalledApplicationDescriptor& application) const;

    // Records the measured summaries, forgets applications that are not in the list, and saves.
    void store(const QList<InstalledApplicationSummary>& summaries);

    // Lets go of the sizes of these bundles, which no longer describe what is on the disk, and
    // saves; a later measurement is remembered through `remember` or the next store.
    void forget(const QStringList& bundlePaths);
    // Records one application's new measurement, leaving the others as they are, and saves.
    void remember(const InstalledApplicationSummary& summary);

    // The bundle's modification time in whole seconds since 1970 (0 when unreadable), "|", and
    // the version (empty when absent).
    static QString stamp(const InstalledApplicationDescriptor& application);

private:
    // Saves the entries as they stood at `version`, unless a later version was saved already.
    void save(const QHash<QByteArray, Entry>& entries, quint64 version);

    UserDefaults* defaults_;
    mutable std::mutex lock_;
    QHash<QByteArray, Entry> entries_;
    quint64 version_ = 0;
    // Saves run outside the entries' lock, so two of them from two threads may cross: the one
    // holding the older entries must not write over the newer ones.
    std::mutex saveLock_;
    quint64 savedVersion_ = 0;
};

} // namespace corvane
