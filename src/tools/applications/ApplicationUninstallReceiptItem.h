#pragma once

#include "tools/applications/ApplicationDataCategory.h"

#include <QString>

namespace corvane {

// One item a removal moved to the Trash. Its identity is the owned item's id.
struct ApplicationUninstallReceiptItem {
    QString id;
    QString originalURL;
    QString trashedURL; // as the move reported it
    ApplicationDataCategory category = ApplicationDataCategory::application;
    qint64 allocatedSize = 0;
    bool isRestored = false; // moved back to originalURL

    bool operator==(const ApplicationUninstallReceiptItem&) const = default;
};

} // namespace corvane
