#include "docktile/CorvaneDockTilePlugIn.h"

#include "docktile/DockTile.h"
#include "platform/foundation/DockIconFiles.h"
#include "platform/foundation/OwnFiles.h"
#include "platform/images/ImageSource.h"

#include <QDBusConnection>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <memory>

namespace corvane {
namespace {

// A Dock icon is a 1024-pixel picture or an icon file of a few sizes; anything larger is not one.
constexpr qint64 kDockIconFileLimit = 16 * 1024 * 1024;
// The largest picture the bytes hold (an icon file holds several sizes), no larger than the tile;
// null when none decodes. The file is the user's to write: it is read as any picture is.
QImage largestDockIconPicture(const QByteArray& bytes, const QSize& tileSize)
{
    const std::unique_ptr<ImageSource> source = ImageSource::openBytes(bytes);
    return source ? source->decodeLargestFitting(std::max(tileSize.width(), tileSize.height())) : QImage();
}

// The picture scaled to fit the tile in both directions, centred on a clear tile.
QImage dockIconFittedToTile(const QImage& picture, const QSize& tileSize)
{
    QImage tileImage(tileSize, QImage::Format_ARGB32_Premultiplied);
    tileImage.fill(Qt::transparent);
    const QImage fitted = picture.scaled(tileSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&tileImage);
    painter.drawImage((tileSize.width() - fitted.width()) / 2, (tileSize.height() - fitted.height()) / 2, fitted);
    painter.end();
    return tileImage;
}

void showNoDockIcon(DockTile& tile)
{
    tile.clearContent();
    tile.display();
}

} // namespace

CorvaneDockTilePlugIn::CorvaneDockTilePlugIn() = default;

CorvaneDockTilePlugIn::~CorvaneDockTilePlugIn()
{
    stopListening();
}

void CorvaneDockTilePlugIn::setDockTile(std::shared_ptr<DockTile> tile)
{
    stopListening();
    dockTile_ = std::move(tile);
    if (!dockTile_)
        return;
    showIcon(*dockTile_);
    // Any sender and path: the signal carries nothing, so all it can cause is a reload.
    listening_ = QDBusConnection::sessionBus().connect(QString(), QString(), DockIconFiles::signalInterface(),
                                                       DockIconFiles::signalMember(), this, SLOT(iconChanged()));
}

void CorvaneDockTilePlugIn::iconChanged()
{
    if (dockTile_)
        showIcon(*dockTile_);
}

std::optional<QString> CorvaneDockTilePlugIn::iconURL()
{
    for (const QString& candidate : DockIconFiles::readingOrder(QDir::homePath())) {
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return std::nullopt;
}

void CorvaneDockTilePlugIn::showIcon(DockTile& tile)
{
    const std::optional<QString> url = iconURL();
    if (!url) {
        showNoDockIcon(tile);
        return;
    }
    // Never through a link, FIFO or device, and never more than an icon's size.
    const OwnFileRead file = readOwnFile(*url, kDockIconFileLimit);
    const QImage picture = file.outcome == OwnFileRead::Outcome::read && !tile.size().isEmpty()
        ? largestDockIconPicture(file.contents, tile.size())
        : QImage();
    if (picture.isNull()) {
        showNoDockIcon(tile);
        return;
    }
    tile.setContentImage(dockIconFittedToTile(picture, tile.size()));
    tile.display();
}

void CorvaneDockTilePlugIn::stopListening()
{
    if (!listening_)
        return;
    listening_ = false;
    QDBusConnection::sessionBus().disconnect(QString(), QString(), DockIconFiles::signalInterface(),
                                             DockIconFiles::signalMember(), this, SLOT(iconChanged()));
}

} // namespace corvane
