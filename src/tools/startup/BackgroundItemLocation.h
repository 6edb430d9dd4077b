#pragma once

#include "platform/ipc/BackgroundItemFolders.h"
#include "platform/ipc/BackgroundItemKind.h"

#include <QUrl>

namespace corvane {

// One folder the background-item scan reads, and what it gives the items found there.
struct BackgroundItemLocation {
    QUrl directoryURL; // file URL of the folder
    BackgroundItemKind kind = BackgroundItemKind::userAgent;
    BackgroundItemFormat format = BackgroundItemFormat::launchdPropertyList;

    bool operator==(const BackgroundItemLocation&) const = default;
};

} // namespace corvane
