/*
 * Brings a result up to date after copies have gone. One function collects the paths at which stat
 * fails, the other takes such a set and builds new groups without those copies, correcting the
 * link counts and hard link marks of the names left. Both go by the url bytes the copies carry, so
 * the set from the one can be handed to the other as it is. The groups passed in are only read.
 */
#include "tools/duplicates/DuplicateRemovedCopies.h"

#include <QHash>
#include <QPair>
#include <QSet>

#include <algorithm>

#include <sys/stat.h>

namespace corvane {

std::vector<DuplicateGroup> removingDuplicateCopies(const QSet<QByteArray>& paths,
                                                    const std::vector<DuplicateGroup>& groups)
{
    std::vector<DuplicateGroup> kept;
    kept.reserve(groups.size());
    for (const DuplicateGroup& group : groups) {
        const bool touched = std::any_of(group.items.begin(), group.items.end(),
                                         [&paths](const DuplicateFileItem& item) { return paths.contains(item.url); });
        // A group that lost nothing is copied as it is; the test for more than one copy below is
        // put only to groups that lost some.
        if (!touched) {
            kept.push_back(group);
            continue;
        }
        // The names each file lost: its names left have that many fewer.
        QHash<QPair<QString, QString>, quint32> namesGone;
        // A copy without a volume or file identifier can't be matched with its other names, so it
        // is left out of the count here and keeps its link count and mark below.
        for (const DuplicateFileItem& item : group.items) {
            if (paths.contains(item.url) && item.volumeIdentifier && item.fileResourceIdentifier)
                ++namesGone[{*item.volumeIdentifier, *item.fileResourceIdentifier}];
        }
        DuplicateGroup left = group;
        std::erase_if(left.items, [&paths](const DuplicateFileItem& item) { return paths.contains(item.url); });
        // A file whose first name went is now first met at the next name left.
        QSet<QPair<QString, QString>> met;
        for (DuplicateFileItem& item : left.items) {
            if (!item.volumeIdentifier || !item.fileResourceIdentifier)
                continue;
            const QPair<QString, QString> identity{*item.volumeIdentifier, *item.fileResourceIdentifier};
            const quint32 gone = namesGone.value(identity);
            // Never below 1, since the name left is itself one: a count of 3 with two names gone
            // gives 1, and so does a count of 2 with two gone, where a plain subtraction would
            // give 0.
            item.linkCount = item.linkCount > gone ? item.linkCount - gone : 1;
            if (!met.contains(identity)) {
                met.insert(identity);
                item.isHardLink = false;
            }
        }
        if (left.items.size() > 1)
            kept.push_back(std::move(left));
    }
    return kept;
}

QSet<QByteArray> vanishedDuplicateCopyPaths(const std::vector<DuplicateGroup>& groups)
{
    QSet<QByteArray> vanished;
    for (const DuplicateGroup& group : groups) {
        for (const DuplicateFileItem& item : group.items) {
            struct stat info {};
            if (::stat(item.url.constData(), &info) != 0)
                vanished.insert(item.url);
        }
    }
    return vanished;
}

} // namespace corvane
