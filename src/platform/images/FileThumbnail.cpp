/*
 * Looks for a current thumbnail in the desktop cache before decoding the picture itself. One
 * opened descriptor supplies both the modification time that the cached thumbnail must match and
 * the bytes to decode, so both concern the same file even if the path is replaced meanwhile.
 */
#include "platform/images/FileThumbnail.h"

#include "platform/foundation/FilePathExtension.h"
#include "platform/foundation/LFFileKind.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/UniqueDescriptor.h"
#include "platform/fs/RegularFileReading.h"
#include "platform/images/FreedesktopThumbnails.h"
#include "platform/images/ImageSource.h"

#include <sys/stat.h>

namespace corvane {

QImage loadFileThumbnail(const QString& path, int pixelSize, const QString& cacheHome)
{
    const QByteArray nativePath = pathBytes(path);
    int opened = -1;
    // A size of zero or less returns before anything is opened.
    if (pixelSize <= 0 || openRegularFileForReading(nativePath.constData(), &opened) != 0)
        return {};
    UniqueDescriptor file(opened);
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        return {};

    QImage cached = freedesktopCachedThumbnail(cacheHome, nativePath, qint64(status.st_mtim.tv_sec));
    if (!cached.isNull())
        return cached;
    // Only a file named as a picture is decoded: other files are never read for one.
    if (fileKindForExtension(filePathExtension(path)) != LFFileKind::image)
        return {};
    // The source takes over the descriptor here; the earlier returns close it through its owner.
    const std::unique_ptr<ImageSource> source = ImageSource::open(std::move(file));
    return source ? source->decodeFitting(pixelSize) : QImage();
}

} // namespace corvane
