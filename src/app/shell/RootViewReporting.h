#pragma once

#include <QObject>

#include <chrono>
#include <memory>

namespace corvane {

class Clock;
class SerialQueue;
class StorageStatusModel;
class ToolModels;
class UserDefaults;
struct CleanupReport;

// What the main window tells the rest of the application about its tools: the busy tool's line
// for the menu bar, and the notice after a cleanup together with the month's tally. GUI thread.
class RootViewReporting : public QObject {
    Q_OBJECT

public:
    // Lets the tool's own screen settle before the notice comes.
    static constexpr std::chrono::milliseconds cleanupNoticeDelay{200};

    // Every argument must outlive this object; `clock` times the delay and dates the tally.
    RootViewReporting(const ToolModels& tools, StorageStatusModel& storage, UserDefaults& defaults, Clock& clock,
                      QObject* parent = nullptr);
    ~RootViewReporting() override;

    // Writes the busy tool's line, or none, into the storage status.
    void syncMenuBarActivity();
    // Unless the bytes, or for a notice the count, is 0 or less: adds the bytes to the month's
    // tally at once, and after the delay shows the notice when the report asks for one.
    void presentCleanup(const CleanupReport& report);

private:
    void showCleanup(const CleanupReport& report);

    const ToolModels& tools_;
    StorageStatusModel& storage_;
    UserDefaults& defaults_;
    Clock& clock_;
    // Last, so it goes first: its worker is joined while the rest is still whole.
    std::unique_ptr<SerialQueue> delays_;
};

} // namespace corvane
