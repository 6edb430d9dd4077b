#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace corvane {

// Hits and misses of the fingerprint cache since the process started. Screens read it before
// and after a scan and summarise the difference.
struct FingerprintCacheStatistics {
    qint64 partialHits = 0;
    qint64 partialMisses = 0;
    qint64 fullHits = 0;
    qint64 fullMisses = 0;
    qint64 photoHits = 0;
    qint64 photoMisses = 0;

    bool operator==(const FingerprintCacheStatistics&) const = default;

    // "<total> fingerprints checked · <reused> reused · <new> newly analyzed"; none when nothing was checked.
    std::optional<QString> fingerprintSummary(const QLocale& locale = QLocale()) const;
    // The same for photos.
    std::optional<QString> photoSummary(const QLocale& locale = QLocale()) const;
};

// Field by field: what happened between two readings.
FingerprintCacheStatistics operator-(const FingerprintCacheStatistics& later,
                                     const FingerprintCacheStatistics& earlier);

} // namespace corvane
