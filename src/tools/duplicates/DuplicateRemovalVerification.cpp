/*
 * Decides whether the ticked copies may be removed, as a sequence of checks the caller carries
 * out. The caller asks next for a copy, examines it and hands the outcome to record, until next
 * returns nothing. In each group all ticked copies are checked first, then unticked ones until one
 * proves to be a matching copy that will remain. The first refusal ends the sequence, and only a
 * passed one makes items return anything.
 */
#include "tools/duplicates/DuplicateRemovalVerification.h"

#include "platform/foundation/PathText.h"
#include "platform/foundation/SaturatingSum.h"

#include <QUrl>

#include <algorithm>
#include <map>

namespace corvane {

namespace {

// A path without a slash is returned whole, as lastIndexOf gives -1.
QByteArray entryName(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// Whether `staying`, the same file as the ticked copy, still holds it once that copy's name is
// gone: a second name of the file, not the same folder entry reached by another path.
bool isAnotherName(const DuplicateFileItem& tickedCopy, const DuplicateCopyCheck& ticked,
                   const DuplicateFileItem& stayingCopy, const DuplicateCopyCheck& staying)
{
    // With a link count below 2 the file has a single name, so two paths to it must reach the same
    // entry.
    if (!staying.matches || !ticked.folder || !staying.folder || staying.source->linkCount < 2)
        return false;
    // Two names in one folder, or one name in two folders, are separate entries. The same name in
    // the same folder is one entry, however different the paths look, and would vanish with the
    // ticked copy.
    return *ticked.folder != *staying.folder || entryName(tickedCopy.url) != entryName(stayingCopy.url);
}

} // namespace

DuplicateRemovalVerification::DuplicateRemovalVerification(const std::vector<DuplicateGroup>& groups,
                                                           const QSet<QString>& ticked)
{
    for (const DuplicateGroup& group : groups) {
        GroupChecks checks;
        checks.expected = group.fullHash;
        for (const DuplicateFileItem& item : group.items) {
            if (ticked.contains(item.id)) {
                // Groups refer to ticked copies by position, and tickedCopies_, tickedChecks_ and
                // folderBytes_ share these positions across all groups.
                checks.ticked.push_back(tickedCopies_.size());
                tickedCopies_.push_back(item);
            } else {
                checks.unticked.push_back(item);
            }
        }
        if (checks.ticked.empty())
            continue;
        // A group whose every copy is ticked would lose them all: refused before anything is read.
        if (checks.unticked.empty())
            refuse(Refusal::everyCopyTicked);
        groups_.push_back(std::move(checks));
    }
    tickedChecks_.resize(tickedCopies_.size());
    folderBytes_.resize(tickedCopies_.size());
    // With no group to check, next would index an empty list, so the answer is settled here. A
    // refusal made above must stand.
    if (answer_ == Answer::pending && groups_.empty())
        answer_ = Answer::passed;
}

bool DuplicateRemovalVerification::holdsPackage() const
{
    return std::any_of(tickedCopies_.begin(), tickedCopies_.end(),
                       [](const DuplicateFileItem& item) { return item.isPackage; });
}

// Changes nothing: the same check is returned until record moves on. Steps count through the
// ticked copies first and then the unticked ones.
std::optional<DuplicateRemovalVerification::Check> DuplicateRemovalVerification::next() const
{
    if (answer_ != Answer::pending)
        return std::nullopt;
    const GroupChecks& group = groups_[group_];
    if (step_ < group.ticked.size()) {
        const DuplicateFileItem& copy = tickedCopies_[group.ticked[step_]];
        return Check{copy, group.expected, copy.isPackage};
    }
    return Check{group.unticked[step_ - group.ticked.size()], group.expected, false};
}

// Takes the outcome of the check next last returned. With 2 ticked and 3 unticked copies, steps 0
// and 1 must both match; step 2 ends the group if that copy matches and remains by itself, and
// steps 3 and 4 are then not asked for.
void DuplicateRemovalVerification::record(const DuplicateCopyCheck& check, std::optional<qint64> folderBytes)
{
    if (answer_ != Answer::pending)
        return;
    const GroupChecks& group = groups_[group_];
    if (step_ < group.ticked.size()) {
        if (!check.matches) {
            refuse(Refusal::copyChanged);
            return;
        }
        tickedChecks_[group.ticked[step_]] = check;
        folderBytes_[group.ticked[step_]] = folderBytes;
        ++step_;
        return;
    }
    const DuplicateFileItem& staying = group.unticked[step_ - group.ticked.size()];
    // The ticked checks of this group are all recorded by now, and their sources are read without
    // a test, so a matching check must carry its source.
    const auto sameFile = !check.source
        ? group.ticked.end()
        : std::find_if(group.ticked.begin(), group.ticked.end(), [&](std::size_t position) {
              return tickedChecks_[position].source->identity == check.source->identity;
          });
    if (sameFile != group.ticked.end()
        && !isAnotherName(tickedCopies_[*sameFile], tickedChecks_[*sameFile], staying, check)) {
        // This copy proves nothing about what remains, but a later one may, so the group is
        // refused only when the last unticked copy has also turned out to be a ticked one.
        ++step_;
        if (step_ == group.ticked.size() + group.unticked.size())
            refuse(Refusal::tickedCopyReachedTwice);
        return;
    }
    // An unticked copy that is a different file and no longer matches refuses at once, without
    // trying those after it.
    if (!check.matches) {
        refuse(Refusal::copyChanged);
        return;
    }
    finishGroup();
}

void DuplicateRemovalVerification::finishGroup()
{
    ++group_;
    step_ = 0;
    if (group_ == groups_.size())
        answer_ = Answer::passed;
}

// Keeps the first reason, since the constructor can refuse for several groups.
void DuplicateRemovalVerification::refuse(Refusal refusal)
{
    answer_ = Answer::refused;
    if (!refusal_)
        refusal_ = refusal;
}

QString DuplicateRemovalVerification::refusalSentence(Refusal refusal)
{
    switch (refusal) {
    case Refusal::everyCopyTicked:
        return QStringLiteral("Every copy of a group was selected. Nothing was moved. Keep one copy of each group.");
    case Refusal::tickedCopyReachedTwice:
        return QStringLiteral(
            "A copy that would stay is a selected copy seen through another path. Nothing was "
            "moved. Keep another copy of that group.");
    case Refusal::copyChanged:
        break;
    }
    return QStringLiteral(
        "One or more copies changed after the scan. Nothing was moved. Rescan to review the current files.");
}

// The part of the moved copies' summed sizes that moving them does not free. For a file of 4096
// bytes with 3 names, moving 2 leaves all 8192 counted bytes held; moving all 3 counts 12288, of
// which 8192 are held and 4096 freed. A file with one name adds nothing.
qint64 DuplicateRemovalVerification::bytesStillHeld(const QSet<QString>& moved) const
{
    struct File {
        std::uint64_t names = 1;
        std::uint64_t movedNames = 0;
        qint64 bytes = 0; // the allocated size of one name
    };
    std::map<std::pair<std::uint64_t, std::uint64_t>, File> files;
    for (std::size_t position = 0; position < tickedCopies_.size(); ++position) {
        const std::optional<FingerprintSource>& read = tickedChecks_[position].source;
        if (!read || read->isFolder || !moved.contains(tickedCopies_[position].id))
            continue;
        // Names of one file share its device and inode and so meet in one record, even when they
        // were ticked in different groups. The link count is the one read during the check.
        File& file = files[{read->identity.device, read->identity.inode}];
        file.names = read->linkCount;
        file.bytes = tickedCopies_[position].allocatedSize;
        ++file.movedNames;
    }
    qint64 held = 0;
    for (const auto& [identity, file] : files) {
        // Counted once per name moved; freed once, and only with the last name.
        const std::uint64_t counted = file.names > file.movedNames ? file.movedNames : file.movedNames - 1;
        // Added one name at a time so that a huge total saturates instead of overflowing. An entry
        // exists only once a name has moved, so the subtraction above cannot go below zero.
        for (std::uint64_t name = 0; name < counted; ++name)
            held = saturatingAdd(held, file.bytes);
    }
    return held;
}

QList<UserSelectedFileItem> DuplicateRemovalVerification::items() const
{
    QList<UserSelectedFileItem> items;
    if (answer_ != Answer::passed)
        return items;
    items.reserve(static_cast<qsizetype>(tickedCopies_.size()));
    for (std::size_t position = 0; position < tickedCopies_.size(); ++position) {
        const DuplicateFileItem& copy = tickedCopies_[position];
        // Present for each ticked copy, because the answer passes only after all of them were
        // recorded as matching.
        const FingerprintSource& read = *tickedChecks_[position].source;
        UserSelectedFileItem item;
        item.id = copy.id;
        item.url = QUrl::fromLocalFile(pathText(copy.url));
        item.relativePath = copy.relativePath;
        item.authorizedRootIdentifier = copy.authorizedRootIdentifier;
        UserSelectedFileExpectation expected;
        // The expected identity, size and date come from what the check read, not from the scan,
        // so they describe the file that was actually compared.
        expected.volumeIdentifier = QString::fromStdString(read.identity.deviceText());
        expected.fileIdentifier = QString::fromStdString(read.identity.inodeText());
        if (read.isFolder) {
            // The service counts a folder by the bytes it is given and measures it again to see
            // that they still hold.
            item.expectedBytes = folderBytes_[position];
            expected.logicalSize = folderBytes_[position].value_or(0);
        } else {
            expected.logicalSize = read.size;
            expected.modificationDate = read.modificationDate;
        }
        item.expected = expected;
        items.append(std::move(item));
    }
    return items;
}

} // namespace corvane
