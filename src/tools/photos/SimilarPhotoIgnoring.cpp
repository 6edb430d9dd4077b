#include "tools/photos/SimilarPhotoIgnoring.h"

#include "cleanup/StandardizedPath.h"

#include <QUrl>
#include <QUuid>

#include <functional>
#include <optional>

namespace corvane {

namespace {

// The set without the dropped photos; none when fewer than two are left.
std::optional<SimilarPhotoGroup> remainingSimilarPhotoGroup(const SimilarPhotoGroup& group,
                                                            const std::function<bool(const PhotoItem&)>& dropped)
{
    SimilarPhotoGroup remaining{group.id, group.similarityScorePercentage, {}};
    for (const PhotoItem& photo : group.items) {
        if (!dropped(photo))
            remaining.items.push_back(photo);
    }
    if (remaining.items.size() < 2)
        return std::nullopt;
    return remaining;
}

std::vector<SimilarPhotoGroup> keepingSimilarPhotos(const std::vector<SimilarPhotoGroup>& groups,
                                                    const std::function<bool(const PhotoItem&)>& dropped)
{
    std::vector<SimilarPhotoGroup> kept;
    kept.reserve(groups.size());
    for (const SimilarPhotoGroup& group : groups) {
        if (std::optional<SimilarPhotoGroup> remaining = remainingSimilarPhotoGroup(group, dropped))
            kept.push_back(std::move(*remaining));
    }
    return kept;
}

} // namespace

QString similarPhotoPathKey(const PhotoItem& photo)
{
    return standardizedPath(photo.url.path(QUrl::FullyDecoded));
}

SimilarPhotoIgnoreRule makeSimilarPhotoLocationRule(const PhotoItem& photo, const QDateTime& now)
{
    const QString path = photo.url.path(QUrl::FullyDecoded);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    SimilarPhotoIgnoreRule rule;
    rule.id = QUuid::createUuid();
    rule.kind = SimilarPhotoIgnoreKind::location;
    rule.key = similarPhotoPathKey(photo);
    rule.displayName = photo.displayName;
    rule.detail = slash > 0 ? path.left(slash) : QStringLiteral("/");
    rule.createdAt = now;
    return rule;
}

SimilarPhotoIgnoreRule makeSimilarPhotoGroupRule(const std::vector<PhotoItem>& photos, const QDateTime& now)
{
    SimilarPhotoIgnoreRule rule;
    rule.id = QUuid::createUuid();
    rule.kind = SimilarPhotoIgnoreKind::group;
    rule.key = similarPhotoGroupKey(photos);
    rule.displayName = photos.empty() ? QStringLiteral("Similar photos") : photos.front().displayName;
    rule.detail = QString::number(photos.size()) + QStringLiteral(" similar images");
    rule.createdAt = now;
    return rule;
}

std::vector<SimilarPhotoGroup> applyingSimilarPhotoIgnoreRules(const std::vector<SimilarPhotoGroup>& groups,
                                                               const std::vector<SimilarPhotoIgnoreRule>& rules)
{
    QSet<QString> groupKeys;
    QSet<QString> locationKeys;
    for (const SimilarPhotoIgnoreRule& rule : rules)
        (rule.kind == SimilarPhotoIgnoreKind::group ? groupKeys : locationKeys).insert(rule.key);
    if (groupKeys.isEmpty() && locationKeys.isEmpty())
        return groups;
    std::vector<SimilarPhotoGroup> visible;
    for (const SimilarPhotoGroup& group : groups) {
        if (!groupKeys.isEmpty() && groupKeys.contains(similarPhotoGroupKey(group.items)))
            continue;
        std::optional<SimilarPhotoGroup> remaining =
            remainingSimilarPhotoGroup(group, [&locationKeys](const PhotoItem& photo) {
                return locationKeys.contains(similarPhotoPathKey(photo));
            });
        if (remaining)
            visible.push_back(std::move(*remaining));
    }
    return visible;
}

std::vector<SimilarPhotoGroup> removingSimilarPhotosAtPaths(const std::vector<SimilarPhotoGroup>& groups,
                                                            const QSet<QString>& pathKeys)
{
    return keepingSimilarPhotos(
        groups, [&pathKeys](const PhotoItem& photo) { return pathKeys.contains(similarPhotoPathKey(photo)); });
}

std::vector<SimilarPhotoGroup> removingSimilarPhotosWithIdentifiers(const std::vector<SimilarPhotoGroup>& groups,
                                                                    const QSet<QString>& identifiers)
{
    return keepingSimilarPhotos(groups,
                                [&identifiers](const PhotoItem& photo) { return identifiers.contains(photo.id); });
}

} // namespace corvane
