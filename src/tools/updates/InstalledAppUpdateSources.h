#pragma once

#include "tools/updates/UpdateMetadataDownload.h"

#include <QString>
#include <QStringList>

namespace corvane {

class SystemLocations;

// Where an update scan lists the installed applications and how it reaches the network.
struct InstalledAppUpdateSources {
    QStringList applicationRoots; // searched in this order
    QString libraryRoot; // the user's Library folder
    UpdateMetadataDataLoader appStoreLoader; // the store's lookup endpoint when empty
    UpdateMetadataDataLoader feedLoader; // each appcast's own address when empty

    // The applications folder of `system` and the home's "Applications", the home's "Library",
    // and the network.
    static InstalledAppUpdateSources standard(const SystemLocations& system, const QString& home);
};

} // namespace corvane
