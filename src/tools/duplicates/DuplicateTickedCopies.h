#pragma once

#include "tools/duplicates/DuplicateResultGroups.h"
#include "tools/duplicates/DuplicateSelectionPolicy.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

// The copies ticked for removal and the bytes removing them frees. A tick or an untick costs a
// lookup of its copy, whatever the number of groups. Ticking never leaves a group without an
// unticked copy, and never ticks one of several names of a file in its group: removing it frees
// nothing while another stays.
class DuplicateTickedCopies {
public:
    const QSet<QString>& identifiers() const { return identifiers_; }
    qint64 totalBytes() const { return totalBytes_; }

    // Each returns whether the ticks changed.
    bool clear();
    // Ticks exactly these, as the page writes them; the bytes follow.
    bool replace(QSet<QString> identifiers, const DuplicateResultGroups& groups);
    // Keeps only the ticks of copies that are in `groups`.
    bool keepOnly(const DuplicateResultGroups& groups);
    // Ticks the copies of `identifiers` group by group and copy by copy in the groups' order,
    // each only while another copy of its group stays unticked.
    bool tick(const QStringList& identifiers, const DuplicateResultGroups& groups);
    bool untick(const QStringList& identifiers, const DuplicateResultGroups& groups);

    // Replaces the ticks of every group, or of the one named, by the policy's; the other ticks
    // stay.
    bool applyPolicy(DuplicateSelectionPolicy policy, const std::optional<QString>& groupId,
                     const DuplicateResultGroups& groups);

    enum class Handover { unchanged, added, edited };
    // Ticks exactly the given copies that may be ticked: no name of a file with another name in
    // the group, and in a group whose every copy is given, all but its keeper. `edited` when a
    // ticked copy was dropped.
    Handover handOver(const QSet<QString>& identifiers, const DuplicateResultGroups& groups);
    // The same for one group: its copies among `identifiers` are its ticks, under the same rule;
    // the ticks of every other group stay. `unchanged` for a group not in `groups`.
    Handover handOverGroup(const QString& groupId, const QSet<QString>& identifiers,
                           const DuplicateResultGroups& groups);

    enum class Toggle { unchanged, ticked, unticked };
    // Unticks a ticked copy; ticks an unticked one under the rule above. Nothing for a copy that
    // is not in the named group.
    Toggle toggle(const QString& itemId, const QString& groupId, const DuplicateResultGroups& groups);

private:
    void add(qint64 bytes);
    void subtract(qint64 bytes, const DuplicateResultGroups& groups);
    void recompute(const DuplicateResultGroups& groups);
    void take(const DuplicateResultGroups::PolicyTicks& ticks);
    // Whether one more copy of the group may be ticked.
    bool leavesACopy(std::size_t group, const DuplicateResultGroups& groups) const;

    QSet<QString> identifiers_;
    qint64 totalBytes_ = 0;
    // The total reached the largest value: it is worked out again rather than taken from.
    bool saturated_ = false;
    // Some ticks may be of copies in no group (handed over as they were): a policy keeps them.
    bool strays_ = false;
};

} // namespace corvane
