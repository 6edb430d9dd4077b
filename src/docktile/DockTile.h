#pragma once

#include <QSize>

class QImage;

namespace corvane {

// The tile a dock tile plug-in draws on: what the dock shows for the application. Content
// changes take effect at display().
class DockTile {
public:
    virtual ~DockTile() = default;

    virtual QSize size() const = 0;
    // The picture to show, as large as the tile.
    virtual void setContentImage(const QImage& image) = 0;
    // No content of the plug-in's: the application's installed icon shows.
    virtual void clearContent() = 0;
    virtual void display() = 0;
};

} // namespace corvane
