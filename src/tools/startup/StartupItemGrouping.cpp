/*
 * Gathers login items and background items into one group per application, keyed by the app's
 * standardized path. Login items go first and open the drafts; background items then join the
 * draft of their app or open one, and those without an app are collected apart. The drafts are
 * sorted by name at the end, and the unlinked group is added after that sort, so it comes last
 * whatever the names are.
 */
#include "tools/startup/StartupItemGrouping.h"

#include "cleanup/StandardizedPath.h"
#include "platform/foundation/StandardCompare.h"

#include <QHash>

#include <algorithm>

namespace corvane {

namespace {

// One app's items while they are gathered.
struct StartupGroupDraft {
    // Name, URL and identifier come from the record that opened the draft; later records do not
    // change them.
    QString name;
    std::optional<QUrl> applicationURL;
    std::optional<QString> bundleIdentifier;
    std::optional<LoginItemRecord> loginItem;
    QList<BackgroundItemRecord> helpers;
};

// Sorts by the kind's enum value, then by label. Being stable, it keeps helpers equal in both in
// the order they came.
void sortInHelperOrder(QList<BackgroundItemRecord>& helpers)
{
    std::stable_sort(helpers.begin(), helpers.end(), [](const BackgroundItemRecord& a, const BackgroundItemRecord& b) {
        if (a.kind != b.kind)
            return a.kind < b.kind;
        return standardCompare(a.label, b.label) < 0;
    });
}

} // namespace

QList<StartupAppGroup> StartupItemGrouping::groups(const QList<LoginItemRecord>& loginItems,
                                                   const QList<BackgroundItemRecord>& backgroundItems)
{
    QHash<QString, StartupGroupDraft> drafts;
    for (const LoginItemRecord& record : loginItems) {
        const QString key = standardizedPath(record.applicationURL);
        auto draft = drafts.find(key);
        if (draft == drafts.end())
            draft = drafts.insert(key, {record.displayName, record.applicationURL, record.bundleIdentifier, {}, {}});
        // Of two login items with the same path the later one is kept, while the group's name
        // stays that of the first.
        draft->loginItem = record;
    }
    QList<BackgroundItemRecord> unlinked;
    for (const BackgroundItemRecord& record : backgroundItems) {
        if (!record.applicationURL) {
            unlinked.append(record);
            continue;
        }
        const QString key = standardizedPath(*record.applicationURL);
        auto draft = drafts.find(key);
        // An app with a login item already has a draft and keeps that item's name. One known only
        // by its helpers is named after the first of them.
        if (draft == drafts.end())
            draft = drafts.insert(key, {record.displayName, record.applicationURL, record.bundleIdentifier, {}, {}});
        draft->helpers.append(record);
    }

    QList<StartupAppGroup> groups;
    // One more than the drafts, to leave room for the unlinked group.
    groups.reserve(drafts.size() + 1);
    for (auto draft = drafts.begin(); draft != drafts.end(); ++draft) {
        sortInHelperOrder(draft->helpers);
        groups.append({draft.key(), draft->name, draft->applicationURL, draft->bundleIdentifier, draft->loginItem,
                       draft->helpers});
    }
    // Equal names fall back on the id, so the order does not depend on the hash.
    std::sort(groups.begin(), groups.end(), [](const StartupAppGroup& a, const StartupAppGroup& b) {
        const int byName = standardCompare(a.name, b.name);
        // Ids are the hash's keys and so differ, which leaves no ties: a sort that is not stable
        // still gives one fixed order.
        return byName != 0 ? byName < 0 : a.id < b.id;
    });
    // Without such items there is no unlinked group at all, so empty input gives an empty list.
    if (!unlinked.isEmpty()) {
        sortInHelperOrder(unlinked);
        groups.append({StartupAppGroup::unlinkedGroupId(), QStringLiteral("No app found"), std::nullopt, std::nullopt,
                       std::nullopt, unlinked});
    }
    return groups;
}

} // namespace corvane
