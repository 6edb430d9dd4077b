#pragma once

class QString;

namespace corvane {

struct InstalledAppUpdateCandidate;

// Where updates are handed over: the store's Updates page, a candidate's store page, or the
// application itself, whose own updater then takes over.
class ApplicationUpdateDestinationOpening {
public:
    virtual ~ApplicationUpdateDestinationOpening() = default;

    // True when the store's Updates page was opened. GUI thread.
    virtual bool openAppStoreUpdatesPage() const = 0;
    // Opens the application of the bundle. Blocks until the system has reported, so it runs off
    // the GUI thread; throws the system's reason when the application could not be opened.
    virtual void openApplication(const QString& bundlePath) const = 0;
    // True when something was opened for the candidate's store page. GUI thread.
    virtual bool openStorePage(const InstalledAppUpdateCandidate& candidate) const = 0;
};

} // namespace corvane
