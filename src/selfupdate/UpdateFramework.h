#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace corvane {

// The updater that checks the update feed, downloads and installs: what the application
// relies on of it. GUI thread.
class UpdateFramework {
public:
    virtual ~UpdateFramework() = default;

    // None on success, else why it did not start.
    virtual std::optional<QString> start() = 0;

    // Kept across launches by the updater.
    virtual bool automaticallyChecksForUpdates() const = 0;
    virtual void setAutomaticallyChecksForUpdates(bool checks) = 0;

    // True exactly when a user-initiated check may start. The observer gets the value at once
    // and every change after.
    virtual bool canCheckForUpdates() const = 0;
    virtual void observeCanCheckForUpdates(std::function<void(bool)> observer) = 0;

    virtual void checkForUpdates() = 0;

    // Whether this host can install an update; where it cannot, updates are offered for their
    // information link only.
    virtual bool installsUpdates() const = 0;
};

} // namespace corvane
