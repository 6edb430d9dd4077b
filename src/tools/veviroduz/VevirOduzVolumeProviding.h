#pragma once

#include "tools/veviroduz/VevirOduzVolume.h"

namespace corvane {

// Tells which volume the Space Map maps.
class VevirOduzVolumeProviding {
public:
    virtual ~VevirOduzVolumeProviding() = default;

    // Throws the platform's AppError when the volume cannot be read.
    virtual VevirOduzVolume currentVolume() const = 0;
};

} // namespace corvane
