/*
 * Makes ignore rules from groups and copies, and filters groups by such rules. The two makers
 * settle what a key holds, the group's full hash or the copy's path as text, and the filter has to
 * derive the same form from each group and copy for a rule to match.
 */
#include "tools/duplicates/DuplicateIgnoreRules.h"

#include "disk/DiskIndexPaths.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/PlainAscii.h"

#include <QByteArrayView>
#include <QSet>
#include <QUuid>

#include <algorithm>

namespace corvane {

DuplicateIgnoreRule makeGroupIgnoreRule(const DuplicateGroup& group, const QDateTime& now)
{
    return DuplicateIgnoreRule{QUuid::createUuid(),
                               DuplicateIgnoreKind::group,
                               group.fullHash,
                               group.displayName(),
                               QStringLiteral("All byte-identical copies"),
                               now};
}

DuplicateIgnoreRule makeLocationIgnoreRule(const DuplicateFileItem& item, const QDateTime& now)
{
    // The filter trims a copy's path in the same way before looking it up; the two must stay
    // alike.
    const QByteArray path = trimmingTrailingSlashes(item.url);
    QByteArray folder = parentPath(path);
    // An empty parent is shown as the root. The folder only fills the rule's detail, which plays
    // no part in matching.
    if (folder.isEmpty())
        folder = "/";
    return DuplicateIgnoreRule{
        QUuid::createUuid(), DuplicateIgnoreKind::location, pathText(path), item.displayName, pathText(folder), now};
}

std::vector<DuplicateGroup> applyingDuplicateIgnoreRules(const std::vector<DuplicateGroup>& groups,
                                                         const std::vector<DuplicateIgnoreRule>& rules)
{
    QSet<QString> groupKeys;
    QSet<QString> locationKeys;
    // The same keys as paths, so the many copies whose path reads the same either way are
    // matched without making text of it.
    QSet<QByteArray> locationPaths;
    for (const DuplicateIgnoreRule& rule : rules) {
        if (rule.kind == DuplicateIgnoreKind::group) {
            groupKeys.insert(rule.key);
        } else {
            locationKeys.insert(rule.key);
            locationPaths.insert(pathBytes(rule.key));
        }
    }
    // The byte lookup settles ASCII paths either way, so only a path with other bytes that missed
    // is decoded and looked up as text.
    const auto isIgnoredPlace = [&](const DuplicateFileItem& item) {
        const QByteArray path = trimmingTrailingSlashes(item.url);
        if (locationPaths.contains(path))
            return true;
        // A name that is not valid UTF-8 was keyed by its text, replacement characters and all.
        return !isPlainAscii(path) && locationKeys.contains(pathText(path));
    };

    std::vector<DuplicateGroup> kept;
    kept.reserve(groups.size());
    for (const DuplicateGroup& group : groups) {
        if (groupKeys.contains(group.fullHash))
            continue;
        // Without location rules no copy can drop out, so the group is taken over unchanged,
        // provided it came with at least two copies.
        if (locationKeys.isEmpty()) {
            if (group.items.size() > 1)
                kept.push_back(group);
            continue;
        }
        // The id, hash and file size carry over, so a group rule made from the reduced group still
        // matches the full one.
        DuplicateGroup left{group.id, group.fullHash, group.fileSize, {}};
        left.items.reserve(group.items.size());
        std::copy_if(group.items.begin(), group.items.end(), std::back_inserter(left.items),
                     [&](const DuplicateFileItem& item) { return !isIgnoredPlace(item); });
        // With one copy ignored, a group of three stays with two, while a group of two disappears.
        if (left.items.size() > 1)
            kept.push_back(std::move(left));
    }
    return kept;
}

} // namespace corvane
