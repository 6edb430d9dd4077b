#pragma once

#include "tools/smartscan/SmartScanViewModel.h"

namespace corvane {

// What the root view reads and asks of the Smart Scan view model: its state, whether a clean
// of its report is running, a new Smart Scan and dropping its results. GUI thread.
class SmartScanLifecycle {
public:
    virtual ~SmartScanLifecycle();

    virtual SmartScanViewModel::State state() const = 0;
    // A clean of the report runs (its steps run while the state stays reviewing).
    virtual bool isCleaning() const = 0;
    virtual void startSmartScan() = 0;
    virtual void reset() = 0;
};

// The lifecycle of the tools' own view model, which must outlive it.
class ViewModelSmartScanLifecycle final : public SmartScanLifecycle {
public:
    explicit ViewModelSmartScanLifecycle(SmartScanViewModel& viewModel);

    SmartScanViewModel::State state() const override { return viewModel_.stateCase(); }
    // The view model runs no clean of its own yet.
    bool isCleaning() const override { return false; }
    void startSmartScan() override { viewModel_.startSmartScan(); }
    void reset() override { viewModel_.reset(); }

private:
    SmartScanViewModel& viewModel_;
};

} // namespace corvane
