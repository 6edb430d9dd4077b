#pragma once

#include <QtPlugin>

#include <memory>

namespace corvane {

class DockTile;

// What a host asks of a dock tile plug-in it has loaded.
class DockTilePlugIn {
public:
    virtual ~DockTilePlugIn() = default;

    // The application's tile when the host starts showing it, none when it no longer needs the
    // plug-in. The plug-in keeps the tile it is given until the next call.
    virtual void setDockTile(std::shared_ptr<DockTile> tile) = 0;
};

} // namespace corvane

#define CorvaneDockTilePlugIn_iid "app.corvane.Corvane.DockTilePlugIn/1.0"
Q_DECLARE_INTERFACE(corvane::DockTilePlugIn, CorvaneDockTilePlugIn_iid)
