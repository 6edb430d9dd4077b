#pragma once

#include "tools/updates/AppStoreLookupResponse.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace corvane {

// What the App Store currently offers for one application.
struct AppStoreUpdateMetadata {
    QString bundleIdentifier; // as the store returned it
    QString version; // unchanged
    std::optional<QDateTime> releaseDate;
    QString releaseNotes; // empty when the store gives none
    std::optional<qint64> downloadSize; // bytes
    std::optional<QUrl> trackViewURL; // the store page
    QList<QUrl> screenshotURLs; // in the store's order
    std::optional<QString> minimumSystemVersion;

    // None when the result's identifier or version is empty. Values that cannot be read, and
    // addresses that are not https with a host, are left out rather than failing the result.
    static std::optional<AppStoreUpdateMetadata> fromLookupResult(const AppStoreLookupResponse::Result& result);

    bool operator==(const AppStoreUpdateMetadata&) const = default;
};

} // namespace corvane
