#pragma once

// One scan of the fast Space Map service, from waiting for the disk-work turn to its closing event.

#include "storage/InventoryScanStatus.h"
#include "tools/veviroduz/FastVevirOduzDirectoryMap.h"
#include "tools/veviroduz/FastVevirOduzScanService.h"
#include "tools/veviroduz/VevirOduzScanResult.h"

#include <QUuid>

#include <memory>
#include <optional>
#include <stop_token>

namespace corvane {

class VevirOduzScanEventQueue;

class FastVevirOduzScanService::Run {
public:
    Run(FastVevirOduzScanService& service, VevirOduzVolume volume, std::shared_ptr<VevirOduzScanEventQueue> events,
        std::stop_token stop);

    void operator()();

private:
    // From the turn taken to the closing event.
    void runHoldingTurn();
    void save(const FastVevirOduzDirectoryMap& assembled, const VevirOduzScanResult& result);

    void send(VevirOduzScanEvent event) const;
    void sendProgress(VevirOduzProgress::Phase phase, qint64 count, qint64 inaccessible, qint64 bytes,
                      const QString& location) const;
    // Completes the open session once; a failure to do so is ignored.
    void completeSession(InventoryScanStatus status, qint64 scanned, qint64 inaccessible);
    bool isCancelled() const { return stop_.stop_requested(); }

    FastVevirOduzScanService& service_;
    VevirOduzVolume volume_;
    std::shared_ptr<VevirOduzScanEventQueue> events_;
    std::stop_token stop_;
    Clock& clock_;
    std::optional<QUuid> session_;
};

} // namespace corvane
