#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

struct CleanupReceiptRecord;

// What one Developer Files clean did: the bytes both stages freed, the places the folder clean
// emptied, the items the verified cleanup deleted and left, and one sentence per thing left.
struct DeveloperCleanOutcome {
    qint64 freedBytes = 0;
    int cleanedPlaces = 0;
    qint64 deletedFiles = 0;
    qint64 leftFiles = 0;
    QStringList leftReasons;

    bool operator==(const DeveloperCleanOutcome&) const = default;

    // Counts what a verified cleanup's receipt says it did.
    void add(const CleanupReceiptRecord& receipt);
    // "· 2 places cleaned, 40 files deleted, 1 left in place", or "· nothing needed cleaning".
    QString summaryLine() const;
    // The sentence met most often; the first of equally frequent ones.
    std::optional<QString> mostCommonReason() const;
};

// "of 1,200 files deleted", under the count while the verified cleanup deletes.
QString filesDeletedCaption(qint64 totalItemCount);

} // namespace corvane
