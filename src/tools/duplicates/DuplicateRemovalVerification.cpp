#include "tools/duplicates/DuplicateRemovalVerification.h"

#include <QFile>
#include <QUrl>

#include <algorithm>

namespace corvane {

DuplicateRemovalVerification::DuplicateRemovalVerification(const std::vector<DuplicateGroup>& groups,
                                                           const QSet<QString>& ticked)
{
    for (const DuplicateGroup& group : groups) {
        GroupChecks checks;
        checks.expected = group.fullHash;
        for (const DuplicateFileItem& item : group.items) {
            if (ticked.contains(item.id)) {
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
            answer_ = Answer::refused;
        groups_.push_back(std::move(checks));
    }
    tickedChecks_.resize(tickedCopies_.size());
    folderBytes_.resize(tickedCopies_.size());
    if (answer_ == Answer::pending && groups_.empty())
        answer_ = Answer::passed;
}

bool DuplicateRemovalVerification::holdsPackage() const
{
    return std::any_of(tickedCopies_.begin(), tickedCopies_.end(),
                       [](const DuplicateFileItem& item) { return item.isPackage; });
}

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

void DuplicateRemovalVerification::record(const DuplicateCopyCheck& check, std::optional<qint64> folderBytes)
{
    if (answer_ != Answer::pending)
        return;
    const GroupChecks& group = groups_[group_];
    if (step_ < group.ticked.size()) {
        if (!check.matches) {
            answer_ = Answer::refused;
            return;
        }
        tickedChecks_[group.ticked[step_]] = check;
        folderBytes_[group.ticked[step_]] = folderBytes;
        ++step_;
        return;
    }
    const bool sameFileAsATickedCopy =
        check.source && std::any_of(group.ticked.begin(), group.ticked.end(), [&](std::size_t position) {
            return tickedChecks_[position].source->identity == check.source->identity;
        });
    if (sameFileAsATickedCopy) {
        ++step_;
        if (step_ == group.ticked.size() + group.unticked.size())
            answer_ = Answer::refused;
        return;
    }
    if (!check.matches) {
        answer_ = Answer::refused;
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

QList<UserSelectedFileItem> DuplicateRemovalVerification::items() const
{
    QList<UserSelectedFileItem> items;
    if (answer_ != Answer::passed)
        return items;
    items.reserve(static_cast<qsizetype>(tickedCopies_.size()));
    for (std::size_t position = 0; position < tickedCopies_.size(); ++position) {
        const DuplicateFileItem& copy = tickedCopies_[position];
        const FingerprintSource& read = *tickedChecks_[position].source;
        UserSelectedFileItem item;
        item.id = copy.id;
        item.url = QUrl::fromLocalFile(QFile::decodeName(copy.url));
        item.relativePath = copy.relativePath;
        item.authorizedRootIdentifier = copy.authorizedRootIdentifier;
        UserSelectedFileExpectation expected;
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
