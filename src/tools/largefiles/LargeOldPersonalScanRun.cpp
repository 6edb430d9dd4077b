#include "tools/largefiles/LargeOldPersonalScanRun.h"

#include "disk/DiskWorkRelease.h"
#include "disk/DiskWorkWait.h"
#include "platform/concurrency/GuiThread.h"
#include "tools/scanning/ScanService.h"

#include <QThreadPool>

namespace corvane {

LargeOldFilesViewModel::PersonalScanRun::PersonalScanRun(LargeOldFilesViewModel& viewModel,
                                                         std::shared_ptr<ScanService> service)
    : viewModel_(&viewModel)
    , service_(std::move(service))
    , diskWork_(viewModel.diskWork_)
{
}

bool LargeOldFilesViewModel::PersonalScanRun::isCurrent() const
{
    return viewModel_ && !task_.stop_requested() && viewModel_->isPersonalScanRun(this);
}

void LargeOldFilesViewModel::PersonalScanRun::start()
{
    runOnGuiThread(viewModel_.data(), [self = shared_from_this()] { self->begin(); });
}

void LargeOldFilesViewModel::PersonalScanRun::begin()
{
    if (!isCurrent())
        return;
    // Said every time, before the turn is asked for, whether or not another job holds it.
    viewModel_->setPersonalScanProgress(
        ScanProgress{std::nullopt, QStringLiteral("Waiting for the current disk scan to finish…"), {}, 0});
    awaitDiskWork(diskWork_, task_.get_token(), [self = shared_from_this()](std::optional<DiskWorkTurn> turn) {
        self->turnArrived(std::move(turn));
    });
}

void LargeOldFilesViewModel::PersonalScanRun::turnArrived(std::optional<DiskWorkTurn> turn)
{
    turn_ = std::move(turn);
    if (!turn_) {
        // Stopped while waiting: nothing was scanned and there is no turn to give back.
        if (isCurrent()) {
            viewModel_->activePersonalScanService_.reset();
            viewModel_->setPersonalScanProgress(std::nullopt);
            viewModel_->setScanningPersonalFiles(false);
        }
        return;
    }
    if (!isCurrent()) {
        end();
        return;
    }
    stream_ = std::make_shared<ScanEventStream>(service_->scan());
    readNext();
}

void LargeOldFilesViewModel::PersonalScanRun::readNext()
{
    if (!isCurrent()) {
        end();
        return;
    }
    // The wait ends as soon as the run is stopped, event or not.
    viewModel_->eventReaders_->start([self = shared_from_this()] {
        std::optional<ScanEvent> event = self->stream_->next(self->task_.get_token());
        runOnGuiThread([self, event = std::move(event)]() mutable { self->received(std::move(event)); });
    });
}

void LargeOldFilesViewModel::PersonalScanRun::received(std::optional<ScanEvent> event)
{
    if (!event || !isCurrent()) {
        end();
        return;
    }
    handle(*event);
}

void LargeOldFilesViewModel::PersonalScanRun::handle(const ScanEvent& event)
{
    LargeOldFilesViewModel& viewModel = *viewModel_;
    switch (event.current()) {
    case ScanEvent::Case::progress:
        viewModel.setPersonalScanProgress(*event.progressValue());
        break;
    case ScanEvent::Case::completed:
        loadThenFinish(QStringLiteral("Personal folders scanned."));
        return;
    case ScanEvent::Case::completedLimited: {
        const QStringList& places = event.limitedResult()->inaccessibleLocations;
        loadThenFinish(places.isEmpty() ? QStringLiteral("The scan completed with limited access.") : places.first());
        return;
    }
    case ScanEvent::Case::cancelled:
        viewModel.activePersonalScanService_.reset();
        viewModel.finishPersonalScan(QStringLiteral("Scan cancelled."));
        viewModel.reload();
        break;
    case ScanEvent::Case::failed:
        viewModel.activePersonalScanService_.reset();
        // The page the scan started from stays, so the sentence is told over it.
        viewModel.setPersonalScanFailure(event.failure()->issue.message());
        viewModel.finishPersonalScan(event.failure()->issue.message());
        break;
    }
    // The stream is read to its end, past a closing event.
    readNext();
}

void LargeOldFilesViewModel::PersonalScanRun::loadThenFinish(QString message)
{
    LargeOldFilesViewModel& viewModel = *viewModel_;
    viewModel.activePersonalScanService_.reset();
    viewModel.cancelLoadTask();
    // The sessions come newest first: a scan that found something shows its own results, not
    // those of an earlier scan still chosen.
    viewModel.runInventoryLoad(SessionChoice::newest, task_.get_token(),
                               [self = shared_from_this(), message = std::move(message)] {
                                   // A run stopped during its load leaves the page as the stop made it.
                                   if (!self->isCurrent()) {
                                       self->end();
                                       return;
                                   }
                                   self->viewModel_->keepLandedScan();
                                   self->viewModel_->finishPersonalScan(message);
                                   self->readNext();
                               });
}

void LargeOldFilesViewModel::PersonalScanRun::end()
{
    if (turn_) {
        releaseDiskWorkOnMainActor(std::move(*turn_));
        turn_.reset();
    }
}

} // namespace corvane
