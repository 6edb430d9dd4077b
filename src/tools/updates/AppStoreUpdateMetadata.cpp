/*
 * Converts one decoded lookup result into typed metadata. Only the identifier and the version
 * decide whether there is metadata at all; the other values are parsed one by one and may each be
 * missing.
 */
#include "tools/updates/AppStoreUpdateMetadata.h"

#include "platform/foundation/DecimalInteger.h"
#include "platform/foundation/StrictIsoDateTime.h"
#include "tools/applications/SecureWebAddress.h"

namespace corvane {

std::optional<AppStoreUpdateMetadata>
AppStoreUpdateMetadata::fromLookupResult(const AppStoreLookupResponse::Result& result)
{
    // The decoder lets empty texts through, so they are caught here, before an empty version could
    // reach a comparison.
    if (result.bundleId.isEmpty() || result.version.isEmpty())
        return std::nullopt;
    AppStoreUpdateMetadata metadata;
    metadata.bundleIdentifier = result.bundleId;
    metadata.version = result.version;
    if (result.currentVersionReleaseDate)
        metadata.releaseDate = parseStrictIsoDateTime(*result.currentVersionReleaseDate);
    metadata.releaseNotes = result.releaseNotes.value_or(QString());
    // The store's size is a text; one that does not parse leaves the size unset.
    if (result.fileSizeBytes)
        metadata.downloadSize = decimalInteger(*result.fileSizeBytes);
    if (result.trackViewUrl)
        metadata.trackViewURL = secureWebAddress(*result.trackViewUrl);
    for (const QString& address : result.screenshotUrls.value_or(QStringList())) {
        // A rejected address drops that screenshot alone, and the others keep their order.
        if (const std::optional<QUrl> screenshot = secureWebAddress(address))
            metadata.screenshotURLs.append(*screenshot);
    }
    metadata.minimumSystemVersion = result.minimumOsVersion;
    return metadata;
}

} // namespace corvane
