#pragma once

#include <QString>

namespace corvane {

// The phase of a page that scans, lists what it found and removes some of it, with what its
// scanning, completed and failed phases carry. `Phase` has at least the cases scanning, loaded,
// completed and failed. Each change says whether the page's state changed, for the view model to
// announce; a loaded phase set again always does, since the groups it carries may have changed.
// Duplicates and Similar Photos share it.
template <typename Phase, typename Scanning, typename Completed>
class ScanPagePhase {
public:
    Phase phase() const { return phase_; }
    bool operator==(Phase phase) const { return phase_ == phase; }

    // Each as last set; meaningful in its own phase only.
    const Scanning& scanning() const { return scanning_; }
    const Completed& completed() const { return completed_; }
    const QString& failureMessage() const { return failureMessage_; }

    bool set(Phase phase)
    {
        if (phase == phase_ && phase != Phase::loaded)
            return false;
        phase_ = phase;
        return true;
    }

    bool setScanning(const Scanning& scanning)
    {
        if (phase_ == Phase::scanning && scanning == scanning_)
            return false;
        phase_ = Phase::scanning;
        scanning_ = scanning;
        return true;
    }

    void setCompleted(const Completed& completed)
    {
        phase_ = Phase::completed;
        completed_ = completed;
    }

    void setFailed(const QString& message)
    {
        phase_ = Phase::failed;
        failureMessage_ = message;
    }

private:
    Phase phase_{};
    Scanning scanning_;
    Completed completed_;
    QString failureMessage_;
};

} // namespace corvane
