#pragma once

// One personal scan of Large & Old Files, from its wait for the disk-work turn to the end of its
// service's stream. Inside the tool's own folder only.

#include "disk/DiskWorkCoordinator.h"
#include "tools/largefiles/LargeOldFilesViewModel.h"
#include "tools/scanning/ScanEventStream.h"

#include <QPointer>

#include <memory>
#include <optional>
#include <stop_token>

namespace corvane {

// Every step runs on the GUI thread; only the wait for the next event blocks a reader thread.
// The run holds the view model weakly and changes it only while it is the view model's
// current scan; once stopped, it gives its turn back and ends without touching anything.
// Not a ToolRunLifecycle run: it holds the turn across GUI-thread steps (each event, then the
// inventory load it waits for), where a lifecycle's work is one call on a worker.
class LargeOldFilesViewModel::PersonalScanRun : public std::enable_shared_from_this<PersonalScanRun> {
public:
    PersonalScanRun(LargeOldFilesViewModel& viewModel, std::shared_ptr<ScanService> service);

    // Begins on a later turn, as a task does.
    void start();
    void cancel() { task_.request_stop(); }
    std::stop_token token() const { return task_.get_token(); }

private:
    bool isCurrent() const;
    void begin();
    void turnArrived(std::optional<DiskWorkTurn> turn);
    void readNext();
    void received(std::optional<ScanEvent> event);
    void handle(const ScanEvent& event);
    // After a completed scan: its load, then its closing sentence, then the rest of the stream.
    void loadThenFinish(QString message);
    void end();

    QPointer<LargeOldFilesViewModel> viewModel_;
    std::shared_ptr<ScanService> service_;
    std::stop_source task_;
    DiskWorkCoordinator& diskWork_;
    std::optional<DiskWorkTurn> turn_;
    std::shared_ptr<ScanEventStream> stream_;
};

} // namespace corvane
