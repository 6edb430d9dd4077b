/*
 * Keeps the ticks in a list for their order and a hash for their values, which change together,
 * and the reviews in a second hash under the same ids. The sorted lists are built on first read
 * and dropped by each change of the ticks, so a reference from items(), applications() or
 * filesAndFolders() lasts only until the next one. A review's progress leaves them alone, which is
 * why application bytes are looked up at each call.
 */
#include "tools/veviroduz/view/SpaceMapSelection.h"

#include "navigation/EditionRoutes.h"
#include "tools/uninstaller/AppUninstallerViewModel.h"

#include <algorithm>
#include <vector>

namespace corvane {

bool SpaceMapSelection::canSelect(const VevirOduzItem& item, DistributionEdition edition)
{
    // Decided before kind and risk are looked at: an application's risk does not matter here, only
    // whether the edition has the uninstaller.
    if (isApplication(item))
        return !isLeftOut(AppRoute::appUninstaller, edition);
    return (item.kind == VevirOduzItemKind::directory || item.kind == VevirOduzItemKind::file)
        && item.risk == CleanupRisk::moderate;
}

bool SpaceMapSelection::isApplication(const VevirOduzItem& item)
{
    return item.handoff == AppRoute::appUninstaller;
}

QString SpaceMapSelection::parentPath(const QString& relativePath)
{
    // "a/b/c" gives "a/b"; a path with no slash, such as "a", gives an empty string.
    const qsizetype slash = relativePath.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : relativePath.first(slash);
}

std::optional<VevirOduzItem> SpaceMapSelection::item(const QString& id) const
{
    const auto found = items_.constFind(id);
    return found == items_.cend() ? std::nullopt : std::optional<VevirOduzItem>(*found);
}

void SpaceMapSelection::tick(const VevirOduzItem& item)
{
    // Ticking an id again keeps its place in the order but replaces the stored value below.
    // Without this test the id would be listed twice, and untick, which removes one entry, would
    // leave the other behind.
    if (!items_.contains(item.id))
        ids_.append(item.id);
    items_.insert(item.id, item);
    sorted_.reset();
}

void SpaceMapSelection::untick(const QString& id)
{
    ids_.removeOne(id);
    items_.remove(id);
    forgetReview(id);
    sorted_.reset();
}

void SpaceMapSelection::untick(const QSet<QString>& ids)
{
    // Testing each tick against the set costs one pass, where removing the ids one by one would
    // search the list again for each.
    ids_.removeIf([&ids](const QString& id) { return ids.contains(id); });
    for (const QString& id : ids) {
        items_.remove(id);
        forgetReview(id);
    }
    sorted_.reset();
}

void SpaceMapSelection::clear()
{
    ids_.clear();
    items_.clear();
    sorted_.reset();
    // Dropping a stop_source does not request a stop, so each wait is told to stop before its
    // review goes.
    for (AppReview& review : reviews_)
        review.task.request_stop();
    reviews_.clear();
}

const SpaceMapSelection::Sorted& SpaceMapSelection::sorted() const
{
    if (sorted_)
        return *sorted_;
    Sorted& made = sorted_.emplace();
    // Sorted as pointers and copied once: an item is large, and a sort moves each many times.
    std::vector<const VevirOduzItem*> picked;
    picked.reserve(size_t(ids_.size()));
    for (const QString& id : ids_) {
        const auto found = items_.constFind(id);
        // A tick that may not be selected stays in ids() and contains() but is missing from the
        // sorted lists and so from the total.
        if (found != items_.cend() && canSelect(*found))
            picked.push_back(&*found);
    }
    // Stability is what keeps equal allocations in ticking order, since picked was filled from
    // ids_.
    std::stable_sort(picked.begin(), picked.end(), [](const VevirOduzItem* left, const VevirOduzItem* right) {
        return left->allocatedSize > right->allocatedSize;
    });
    made.items.reserve(qsizetype(picked.size()));
    for (const VevirOduzItem* item : picked)
        made.items.append(*item);
    for (const VevirOduzItem& item : std::as_const(made.items)) {
        if (isApplication(item)) {
            made.applications.append(item);
        } else {
            made.filesAndFolders.append(item);
            // Uses the same larger-of-two rule as bytes(), so the total agrees with the single
            // items.
            made.filesAndFoldersBytes += std::max(item.logicalSize, item.allocatedSize);
        }
    }
    return made;
}

const QList<VevirOduzItem>& SpaceMapSelection::items() const
{
    return sorted().items;
}

const QList<VevirOduzItem>& SpaceMapSelection::applications() const
{
    return sorted().applications;
}

const QList<VevirOduzItem>& SpaceMapSelection::filesAndFolders() const
{
    return sorted().filesAndFolders;
}

void SpaceMapSelection::startReview(const QString& id, std::shared_ptr<AppUninstallerViewModel> remover,
                                    std::stop_source task)
{
    // Stops the older wait first; inserting over the entry would replace it without a stop
    // request.
    forgetReview(id);
    reviews_.insert(id, AppReview{SpaceMapAppCheck::checking(), std::move(remover), std::move(task)});
}

void SpaceMapSelection::forgetReview(const QString& id)
{
    const auto found = reviews_.find(id);
    if (found == reviews_.end())
        return;
    found->task.request_stop();
    reviews_.erase(found);
}

const SpaceMapSelection::AppReview* SpaceMapSelection::review(const QString& id) const
{
    const auto found = reviews_.constFind(id);
    return found == reviews_.cend() ? nullptr : &*found;
}

bool SpaceMapSelection::setCheck(const QString& id, const AppUninstallerViewModel* remover, SpaceMapAppCheck check)
{
    const auto found = reviews_.find(id);
    // If an application is unticked and ticked again while its check runs, the old check's result
    // still arrives, but with the old remover. Comparing pointers drops it, and false tells the
    // caller that nothing was stored.
    if (found == reviews_.end() || found->remover.get() != remover)
        return false;
    found->check = std::move(check);
    return true;
}

qint64 SpaceMapSelection::bytes(const VevirOduzItem& item) const
{
    // An application of 5 logical and 8 allocated bytes counts 8 until its check is ready; if that
    // check finds 20, it counts 20.
    if (const AppReview* found = review(item.id)) {
        if (const SpaceMapAppCheck::Ready* ready = found->check.readyCheck())
            return ready->bytes;
    }
    return std::max(item.logicalSize, item.allocatedSize);
}

qint64 SpaceMapSelection::totalBytes() const
{
    qint64 total = sorted().filesAndFoldersBytes;
    // Added up at each call, because setCheck changes these bytes without resetting the sorted
    // lists.
    for (const VevirOduzItem& item : applications())
        total += bytes(item);
    return total;
}

bool SpaceMapSelection::isCheckingApplications() const
{
    const QList<VevirOduzItem>& apps = applications();
    return std::any_of(apps.cbegin(), apps.cend(), [this](const VevirOduzItem& item) {
        // An application with no review counts as not being checked.
        const AppReview* found = review(item.id);
        return found && found->check.current() == SpaceMapAppCheck::Case::checking;
    });
}

} // namespace corvane
