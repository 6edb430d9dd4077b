#include "docktile/ThemeIconDockTile.h"

#include "platform/foundation/Logging.h"
#include "platform/foundation/OwnFiles.h"
#include "platform/foundation/SystemErrorText.h"
#include "platform/fs/FileDates.h"

#include <QBuffer>
#include <QFile>
#include <QLoggingCategory>
#include <QStandardPaths>

#include <cerrno>

namespace corvane {
namespace {

CORVANE_LOGGING_CATEGORY(themeIconTileLog, "DockTile")

QByteArray themeIconPng(const QImage& image, const QSize& size)
{
    const QImage sized =
        image.size() == size ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!sized.save(&buffer, "PNG"))
        return {};
    return bytes;
}

} // namespace

ThemeIconDockTile::ThemeIconDockTile(QString dataHome)
    : dataHome_(std::move(dataHome))
{
}

ThemeIconDockTile ThemeIconDockTile::forThisUser()
{
    return ThemeIconDockTile(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString ThemeIconDockTile::themeFolder() const
{
    return dataHome_ + QStringLiteral("/icons/hicolor");
}

QString ThemeIconDockTile::iconPath() const
{
    return themeFolder() + QStringLiteral("/256x256/apps/") + iconName() + QStringLiteral(".png");
}

void ThemeIconDockTile::setContentImage(const QImage& image)
{
    content_ = image;
}

void ThemeIconDockTile::clearContent()
{
    content_.reset();
}

void ThemeIconDockTile::display()
{
    // Never a path relative to wherever the host was started.
    if (dataHome_.isEmpty())
        return;
    if (content_) {
        const QByteArray png = themeIconPng(*content_, size());
        if (png.isEmpty())
            qCWarning(themeIconTileLog).noquote() << "Could not encode the Dock icon for" << iconPath();
        else if (const std::optional<QString> failure = writeOwnFile(iconPath(), png))
            qCWarning(themeIconTileLog).noquote() << *failure;
    } else if (const int error = removeOwnFile(iconPath()); error != 0 && error != ENOENT) {
        qCWarning(themeIconTileLog).noquote()
            << "Could not remove" << iconPath() << QStringLiteral(":") << systemErrorText(error);
    }
    if (const int error = touchFileDates(QFile::encodeName(themeFolder()).constData()); error != 0 && error != ENOENT)
        qCWarning(themeIconTileLog).noquote()
            << "Could not touch" << themeFolder() << QStringLiteral(":") << systemErrorText(error);
}

} // namespace corvane
