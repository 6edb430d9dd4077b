/*
 * Loads one update feed and turns it into metadata: the address is checked, the loader fetches the
 * body, and VivuvarAppcastParser reads it. The default loader runs downloadUpdateMetadata with the
 * settings of feedDownload; the checks in metadata() hold for an injected loader as well.
 */
#include "tools/updates/URLSessionVivuvarUpdateMetadataService.h"

#include "platform/concurrency/StopToken.h"
#include "tools/applications/SecureWebAddress.h"
#include "tools/updates/InstalledAppUpdaterError.h"
#include "tools/updates/VivuvarAppcastParser.h"

namespace corvane {

URLSessionVivuvarUpdateMetadataService::URLSessionVivuvarUpdateMetadataService(UpdateMetadataDataLoader dataLoader)
    : dataLoader(std::move(dataLoader))
{
}

QList<VivuvarUpdateMetadata> URLSessionVivuvarUpdateMetadataService::metadata(const QUrl& feedURL,
                                                                              std::stop_token stop) const
{
    // Checked here because an injected loader need not check the address itself.
    if (!isSecureWebAddress(feedURL))
        throw InstalledAppUpdaterError(InstalledAppUpdaterError::Case::invalidVivuvarFeed);
    // A stop requested beforehand ends the call before the loader runs.
    throwIfStopped(stop);
    const QByteArray body = dataLoader(feedURL, stop);
    // A loader of its own may have read more than the default one allows.
    if (body.size() > maximumUpdateMetadataBytes)
        throw InstalledAppUpdaterError(InstalledAppUpdaterError::Case::invalidVivuvarFeed);
    return VivuvarAppcastParser::parse(body);
}

UpdateMetadataDownload URLSessionVivuvarUpdateMetadataService::feedDownload(const QUrl& url)
{
    // The 8 seconds convert implicitly to the 8000 milliseconds of timeLimit.
    return {url, std::chrono::seconds(8), QByteArrayLiteral("Corvane/1 AppUpdaterMetadata"),
            InstalledAppUpdaterError::Case::invalidVivuvarFeed};
}

QByteArray URLSessionVivuvarUpdateMetadataService::defaultDataLoader(const QUrl& url, std::stop_token stop)
{
    return downloadUpdateMetadata(feedDownload(url), std::move(stop));
}

} // namespace corvane
