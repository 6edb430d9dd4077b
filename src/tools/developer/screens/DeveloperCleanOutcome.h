#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

struct CleanupReceiptRecord;

// What one Developer Files clean did: the bytes both stages freed, the places the folder clean
// emptied, the items the verified cleanup deleted and left, one sentence per thing left, the
// ticked places that were gone before the clean reached them and the places found gone after it.
struct DeveloperCleanOutcome {
    qint64 freedBytes = 0;
    int cleanedPlaces = 0;
    qint64 deletedFiles = 0;
    qint64 leftFiles = 0;
    QStringList leftReasons;
    int alreadyGonePlaces = 0;
    QSet<QString> removedPrefixes; // below the scan root
    QSet<QString> emptiedPrefixes; // folders that stay with nothing left in them, below the scan root

    bool operator==(const DeveloperCleanOutcome&) const = default;

    // Counts what a verified cleanup's receipt says it did.
    void add(const CleanupReceiptRecord& receipt);
    // "· 2 places cleaned, 40 files deleted, 1 left in place, 1 ticked place was already gone", or
    // "· nothing needed cleaning".
    QString summaryLine() const;
    // The sentence met most often; the first of equally frequent ones.
    std::optional<QString> mostCommonReason() const;
};

// "of 1,200 files deleted", under the count while the verified cleanup deletes.
QString filesDeletedCaption(qint64 totalItemCount);

} // namespace corvane
