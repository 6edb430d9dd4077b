/*
 * Turns the digest groups of a run into finished duplicate groups and puts them in order.
 * appendDuplicateGroups picks the groups with at least two candidates and splits them among jobs,
 * which build each item from the scan's data plus dates and private size read from the file.
 * Within a group the candidates' order matters, since the first name of a file is the plain copy
 * and later names become hard links. sortDuplicateGroups relies on those marks through the groups'
 * byte figures, so it belongs after the items are filled.
 */
#include "tools/duplicates/DuplicateGroupAssembly.h"

#include "disk/DiskIndexPaths.h"
#include "disk/FileTimestamp.h"
#include "platform/concurrency/BoundedTaskGroup.h"
#include "platform/concurrency/StopToken.h"
#include "platform/foundation/StandardCompare.h"
#include "platform/foundation/UuidText.h"
#include "platform/fs/CloneSharing.h"
#include "platform/fs/FileDates.h"

#include <QUuid>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>
#include <set>
#include <utility>

namespace corvane {

namespace {

std::optional<FileTimestamp> fileTimestampOf(bool present, std::int64_t seconds, std::int32_t nanoseconds)
{
    if (!present)
        return std::nullopt;
    return FileTimestamp{seconds, nanoseconds};
}

// Whether the file systems of candidates' devices can share blocks between files, asked once
// per device: where they cannot, a copy has no private size, and its file need not be opened to
// learn that.
class BlockSharingByDevice {
public:
    bool mayShare(const DuplicateCandidateFile& candidate, const QByteArray& path)
    {
        const std::uint64_t device = candidate.identity.device;
        // Zero gives no device to compare the answer with, so the file itself is asked.
        if (device == 0)
            return true;
        if (known_ && device_ == device)
            return answer_;
        std::uint64_t found = 0;
        const bool answer = fileSystemAtMayShareBlocks(path.constData(), &found);
        // A path that no longer leads to the candidate's device settles nothing: the file is asked.
        if (found != device)
            return true;
        // Only an answer confirmed for this device is stored. One device is remembered at a time,
        // so a run of candidates on the same device asks once.
        known_ = true;
        device_ = device;
        answer_ = answer;
        return answer;
    }

private:
    bool known_ = false;
    std::uint64_t device_ = 0;
    bool answer_ = false;
};

// seenIdentities must be the same set for all candidates of a group and empty at its start, as it
// decides which name of a file is marked as a hard link.
DuplicateFileItem makeDuplicateItem(const DuplicateCandidateFile& candidate,
                                    std::set<std::pair<std::uint64_t, std::uint64_t>>& seenIdentities,
                                    BlockSharingByDevice& sharing)
{
    DuplicateFileItem item;
    item.id = uuidText(QUuid::createUuid());
    item.url = standardizedPathBytes(candidate.url);
    item.displayName = candidate.displayName();
    item.relativePath = candidate.relativePath();
    item.authorizedRootIdentifier = candidate.authorizedRootIdentifier;
    item.logicalSize = candidate.logicalSize;
    item.allocatedSize = candidate.allocatedSize;
    item.category = candidate.category();
    item.duplicateCategory = candidate.duplicateCategory;
    // Copies mostly lie on one volume: they share its text instead of holding one each.
    thread_local std::pair<std::uint64_t, std::optional<QString>> lastVolume{0, std::nullopt};
    // Zero is also the cache's starting value, so it is never taken as a match; otherwise the
    // first such candidate would get the initial empty text. Being per thread, the cache needs no
    // lock.
    if (candidate.identity.device == 0 || candidate.identity.device != lastVolume.first)
        lastVolume = {candidate.identity.device, candidate.volumeIdentifier()};
    item.volumeIdentifier = lastVolume.second;
    item.fileResourceIdentifier = candidate.fileResourceIdentifier();
    item.isPackage = candidate.isPackage;
    // A package counts as having one name, so its own link count cannot make the group treat it as
    // freeing nothing.
    item.linkCount = candidate.isPackage ? 1 : candidate.linkCount;

    FileDates dates;
    const bool datesRead = readFileDates(item.url.constData(), &dates) == 0;
    // The two dates prefer opposite sources: the creation date comes from the scan and falls back
    // to the file, while the modification date comes from the file and falls back to the scan when
    // reading fails.
    item.creationDate = candidate.creationDate
        ? candidate.creationDate
        : fileTimestampOf(datesRead && dates.hasCreation, dates.creationSeconds, dates.creationNanoseconds);
    item.modificationDate = datesRead ? FileTimestamp{dates.modificationSeconds, dates.modificationNanoseconds}
                                      : candidate.modificationDate;

    // emplace reports false when the device and inode pair is already in the set, which means an
    // earlier candidate named the same file. A candidate without an identity is never marked.
    if (candidate.hasIdentity())
        item.isHardLink = !seenIdentities.emplace(candidate.identity.device, candidate.identity.inode).second;
    // The private size stays unset for hard links and packages, where blocks cannot be shared, and
    // when the query fails.
    if (!item.isHardLink && !item.isPackage && sharing.mayShare(candidate, item.url)) {
        std::int64_t privateSize = 0;
        std::int32_t error = 0;
        if (fileCloneUniqueSize(item.url.constData(), &privateSize, &error) == 0)
            item.privateSize = privateSize;
    }
    return item;
}

DuplicateGroup makeDuplicateGroup(const FingerprintGroupKey& key, const DetectorCandidates& candidates,
                                  BlockSharingByDevice& sharing)
{
    DuplicateGroup group;
    // A logical size of 4096 gives "4096:" followed by the digest in hex, so the id depends on
    // content alone and not on paths or order.
    group.id = QString::number(key.logicalSize) + QLatin1Char(':') + key.hash.hexText();
    group.fullHash = group.id;
    group.fileSize = key.logicalSize;
    group.items.reserve(static_cast<std::size_t>(candidates.size()));
    std::set<std::pair<std::uint64_t, std::uint64_t>> seenIdentities;
    for (const DuplicateCandidateFile* candidate : candidates)
        group.items.push_back(makeDuplicateItem(*candidate, seenIdentities, sharing));
    return group;
}

} // namespace

// The groups of two or more copies among a run's full digests, each copy's dates and private
// size read from its file, beside each other on the jobs' threads.
void appendDuplicateGroups(const FingerprintGroups& digestGroups, const BoundedTaskGroup& jobs,
                           std::vector<DuplicateGroup>& groups, const std::stop_token& stop)
{
    // These point into digestGroups, which must stay unchanged until the jobs have finished.
    std::vector<const std::pair<FingerprintGroupKey, DetectorCandidates>*> confirmed;
    for (const auto& group : digestGroups.all()) {
        if (group.second.size() >= 2)
            confirmed.push_back(&group);
    }
    const std::size_t first = groups.size();
    // All slots exist before a job starts, so jobs write to separate elements without a lock and
    // nothing moves under them. The result keeps the order of digestGroups whichever thread
    // finishes first. Groups already in the vector stay in front.
    groups.resize(first + confirmed.size());
    constexpr std::size_t groupsPerJob = 64;
    // Rounded up so the last partial batch gets a job: 130 groups make 3 jobs, covering 0 to 63,
    // 64 to 127 and 128 to 129. No groups make no jobs.
    jobs.run((confirmed.size() + groupsPerJob - 1) / groupsPerJob,
             [&](std::size_t job, std::stop_token jobStop) {
                 const std::size_t end = std::min(confirmed.size(), (job + 1) * groupsPerJob);
                 // One per job, as its remembered answer is changed without a lock.
                 BlockSharingByDevice sharing;
                 for (std::size_t index = job * groupsPerJob; index < end; ++index) {
                     throwIfStopped(jobStop);
                     groups[first + index] =
                         makeDuplicateGroup(confirmed[index]->first, confirmed[index]->second, sharing);
                 }
             },
             {}, stop);
}

// The returned order, with each group's figures worked out once.
void sortDuplicateGroups(std::vector<DuplicateGroup>& groups)
{
    struct Figures {
        qint64 wasted;
        qint64 total;
        QString name;
    };
    std::vector<Figures> figures;
    figures.reserve(groups.size());
    for (const DuplicateGroup& group : groups)
        figures.push_back({group.wastedBytes(), group.totalBytes(), group.displayName()});
    std::vector<std::size_t> order(groups.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorting indices moves small numbers instead of whole groups, and figures can be looked up by
    // the original position. Groups equal in all three figures keep their earlier order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t left, std::size_t right) {
        const Figures& a = figures[left];
        const Figures& b = figures[right];
        if (a.wasted != b.wasted)
            return a.wasted > b.wasted;
        if (a.total != b.total)
            return a.total > b.total;
        return standardCompare(a.name, b.name) < 0;
    });
    std::vector<DuplicateGroup> sorted;
    sorted.reserve(groups.size());
    // order holds each index exactly once, so no group is moved from twice.
    for (const std::size_t index : order)
        sorted.push_back(std::move(groups[index]));
    groups = std::move(sorted);
}

} // namespace corvane
