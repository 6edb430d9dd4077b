#include "ui/ApplicationIcon.h"

#include "platform/apps/ApplicationBundle.h"
#include "platform/apps/IcnsImage.h"
#include "platform/apps/ReadWithoutAccessTime.h"
#include "platform/foundation/PathText.h"
#include "platform/fs/PathLookup.h"
#include "platform/images/ImageSource.h"

#include <QImage>
#include <QString>

#include <memory>

namespace corvane {
namespace {

// Icon files are small; a larger file is no icon worth decoding on the GUI thread.
constexpr qint64 kMaxIconFileBytes = 16 * 1024 * 1024;
// The largest size an icon file keeps; views draw icons smaller still.
constexpr int kIconPixelLimit = 1024;

QImage decodeIconFile(const QString& path)
{
    const std::optional<QByteArray> bytes = readFileWithoutAccessTime(path, kMaxIconFileBytes);
    if (!bytes || bytes->size() > kMaxIconFileBytes)
        return {};
    // An application's icon is as much outside bytes as any picture: read through the image layer.
    const QByteArray picture = bytes->startsWith("icns") ? largestPngInIcns(*bytes) : *bytes;
    const std::unique_ptr<ImageSource> source = ImageSource::openBytes(picture);
    return source ? source->decodeFitting(kIconPixelLimit) : QImage();
}

} // namespace

QImage loadApplicationIcon(const QString& path)
{
    // By the path's bytes, links followed: a bundle's name need not be UTF-8.
    PathStatus status;
    if (lookUpPathFollowingLinks(pathBytes(path).constData(), &status) != 0)
        return {};
    if (status.isDirectory) {
        const auto bundle = ApplicationBundle::open(path);
        if (!bundle)
            return {};
        const QString iconFile = bundle->iconFilePath();
        return iconFile.isEmpty() ? QImage() : decodeIconFile(iconFile);
    }
    if (status.isRegularFile)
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
