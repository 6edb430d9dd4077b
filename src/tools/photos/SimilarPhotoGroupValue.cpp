#include "tools/photos/SimilarPhotoGroupValue.h"

#include "tools/photos/SimilarPhotoGroup.h"

#include "ui/quick/QmlByteCount.h"

#include <QDateTime>
#include <QVariantList>

namespace corvane {

namespace {

void insertPhotoDate(QVariantMap& value, const QString& key, const std::optional<FileTimestamp>& date)
{
    if (date)
        value.insert(key, date->toDateTime());
}

std::optional<FileTimestamp> photoDateFromValue(const QVariantMap& value, const QString& key)
{
    const QDateTime date = value.value(key).toDateTime();
    if (!date.isValid())
        return std::nullopt;
    return FileTimestamp::fromDateTime(date);
}

} // namespace

QVariantMap photoItemValue(const PhotoItem& photo)
{
    QVariantMap value{
        {QStringLiteral("id"), photo.id},
        {QStringLiteral("url"), photo.url},
        {QStringLiteral("displayName"), photo.displayName},
        {QStringLiteral("relativePath"), photo.relativePath},
        {QStringLiteral("fileSize"), double(photo.fileSize)},
        {QStringLiteral("allocatedSize"), double(photo.allocatedSize)},
        {QStringLiteral("width"), double(photo.width)},
        {QStringLiteral("height"), double(photo.height)},
        {QStringLiteral("megapixels"), photo.megapixels},
        {QStringLiteral("resolutionLabel"), photo.resolutionLabel()},
        {QStringLiteral("isLibraryPhoto"), photo.assetIdentifier.has_value()},
    };
    if (photo.assetIdentifier)
        value.insert(QStringLiteral("assetIdentifier"), *photo.assetIdentifier);
    insertPhotoDate(value, QStringLiteral("creationDate"), photo.creationDate);
    insertPhotoDate(value, QStringLiteral("modificationDate"), photo.modificationDate);
    insertPhotoDate(value, QStringLiteral("capturedDate"), photo.capturedDate);
    return value;
}

QVariantMap similarPhotoGroupValue(const SimilarPhotoGroup& group)
{
    QVariantList items;
    items.reserve(qsizetype(group.items.size()));
    for (const PhotoItem& photo : group.items)
        items.append(photoItemValue(photo));
    return {
        {QStringLiteral("id"), group.id},
        {QStringLiteral("similarityScorePercentage"), group.similarityScorePercentage},
        {QStringLiteral("items"), items},
    };
}

PhotoItem photoItemFromValue(const QVariantMap& value)
{
    PhotoItem photo;
    photo.id = value.value(QStringLiteral("id")).toString();
    photo.url = value.value(QStringLiteral("url")).toUrl();
    photo.displayName = value.value(QStringLiteral("displayName")).toString();
    photo.relativePath = value.value(QStringLiteral("relativePath")).toString();
    photo.fileSize = byteCountFromQml(value.value(QStringLiteral("fileSize")).toDouble());
    photo.allocatedSize = byteCountFromQml(value.value(QStringLiteral("allocatedSize")).toDouble());
    photo.width = byteCountFromQml(value.value(QStringLiteral("width")).toDouble());
    photo.height = byteCountFromQml(value.value(QStringLiteral("height")).toDouble());
    photo.megapixels = value.value(QStringLiteral("megapixels")).toDouble();
    const QVariant asset = value.value(QStringLiteral("assetIdentifier"));
    if (asset.isValid() && !asset.isNull())
        photo.assetIdentifier = asset.toString();
    photo.creationDate = photoDateFromValue(value, QStringLiteral("creationDate"));
    photo.modificationDate = photoDateFromValue(value, QStringLiteral("modificationDate"));
    photo.capturedDate = photoDateFromValue(value, QStringLiteral("capturedDate"));
    return photo;
}

SimilarPhotoGroup similarPhotoGroupFromValue(const QVariantMap& value)
{
    SimilarPhotoGroup group;
    group.id = value.value(QStringLiteral("id")).toString();
    group.similarityScorePercentage = value.value(QStringLiteral("similarityScorePercentage")).toInt();
    for (const QVariant& photo : value.value(QStringLiteral("items")).toList())
        group.items.push_back(photoItemFromValue(photo.toMap()));
    return group;
}

} // namespace corvane
