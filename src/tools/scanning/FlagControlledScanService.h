#pragma once

#include "tools/scanning/ScanControlFlags.h"
#include "tools/scanning/ScanService.h"

namespace corvane {

// A scan service steered only through its paused and cancelled flags, which its scan reads
// between items.
class FlagControlledScanService : public ScanService {
public:
    void pause() override { flags_.pause(); }
    void resume() override { flags_.resume(); }
    void cancel() override { flags_.cancel(); }

    bool isPaused() const { return flags_.isPaused(); }
    bool isCancelled() const { return flags_.isCancelled(); }

protected:
    FlagControlledScanService() = default;
    ScanControlFlags& flags() { return flags_; }

private:
    ScanControlFlags flags_;
};

} // namespace corvane
