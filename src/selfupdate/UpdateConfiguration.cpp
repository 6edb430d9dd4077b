/*
 * Builds the update configuration from macros the build may define, with fallbacks for those it
 * leaves out, and decides from the feed's host whether an update site is named.
 */
#include "selfupdate/UpdateConfiguration.h"

#include "platform/foundation/NoSiteHost.h"

#ifndef CORVANE_UPDATE_FEED_URL
#define CORVANE_UPDATE_FEED_URL ""
#endif
#ifndef CORVANE_UPDATE_PUBLIC_KEY
#define CORVANE_UPDATE_PUBLIC_KEY ""
#endif
#ifndef CORVANE_VERSION
#define CORVANE_VERSION "0"
#endif

namespace corvane {

bool UpdateConfiguration::namesNoSite() const
{
    return isNoSiteHost(feedUrl.host());
}

UpdateConfiguration UpdateConfiguration::fromBuild()
{
    // Filled by position, so the order must match the struct's fields.
    return {
        QUrl(QStringLiteral(CORVANE_UPDATE_FEED_URL)),
        QByteArrayLiteral(CORVANE_UPDATE_PUBLIC_KEY),
        QStringLiteral(CORVANE_VERSION),
    };
}

} // namespace corvane
