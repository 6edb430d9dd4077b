#pragma once

#include "tools/duplicates/DuplicateCopyCheck.h"
#include "tools/duplicates/DuplicateGroup.h"

#include "cleanup/removal/UserSelectedFileItem.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace corvane {

// The checks before ticked copies are removed, one after another: in every group holding a
// ticked copy, each ticked copy in order, then the group's reference, the first unticked copy
// that still holds the group's content once the ticked ones are gone. Another name of a ticked
// file does (another entry, in another folder or under another name, of a file with two or more
// names); the very entry of a ticked copy reached through a second mount does not, so it is
// passed over. A group without a reference, or any copy that no longer reads as its group,
// refuses the removal.
class DuplicateRemovalVerification {
public:
    enum class Answer { pending, passed, refused };
    enum class Refusal { copyChanged, everyCopyTicked, tickedCopyReachedTwice };

    struct Check {
        DuplicateFileItem copy;
        QString expected; // the group's identity
        // A ticked package: its folder is measured too, so its bytes can be counted when it goes.
        bool measuresFolder = false;
    };

    // Takes the ticked copies of `groups`; ticks of copies in no group play no part.
    DuplicateRemovalVerification(const std::vector<DuplicateGroup>& groups, const QSet<QString>& ticked);

    // In group and copy order.
    const std::vector<DuplicateFileItem>& tickedCopies() const { return tickedCopies_; }
    bool holdsPackage() const;
    Answer answer() const { return answer_; }
    std::optional<Refusal> refusal() const { return refusal_; }
    // The sentence the page shows for a refusal, saying why nothing was moved.
    static QString refusalSentence(Refusal refusal);

    // The copy to read next; none once the answer is in.
    std::optional<Check> next() const;
    // What reading the copy `next` named gave; `folderBytes` for a measured package folder.
    void record(const DuplicateCopyCheck& check, std::optional<qint64> folderBytes = std::nullopt);

    // Once passed, what the trash service is handed: each ticked copy tied to the file its check
    // read (device, inode, size and date; a package by its folder), so that nothing else goes in
    // its place.
    QList<UserSelectedFileItem> items() const;

    // Of the bytes the trash service counts for the copies of `moved` (each copy's allocated
    // size), those that stay on the disk: a file loses its bytes only with its last name.
    qint64 bytesStillHeld(const QSet<QString>& moved) const;

private:
    struct GroupChecks {
        QString expected;
        std::vector<std::size_t> ticked; // positions in tickedCopies_
        std::vector<DuplicateFileItem> unticked;
    };

    void finishGroup();
    void refuse(Refusal refusal);

    std::vector<DuplicateFileItem> tickedCopies_;
    std::vector<DuplicateCopyCheck> tickedChecks_;
    std::vector<std::optional<qint64>> folderBytes_;
    std::vector<GroupChecks> groups_;
    std::size_t group_ = 0;
    std::size_t step_ = 0; // within the group: its ticked copies, then its unticked ones
    Answer answer_ = Answer::pending;
    std::optional<Refusal> refusal_;
};

} // namespace corvane
