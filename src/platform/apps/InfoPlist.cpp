#include "platform/apps/InfoPlist.h"

#include "platform/apps/ReadWithoutAccessTime.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/PropertyList.h"
#include "platform/fs/RegularFileReading.h"

#include <QByteArray>
#include <QDir>
#include <QVariant>

#include <string>

namespace corvane {

namespace {

// Info.plist files are a few kilobytes; a bundle can hold anything, so larger ones are refused.
constexpr std::size_t kMaxInfoPlistBytes = 4 * 1024 * 1024;

// An XML Info.plist that names its bundle or executable in the bytes of the bundle's own name,
// which need not be UTF-8, is no UTF-8 text. Read once more with each such byte carried as a path
// text carries it: the executable's name then reaches its file, and a name shows as any name that
// is not UTF-8 does.
std::optional<QVariant> parseCarryingBytes(const QByteArray& bytes)
{
    if (bytes.startsWith("bplist"))
        return std::nullopt;
    const QByteArray carried = pathText(bytes).toUtf8();
    if (carried == bytes)
        return std::nullopt; // valid UTF-8 already: the fault lies elsewhere
    return parsePropertyList(carried);
}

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
    const QByteArray read = QByteArray::fromStdString(bytes);
    std::optional<QVariant> root = parsePropertyList(read);
    if (!root)
        root = parseCarryingBytes(read);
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
