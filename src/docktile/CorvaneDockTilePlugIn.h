#pragma once

#include "docktile/DockTilePlugIn.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace corvane {

class DockTile;

// Shows the Dock icon file the application wrote on the tile it is given, and reads it again
// whenever the application says it changed. It only reads; no picture is kept between shows.
class CorvaneDockTilePlugIn : public QObject, public DockTilePlugIn {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID CorvaneDockTilePlugIn_iid)
    Q_INTERFACES(corvane::DockTilePlugIn)

public:
    CorvaneDockTilePlugIn();
    // Also stops listening, so a host that drops the plug-in without handing it no tile first
    // never has a signal delivered to it afterwards.
    ~CorvaneDockTilePlugIn() override;

    void setDockTile(std::shared_ptr<DockTile> tile) override;

    // The first Dock icon file that exists under the user's home folder; none when neither does.
    static std::optional<QString> iconURL();
    // The icon fitted into the tile, keeping its proportions, or no content when there is no
    // file or it holds no picture that can be read; then the tile is displayed.
    static void showIcon(DockTile& tile);

public Q_SLOTS:
    void iconChanged();

private:
    void stopListening();

    std::shared_ptr<DockTile> dockTile_;
    bool listening_ = false;
};

} // namespace corvane
