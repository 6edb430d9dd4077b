/*
 * Turns lookup counters into a line of text for display. Both summaries pass their hits and misses
 * to one helper, and subtracting an earlier reading from a later one gives the counters for a
 * single scan.
 */
#include "storage/fingerprints/FingerprintCacheStatistics.h"

namespace corvane {

namespace {

std::optional<QString> summary(qint64 reused, qint64 analyzed, const QString& checkedPhrase, const QLocale& locale)
{
    const qint64 total = reused + analyzed;
    if (total == 0)
        return std::nullopt;
    return locale.toString(total) + checkedPhrase + locale.toString(reused) + QStringLiteral(" reused · ")
        + locale.toString(analyzed) + QStringLiteral(" newly analyzed");
}

} // namespace

std::optional<QString> FingerprintCacheStatistics::fingerprintSummary(const QLocale& locale) const
{
    // Partial and full lookups are added up, so a file looked up both ways counts twice: 3 + 1
    // hits and 2 + 0 misses read as 6 checked, 4 reused, 2 newly analyzed.
    return summary(partialHits + fullHits, partialMisses + fullMisses, QStringLiteral(" fingerprints checked · "),
                   locale);
}

std::optional<QString> FingerprintCacheStatistics::photoSummary(const QLocale& locale) const
{
    return summary(photoHits, photoMisses, QStringLiteral(" photos checked · "), locale);
}

// A counter added to the struct must be added here too, or its difference stays 0.
FingerprintCacheStatistics operator-(const FingerprintCacheStatistics& later, const FingerprintCacheStatistics& earlier)
{
    return FingerprintCacheStatistics{
        .partialHits = later.partialHits - earlier.partialHits,
        .partialMisses = later.partialMisses - earlier.partialMisses,
        .fullHits = later.fullHits - earlier.fullHits,
        .fullMisses = later.fullMisses - earlier.fullMisses,
        .photoHits = later.photoHits - earlier.photoHits,
        .photoMisses = later.photoMisses - earlier.photoMisses,
    };
}

} // namespace corvane
