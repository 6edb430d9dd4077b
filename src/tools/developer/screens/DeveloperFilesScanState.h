#pragma once

#include "tools/smartscan/SmartScanState.h"
#include "tools/smartscan/SmartScanViewModel.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

// The one Smart Scan view model's state as the Developer Files page reads it: whose scan holds
// it, the page's own scan and its results, the scanning hero's figures, the notice while Smart
// Scan checks the developer files, and what a stopped or failed scan said and kept. Idle
// without a view model.
class DeveloperFilesScanState {
public:
    // Reads the view model its owner holds, which outlives this.
    explicit DeveloperFilesScanState(const QPointer<SmartScanViewModel>& viewModel);

    const SmartScanState& state() const;
    SmartScanState::Case current() const { return state().current(); }
    // Smart Scan's own scan, not idle, holds the state.
    bool smartScanOwnsState() const;
    bool isScanningDeveloperFiles() const;
    bool hasDeveloperResults() const;
    // The completed or limited result, whoever scanned.
    const ScanResult* developerResult() const;
    bool anyScanRunning() const;

    bool isPaused() const { return current() == SmartScanState::Case::paused; }
    qint64 foundBytes() const;
    QString scanDetail() const;
    bool hasScanFraction() const;
    double scanFraction() const;
    QString scanLocation() const;

    double noticeBar() const;
    QString noticeHeadline() const;

    QStringList inaccessibleLocations() const;
    QString failureMessage() const;
    // The findings a stopped or failed scan kept.
    std::optional<ScanResult> keptResult() const;

private:
    const QPointer<SmartScanViewModel>& viewModel_;
};

} // namespace corvane
