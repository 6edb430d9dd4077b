#pragma once

#include "tools/updates/AppStoreUpdateMetadataFetching.h"
#include "tools/updates/UpdateMetadataDownload.h"

#include <QUrl>

namespace corvane {

// The App Store's public lookup endpoint, asked in batches of at most twenty identifiers, first
// in the user's store country and then, for what that one does not know, in a fallback country.
// Holds only its configuration.
struct URLSessionAppStoreUpdateMetadataService final : public AppStoreUpdateMetadataFetching {
    static constexpr int batchSize = 20;

    QString storefront; // asked first; sent lower-cased
    QString fallbackStorefront; // asked for the identifiers `storefront` did not answer
    UpdateMetadataDataLoader dataLoader;

    URLSessionAppStoreUpdateMetadataService(QString storefront, QString fallbackStorefront,
                                            UpdateMetadataDataLoader dataLoader = defaultDataLoader);

    // The current locale's store country ("us" without a region), "us" as the fallback, and the
    // default loader.
    static URLSessionAppStoreUpdateMetadataService current();

    // Duplicates asked once; batches in code-point order of the identifiers, one after another.
    // Any failure fails the whole call (InstalledAppUpdaterError, AppStoreLookupDecodingError,
    // the loader's errors). An empty list asks nothing.
    QHash<QString, AppStoreUpdateMetadata> metadata(const QStringList& bundleIdentifiers,
                                                    std::stop_token stop) const override;

    // One request for at most twenty identifiers in one store country; when two results carry
    // one identifier, the first wins.
    QHash<QString, AppStoreUpdateMetadata> lookup(const QStringList& bundleIdentifiers, const QString& storefront,
                                                  std::stop_token stop) const;

    // "bundleId" (the identifiers joined with ","), "entity" and "country", each percent-encoded
    // so that no identifier can add to or split the query.
    static QUrl lookupURL(const QStringList& bundleIdentifiers, const QString& storefront);

    // A plain GET of the address with the platform's default time limit of 60 seconds; status
    // 200 and at most 5,000,000 bytes, else invalidAppStoreResponse.
    static UpdateMetadataDownload lookupDownload(const QUrl& url);
    static QByteArray defaultDataLoader(const QUrl& url, std::stop_token stop);
};

} // namespace corvane
