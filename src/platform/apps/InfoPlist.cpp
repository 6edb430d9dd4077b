#include "platform/apps/InfoPlist.h"

#include "platform/apps/ReadWithoutAccessTime.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/PropertyList.h"
#include "platform/fs/RegularFileReading.h"

#include <QDir>

#include <string>

namespace corvane {

namespace {

// Info.plist files are a few kilobytes; a bundle can hold anything, so larger ones are refused.
constexpr std::size_t kMaxInfoPlistBytes = 4 * 1024 * 1024;

} // namespace

std::optional<InfoPlist> InfoPlist::readFromBundle(const QString& bundlePath)
{
    return readFromFile(QDir(bundlePath).filePath(QStringLiteral("Contents/Info.plist")));
}

std::optional<InfoPlist> InfoPlist::readFromFile(const QString& path)
{
    // Bundles are anyone's folders: a FIFO or device in the Info.plist's place is refused
    // rather than opened, so reading a bundle can neither hang nor act on a device.
    std::string bytes;
    if (readRegularFileStart(pathBytes(path).constData(), kMaxInfoPlistBytes + 1, &bytes) != 0
        || bytes.size() > kMaxInfoPlistBytes)
        return std::nullopt;
    const auto root = parsePropertyList(QByteArray::fromStdString(bytes));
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
