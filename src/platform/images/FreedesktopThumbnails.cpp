/*
 * Finds a file's thumbnail in the desktop cache by turning its path into a URI and hashing that
 * URI into the cache file's name. The name alone proves nothing: the URI and modification time
 * stored inside the thumbnail must also match before it is returned. The URI must therefore be
 * built byte for byte as the program that wrote the thumbnail built it, or both the name and the
 * stored text will differ.
 */
#include "platform/images/FreedesktopThumbnails.h"

#include "platform/images/ImageSource.h"

#include "platform/foundation/PathText.h"
#include "platform/fs/RegularFileReading.h"

#include <QCryptographicHash>

#include <memory>
#include <string>

namespace corvane {

namespace {

// A thumbnail is at most 256 × 256 pixels; a file much larger than one can be is no thumbnail.
constexpr std::size_t freedesktopThumbnailByteLimit = 4 * 1024 * 1024;
// Larger than any thumbnail read here, so none is scaled and its text stays with it.
constexpr int freedesktopThumbnailPixelLimit = 1024;

bool keptInFreedesktopUri(unsigned char byte)
{
    if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9'))
        return true;
    static constexpr char kept[] = "!$&'()*+,-./:=@_~";
    // The loop also visits the array's terminating zero, which must not count as a kept character.
    for (const char candidate : kept) {
        if (candidate != '\0' && byte == static_cast<unsigned char>(candidate))
            return true;
    }
    return false;
}

QImage matchingFreedesktopThumbnail(const QString& file, const QByteArray& uri, qint64 modificationSeconds)
{
    std::string bytes;
    // One byte beyond the limit is requested so that an oversized file shows itself instead of
    // looking like one cut exactly at the limit.
    if (readRegularFileStart(pathBytes(file).constData(), freedesktopThumbnailByteLimit + 1, &bytes) != 0
        || bytes.size() > freedesktopThumbnailByteLimit)
        return {};
    // The cache is the user's to write: what it holds is trusted no more than any picture.
    const std::unique_ptr<ImageSource> source =
        ImageSource::openBytes(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    QImage image = source ? source->decodeFitting(freedesktopThumbnailPixelLimit) : QImage();
    if (image.isNull())
        return {};
    bool isNumber = false;
    // A missing or unreadable time also converts to 0, so the flag is needed to keep it from
    // matching a file whose time really is 0.
    const qint64 storedSeconds = image.text(QStringLiteral("Thumb::MTime")).trimmed().toLongLong(&isNumber);
    if (image.text(QStringLiteral("Thumb::URI")).toUtf8() != uri || !isNumber || storedSeconds != modificationSeconds)
        return {};
    return image;
}

} // namespace

QByteArray freedesktopThumbnailUri(const QByteArray& path)
{
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    QByteArray uri("file://");
    uri.reserve(uri.size() + path.size());
    for (const char character : path) {
        // Unsigned, so that bytes from 0x80 up do not become negative indexes into the digits.
        const auto byte = static_cast<unsigned char>(character);
        if (keptInFreedesktopUri(byte)) {
            uri.append(character);
        } else {
            uri.append('%');
            uri.append(hexDigits[byte >> 4]);
            uri.append(hexDigits[byte & 0x0F]);
        }
    }
    return uri;
}

QImage freedesktopCachedThumbnail(const QString& cacheHome, const QByteArray& path, qint64 modificationSeconds)
{
    if (cacheHome.isEmpty() || path.isEmpty())
        return {};
    const QByteArray uri = freedesktopThumbnailUri(path);
    const QString name =
        QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex()) + QStringLiteral(".png");
    // The larger size is tried first; a missing, stale or unreadable one falls through to the
    // smaller.
    for (const char* size : {"large", "normal"}) {
        QImage image = matchingFreedesktopThumbnail(cacheHome + QStringLiteral("/thumbnails/") + QLatin1String(size)
                                                        + QLatin1Char('/') + name,
                                                    uri, modificationSeconds);
        if (!image.isNull())
            return image;
    }
    return {};
}

} // namespace corvane
