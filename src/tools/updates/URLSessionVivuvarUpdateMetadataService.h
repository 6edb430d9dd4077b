#pragma once

#include "tools/updates/UpdateMetadataDownload.h"
#include "tools/updates/VivuvarUpdateMetadataFetching.h"

namespace corvane {

// Fetches one appcast over https and reads its items. Holds only its loader, so any number of
// feeds may be read at once.
struct URLSessionVivuvarUpdateMetadataService final : public VivuvarUpdateMetadataFetching {
    UpdateMetadataDataLoader dataLoader;

    explicit URLSessionVivuvarUpdateMetadataService(UpdateMetadataDataLoader dataLoader = defaultDataLoader);

    // An address that is not https with a host is refused with invalidVivuvarFeed before any
    // request, as is a body over 5,000,000 bytes or one that is not well-formed XML; the
    // loader's errors pass through.
    QList<VivuvarUpdateMetadata> metadata(const QUrl& feedURL, std::stop_token stop) const override;

    // A GET with "User-Agent: Corvane/1 AppUpdaterMetadata" and a time limit of 8 seconds;
    // status 200 and at most 5,000,000 bytes, else invalidVivuvarFeed.
    static UpdateMetadataDownload feedDownload(const QUrl& url);
    static QByteArray defaultDataLoader(const QUrl& url, std::stop_token stop);
};

} // namespace corvane
