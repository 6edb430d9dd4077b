#include "ui/ApplicationIcon.h"

#include "platform/apps/ApplicationBundle.h"
#include "platform/apps/IcnsImage.h"
#include "platform/apps/ReadWithoutAccessTime.h"
#include "platform/images/ImageDecodeLimits.h"

#include <QFileInfo>
#include <QImage>
#include <QString>

namespace corvane {
namespace {

// Icon files are small; a larger file is no icon worth decoding on the GUI thread.
constexpr qint64 kMaxIconFileBytes = 16 * 1024 * 1024;

QImage decodeIconFile(const QString& path)
{
    const std::optional<QByteArray> bytes = readFileWithoutAccessTime(path, kMaxIconFileBytes);
    if (!bytes || bytes->size() > kMaxIconFileBytes)
        return {};
    // An application's icon is as much outside bytes as any picture.
    const QByteArray picture = bytes->startsWith("icns") ? largestPngInIcns(*bytes) : *bytes;
    if (!encodedImageWithinDecodeLimits(picture))
        return {};
    return bytes->startsWith("icns") ? QImage::fromData(picture, "PNG") : QImage::fromData(picture);
}

} // namespace

QImage loadApplicationIcon(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir()) {
        const auto bundle = ApplicationBundle::open(path);
        if (!bundle)
            return {};
        const QString iconFile = bundle->iconFilePath();
        return iconFile.isEmpty() ? QImage() : decodeIconFile(iconFile);
    }
    if (info.isFile())
        return decodeIconFile(path);
    return {};
}

QString applicationNameForDisplay(const QString& name)
{
    if (name.endsWith(QLatin1String(".app"), Qt::CaseSensitive))
        return name.chopped(4);
    return name;
}

} // namespace corvane
