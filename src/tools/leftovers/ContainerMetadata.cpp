/*
 * Reads a sandbox container's metadata property list and pulls single strings out of it. The
 * creator lookup loads the file through readContainerMetadata itself, while the display-name
 * search works on a value the caller has already parsed, so one read can serve several questions.
 * Failures and unsuitable values end as an empty optional, with no reason given.
 */
#include "tools/leftovers/ContainerMetadata.h"

#include "platform/foundation/PathText.h"
#include "platform/foundation/PropertyList.h"
#include "platform/fs/RegularFileReading.h"

#include <string>

namespace corvane {

namespace {

constexpr std::size_t metadataByteLimit = 1024 * 1024;

std::optional<QString> nonEmptyString(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString || value.toString().isEmpty())
        return std::nullopt;
    return value.toString();
}

} // namespace

std::optional<QVariant> readContainerMetadata(const QString& containerPath)
{
    const QString path = containerPath + QStringLiteral("/.com.apple.containermanagerd.metadata.plist");
    std::string bytes;
    // One byte more than the limit is asked for so that an oversized file shows itself: 1,048,576
    // bytes are accepted, while 1,048,577 are refused instead of being parsed as a cut-off list.
    if (readRegularFileStart(pathBytes(path).constData(), metadataByteLimit + 1, &bytes) != 0
        || bytes.size() > metadataByteLimit)
        return std::nullopt;
    return parsePropertyList(QByteArray::fromStdString(bytes));
}

std::optional<QString> containerMetadataCreator(const QString& containerPath)
{
    const std::optional<QVariant> metadata = readContainerMetadata(containerPath);
    if (!metadata || metadata->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return nonEmptyString(metadata->toMap().value(QStringLiteral("MCMMetadataCreator")));
}

std::optional<QString> containerMetadataDisplayName(const QVariant& value)
{
    // Parsed property lists nest at most 64 levels, so the recursion is bounded.
    if (value.typeId() == QMetaType::QVariantMap) {
        const QVariantMap dictionary = value.toMap();
        for (const char* key : {"CFBundleDisplayName", "CFBundleName", "MCMMetadataUserInfoKeyBundleDisplayName"}) {
            if (std::optional<QString> name = nonEmptyString(dictionary.value(QLatin1String(key))))
                return name;
        }
        // QVariantMap iterates in ascending key order, so with names in two nested dictionaries
        // the one under the smaller key wins, whatever the order in the file.
        for (const QVariant& nested : dictionary) {
            if (std::optional<QString> name = containerMetadataDisplayName(nested))
                return name;
        }
        return std::nullopt;
    }
    if (value.typeId() == QMetaType::QVariantList) {
        for (const QVariant& element : value.toList()) {
            if (std::optional<QString> name = containerMetadataDisplayName(element))
                return name;
        }
    }
    return std::nullopt;
}

} // namespace corvane
