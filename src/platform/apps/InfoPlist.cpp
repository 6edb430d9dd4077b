#include "platform/apps/InfoPlist.h"

#include "platform/apps/ReadWithoutAccessTime.h"
#include "platform/foundation/PropertyList.h"

#include <QDir>

namespace corvane {

namespace {

// Info.plist files are a few kilobytes; a bundle can hold anything, so larger ones are refused.
constexpr qint64 kMaxInfoPlistBytes = 4 * 1024 * 1024;

} // namespace

std::optional<InfoPlist> InfoPlist::readFromBundle(const QString& bundlePath)
{
    const std::optional<QByteArray> bytes
        = readFileWithoutAccessTime(QDir(bundlePath).filePath(QStringLiteral("Contents/Info.plist")), kMaxInfoPlistBytes);
    if (!bytes || bytes->size() > kMaxInfoPlistBytes)
        return std::nullopt;
    const auto root = parsePropertyList(*bytes);
    if (!root)
        return std::nullopt;
    return fromVariant(*root);
}

std::optional<InfoPlist> InfoPlist::fromVariant(const QVariant& root)
{
    if (root.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return InfoPlist{root.toMap()};
}

QString InfoPlist::string(const QString& key) const
{
    const auto it = values.constFind(key);
    if (it == values.constEnd() || it->typeId() != QMetaType::QString)
        return {};
    return it->toString();
}

} // namespace corvane
