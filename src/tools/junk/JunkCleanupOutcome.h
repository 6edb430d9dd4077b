#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace corvane {

// What became of one item of a clean: `skipped` leaves it in place because something
// changed or could not be verified; `failed` only when the final removal failed.
enum class JunkCleanupOutcomeDisposition : std::uint8_t {
    deleted,
    skipped,
    failed,
};

QString toString(JunkCleanupOutcomeDisposition disposition);
// Exactly "deleted", "skipped" or "failed".
std::optional<JunkCleanupOutcomeDisposition> junkCleanupOutcomeDispositionFromString(const QString& rawValue);
size_t qHash(JunkCleanupOutcomeDisposition disposition, size_t seed = 0) noexcept;

struct JunkCleanupOutcome {
    QString itemIdentifier; // the item's id
    JunkCleanupOutcomeDisposition disposition = JunkCleanupOutcomeDisposition::skipped;
    qint64 bytes = 0; // freed; 0 unless deleted
    QString message; // one fixed sentence for the user
    bool alreadyGone = false; // skipped: nothing was there any more, removed by hand or elsewhere
    // Of `bytes`, those of a Trash entry this app moved there this month: the month's cleared
    // total counted them with the move.
    qint64 alreadyCountedBytes = 0;
    // The item's files found gone before the clean reached them: a folder group's vanished
    // files, whatever became of the rest; an item wholly gone counts all of its files.
    qint64 goneFileCount = 0;

    bool operator==(const JunkCleanupOutcome&) const = default;
};

} // namespace corvane
