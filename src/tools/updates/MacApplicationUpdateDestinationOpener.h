#pragma once

#include "tools/updates/ApplicationUpdateDestinationOpening.h"

#include <QString>

#include <functional>
#include <optional>

class QUrl;

namespace corvane {

// Hands updates over through the desktop. This host has no handler for the store's links, so
// the store's Updates page is never tried and counts as not opened; a store page that is an
// https address with a host goes to the desktop's browser. An application is opened by
// starting its bundle's own executable, in the background.
class MacApplicationUpdateDestinationOpener final : public ApplicationUpdateDestinationOpening {
public:
    // True once the desktop took the address.
    using OpenURL = std::function<bool(const QUrl& url)>;
    // Why the bundle's application could not be started, or none once it has.
    using LaunchApplication = std::function<std::optional<QString>(const QString& bundlePath)>;

    // The desktop's link handling and the bundle launcher.
    MacApplicationUpdateDestinationOpener();
    MacApplicationUpdateDestinationOpener(OpenURL openURL, LaunchApplication launchApplication);

    // "macappstore://showUpdatesPage"
    static QString appStoreUpdatesPage();

    bool openAppStoreUpdatesPage() const override;
    void openApplication(const QString& bundlePath) const override;
    bool openStorePage(const InstalledAppUpdateCandidate& candidate) const override;

private:
    OpenURL openURL_;
    LaunchApplication launchApplication_;
};

} // namespace corvane
