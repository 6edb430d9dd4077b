#pragma once

#include "tools/updates/AppStoreUpdateMetadata.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <stop_token>

namespace corvane {

// Asks the App Store what it offers for installed applications.
class AppStoreUpdateMetadataFetching {
public:
    virtual ~AppStoreUpdateMetadataFetching() = default;

    // By bundle identifier, for the identifiers the store knows. Blocks its caller.
    virtual QHash<QString, AppStoreUpdateMetadata> metadata(const QStringList& bundleIdentifiers,
                                                            std::stop_token stop) const = 0;
};

} // namespace corvane
