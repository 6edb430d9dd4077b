/*
 * Derives two values from the photos of a set: its latest date and a key that does not depend on
 * their order.
 */
#include "tools/photos/SimilarPhotoGroup.h"

#include "cleanup/StandardizedPath.h"

#include <QStringList>

namespace corvane {

std::optional<FileTimestamp> SimilarPhotoGroup::latestPhotoDate() const
{
    std::optional<FileTimestamp> latest;
    for (const PhotoItem& item : items) {
        // The choice is made per photo: a modification date later than the captured date is
        // ignored.
        const std::optional<FileTimestamp>& date = item.capturedDate ? item.capturedDate : item.modificationDate;
        if (date && (!latest || *date > *latest))
            latest = date;
    }
    return latest;
}

QString similarPhotoGroupKey(const std::vector<PhotoItem>& items)
{
    QStringList paths;
    paths.reserve(qsizetype(items.size()));
    // Decoding first makes "%20" and a space yield the same path.
    for (const PhotoItem& item : items)
        paths.append(standardizedPath(item.url.path(QUrl::FullyDecoded)));
    paths.sort();
    return paths.join(QChar(u'\x1F'));
}

} // namespace corvane
