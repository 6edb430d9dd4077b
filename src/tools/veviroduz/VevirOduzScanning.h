#pragma once

#include "tools/veviroduz/VevirOduzScanStream.h"
#include "tools/veviroduz/VevirOduzVolume.h"

namespace corvane {

// What maps a volume for the Space Map.
class VevirOduzScanning {
public:
    virtual ~VevirOduzScanning() = default;

    // Starts mapping the volume and returns at once; every scan ends its events with exactly one
    // of `completed`, `cancelled` or `failed`.
    virtual VevirOduzScanStream scan(const VevirOduzVolume& volume) = 0;
    // Stops every running scan; each then ends with `cancelled`.
    virtual void cancel() = 0;
};

} // namespace corvane
