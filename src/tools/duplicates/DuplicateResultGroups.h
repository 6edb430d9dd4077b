#pragma once

#include "tools/duplicates/DuplicateGroup.h"
#include "tools/duplicates/DuplicateGroupOrder.h"
#include "tools/duplicates/DuplicateSelectionPolicy.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <vector>

namespace corvane {

// The groups of the current result as one value shared between the page's lists and the workers
// that filter them: each group and copy found by id at once, the size that removing each copy
// frees (0 for one of several names of a file, in the group or elsewhere), and the order keys, worked out by the first
// refresh that needs them. Never changed once made: a change of the groups makes a new one.
class DuplicateResultGroups {
public:
    struct CopyPlace {
        std::size_t group = 0;
        std::size_t item = 0;
        qint64 size = 0; // the copy's effective size, 0 when its file keeps another name
        // Not one of several names of a file in its group (DuplicateGroup::copiesSharingAFile).
        bool mayBeTicked = true;
    };

    using Groups = std::shared_ptr<const std::vector<DuplicateGroup>>;

    DuplicateResultGroups();
    // `names` places the groups' names; none places them when the keys are first asked for. The
    // groups may be shared with others: a result the ignore rules leave whole is not copied.
    DuplicateResultGroups(Groups groups, std::shared_ptr<const DuplicateNameOrder> names);
    DuplicateResultGroups(const DuplicateResultGroups&) = delete;
    DuplicateResultGroups& operator=(const DuplicateResultGroups&) = delete;

    const std::vector<DuplicateGroup>& groups() const { return *groups_; }
    const Groups& sharedGroups() const { return groups_; }
    bool empty() const { return groups_->empty(); }
    std::size_t size() const { return groups_->size(); }
    const std::shared_ptr<const DuplicateNameOrder>& names() const { return names_; }

    std::optional<std::size_t> positionOf(const QString& groupId) const;
    // Where a copy is; the first copy of an id when two share one. Null for an unknown id.
    const CopyPlace* placeOf(const QString& itemId) const;
    // 0 for an unknown id.
    qint64 itemSize(const QString& itemId) const;
    // What keeping a single copy of every group would free.
    qint64 totalReclaimableBytes() const { return totalReclaimableBytes_; }
    // The copies whose removal frees those bytes.
    qint64 freeingCopyCount() const { return freeingCopyCount_; }

    // Worked out on first use, by whichever thread asks first, the others waiting for it. Throws
    // CancellationError once stop is asked before they are done; the next call starts again.
    const DuplicateGroupOrderKeys& orderKeys(const std::stop_token& stop = {}) const;
    // The place of the copy `policy` keeps in each group (not deselectAll), worked out on first
    // use by whichever thread asks first, the others waiting for it.
    const std::vector<std::size_t>& keepers(DuplicateSelectionPolicy policy) const;
    // What `policy` ticks over every group and the bytes that frees, worked out on first use as
    // the keepers are: a policy applied to the whole result then copies a shared set.
    struct PolicyTicks {
        QSet<QString> identifiers;
        qint64 bytes = 0;
    };
    const PolicyTicks& policyTicks(DuplicateSelectionPolicy policy) const;

private:
    Groups groups_;
    std::shared_ptr<const DuplicateNameOrder> names_;
    QHash<QString, std::size_t> positions_;
    QHash<QString, CopyPlace> places_;
    qint64 totalReclaimableBytes_ = 0;
    qint64 freeingCopyCount_ = 0;
    mutable std::mutex keysMutex_;
    mutable std::optional<DuplicateGroupOrderKeys> keys_;
    mutable std::mutex keepersMutex_;
    // By policy; deselectAll's stays empty.
    mutable std::array<std::optional<std::vector<std::size_t>>, allDuplicateSelectionPolicies.size()> keepers_;
    mutable std::mutex policyTicksMutex_;
    mutable std::array<std::optional<PolicyTicks>, allDuplicateSelectionPolicies.size()> policyTicks_;
};

} // namespace corvane
