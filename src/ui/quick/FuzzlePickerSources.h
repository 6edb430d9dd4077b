#pragma once

#include "ui/FuzzleBlinkSchedule.h"
#include "ui/MotionScheduler.h"

#include <optional>

class QObject;

namespace corvane {

// Where the style picker's objects take their waits and random times from. Production: timers
// owned by the object and the process's random generator; tests install their own clock and
// numbers before the picker is made.
struct FuzzlePickerSources {
    MotionScheduler scheduler;
    UniformRandom random;

    // What an object made now uses, its timers owned by `owner`.
    static FuzzlePickerSources forObject(QObject* owner);
    static void install(FuzzlePickerSources sources);
    static void uninstall();
};

} // namespace corvane
