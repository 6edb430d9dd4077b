/*
 * Opens the place where an application's update is obtained, through two injected functions: one
 * hands a web address to the desktop, the other starts an application bundle. The default
 * constructor delegates to the second one with the real desktop and launcher, so other functions
 * can take their place. A page that could not be opened comes back as false, while a failed launch
 * is thrown.
 */
#include "tools/updates/MacApplicationUpdateDestinationOpener.h"

#include "platform/apps/ApplicationLauncher.h"
#include "tools/applications/SecureWebAddress.h"
#include "tools/updates/ApplicationOpeningError.h"
#include "tools/updates/InstalledAppUpdateCandidate.h"

#include <QDesktopServices>
#include <QUrl>

#include <utility>

namespace corvane {

MacApplicationUpdateDestinationOpener::MacApplicationUpdateDestinationOpener()
    : MacApplicationUpdateDestinationOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); },
                                            &launchApplicationBundle)
{
}

MacApplicationUpdateDestinationOpener::MacApplicationUpdateDestinationOpener(OpenURL openURL,
                                                                             LaunchApplication launchApplication)
    : openURL_(std::move(openURL))
    , launchApplication_(std::move(launchApplication))
{
}

QString MacApplicationUpdateDestinationOpener::appStoreUpdatesPage()
{
    return QStringLiteral("macappstore://showUpdatesPage");
}

bool MacApplicationUpdateDestinationOpener::openAppStoreUpdatesPage() const
{
    // Nothing here handles the store's links: asking the desktop would only show an error.
    return false;
}

void MacApplicationUpdateDestinationOpener::openApplication(const QString& bundlePath) const
{
    // A value here is the reason of a failure; an empty optional means the application was
    // started.
    if (const std::optional<QString> reason = launchApplication_(bundlePath))
        throw ApplicationOpeningError(*reason);
}

bool MacApplicationUpdateDestinationOpener::openStorePage(const InstalledAppUpdateCandidate& candidate) const
{
    // The address came from the network: only an https one with a host reaches the desktop.
    if (candidate.detailURL && isSecureWebAddress(*candidate.detailURL))
        return openURL_(*candidate.detailURL);
    // Reached with no address or a refused one; the answer is then false.
    return openAppStoreUpdatesPage();
}

} // namespace corvane
