#pragma once

#include "tools/developer/DeveloperFolderCleanupService.h"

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

// Where the page's clean stands: checking, emptying folders with the newest progress, deleting
// through the verified cleanup, or ended done with its outcome or failed with a sentence.
struct DeveloperCleanRun {
    enum class Kind { folders, done, failed, checking, deleting };

    Kind kind = Kind::checking;
    DeveloperFolderCleanupService::Progress progress; // folders
    DeveloperCleanOutcome outcome; // done
    QString failure; // failed

    bool operator==(const DeveloperCleanRun&) const = default;

    static DeveloperCleanRun checking() { return {}; }
    static DeveloperCleanRun deleting() { return {Kind::deleting, {}, {}, {}}; }
    static DeveloperCleanRun folders(DeveloperFolderCleanupService::Progress progress)
    {
        return {Kind::folders, std::move(progress), {}, {}};
    }
    static DeveloperCleanRun done(DeveloperCleanOutcome outcome) { return {Kind::done, {}, std::move(outcome), {}}; }
    static DeveloperCleanRun failed(QString sentence) { return {Kind::failed, {}, {}, std::move(sentence)}; }
};

} // namespace corvane
