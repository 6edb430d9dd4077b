/*
 * Converts duplicate groups and their copies to QVariantMaps for QML and rebuilds them from such
 * maps. The group functions run the copy functions on each item, so the keys written on one side
 * have to match those read on the other. Values such as url, pathExtension, effectiveSize,
 * copyCount and wastedBytes are only written: reading back takes the stored fields and ignores
 * these.
 */
#include "tools/duplicates/DuplicateGroupValue.h"

#include "tools/duplicates/DuplicateGroup.h"

#include "platform/foundation/FilePathExtension.h"
#include "ui/quick/QmlByteCount.h"

#include <QDateTime>
#include <QFile>
#include <QUrl>
#include <QVariantList>

namespace corvane {

QVariantMap duplicateFileItemValue(const DuplicateFileItem& item)
{
    // The item's url field holds a path in file-system bytes, not a URL, so it is decoded once for
    // the three entries made from it.
    const QString path = QFile::decodeName(item.url);
    // Sizes go out as double, the number type of QML's JavaScript, which holds whole byte counts
    // exactly up to 2^53.
    QVariantMap value{
        {QStringLiteral("id"), item.id},
        {QStringLiteral("url"), QUrl::fromLocalFile(path)},
        {QStringLiteral("path"), path},
        {QStringLiteral("displayName"), item.displayName},
        {QStringLiteral("pathExtension"), filePathExtension(path)},
        {QStringLiteral("logicalSize"), double(item.logicalSize)},
        {QStringLiteral("allocatedSize"), double(item.allocatedSize)},
        {QStringLiteral("effectiveSize"), double(item.effectiveSize())},
        {QStringLiteral("isHardLink"), item.isHardLink},
        {QStringLiteral("isPackage"), item.isPackage},
    };
    // Leaving the key out lets a view tell an unknown private size from one of 0 bytes.
    if (item.privateSize)
        value.insert(QStringLiteral("privateSize"), double(*item.privateSize));
    if (item.modificationDate)
        value.insert(QStringLiteral("modificationDate"), item.modificationDate->toDateTime());
    return value;
}

QVariantMap duplicateGroupValue(const DuplicateGroup& group)
{
    QVariantList items;
    items.reserve(qsizetype(group.items.size()));
    for (const DuplicateFileItem& item : group.items)
        items.append(duplicateFileItemValue(item));
    return {
        {QStringLiteral("id"), group.id},
        {QStringLiteral("fullHash"), group.fullHash},
        {QStringLiteral("fileSize"), double(group.fileSize)},
        {QStringLiteral("displayName"), group.displayName()},
        {QStringLiteral("copyCount"), int(group.items.size())},
        {QStringLiteral("wastedBytes"), double(group.wastedBytes())},
        {QStringLiteral("items"), items},
    };
}

DuplicateFileItem duplicateFileItemFromValue(const QVariantMap& value)
{
    // Fields the map does not carry, such as creationDate, keep the values of a newly made item.
    DuplicateFileItem item;
    item.id = value.value(QStringLiteral("id")).toString();
    item.url = QFile::encodeName(value.value(QStringLiteral("path")).toString());
    item.displayName = value.value(QStringLiteral("displayName")).toString();
    item.logicalSize = byteCountFromQml(value.value(QStringLiteral("logicalSize")).toDouble());
    item.allocatedSize = byteCountFromQml(value.value(QStringLiteral("allocatedSize")).toDouble());
    item.isHardLink = value.value(QStringLiteral("isHardLink")).toBool();
    item.isPackage = value.value(QStringLiteral("isPackage")).toBool();
    const QVariant privateSize = value.value(QStringLiteral("privateSize"));
    if (privateSize.isValid() && !privateSize.isNull())
        item.privateSize = byteCountFromQml(privateSize.toDouble());
    // A missing key gives an invalid QDateTime, which leaves the date unset.
    const QDateTime modified = value.value(QStringLiteral("modificationDate")).toDateTime();
    if (modified.isValid())
        item.modificationDate = FileTimestamp::fromDateTime(modified);
    return item;
}

DuplicateGroup duplicateGroupFromValue(const QVariantMap& value)
{
    DuplicateGroup group;
    group.id = value.value(QStringLiteral("id")).toString();
    group.fullHash = value.value(QStringLiteral("fullHash")).toString();
    group.fileSize = byteCountFromQml(value.value(QStringLiteral("fileSize")).toDouble());
    // The copies keep their order, which matters where the first one speaks for the group, as in
    // groupCategory.
    for (const QVariant& item : value.value(QStringLiteral("items")).toList())
        group.items.push_back(duplicateFileItemFromValue(item.toMap()));
    return group;
}

} // namespace corvane
