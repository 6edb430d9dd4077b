#pragma once

#include "ui/Fuzzle.h"
#include "ui/MotionScheduler.h"

#include <functional>

namespace corvane {

// A uniformly distributed random number from low to high, both ends included.
using UniformRandom = std::function<double(double low, double high)>;
// Draws from the process's random generator.
UniformRandom systemUniformRandom();

// When a figure that blinks closes its eyes: a first blink 0.2 to 3.0 s after it is shown, each
// blink 0.13 s long, 2.8 to 5.0 s of open eyes between blinks, all drawn afresh per wait. Every
// change of the reduced-motion switch stops the schedule with the eyes open and, once motion is
// back, starts it again from a new first wait; each such change also asks for one breath.
class FuzzleBlinkSchedule {
public:
    static constexpr double kFirstWaitShortest = 0.2;
    static constexpr double kFirstWaitLongest = 3.0;
    static constexpr double kBlinkSeconds = 0.13;
    static constexpr double kGapShortest = 2.8;
    static constexpr double kGapLongest = 5.0;

    FuzzleBlinkSchedule(MotionScheduler scheduler, UniformRandom random);
    ~FuzzleBlinkSchedule();
    FuzzleBlinkSchedule(const FuzzleBlinkSchedule&) = delete;
    FuzzleBlinkSchedule& operator=(const FuzzleBlinkSchedule&) = delete;

    // Called after every change of blinking or breaths.
    void setChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }

    // The figure comes on screen: the schedule starts (unless motion is reduced). The first
    // switch value is only taken, never breathed.
    void show(bool reduceMotion);
    // The figure leaves the screen: the schedule stops with the eyes open.
    void hide();
    void setReduceMotion(bool reduceMotion);

    bool isShown() const { return shown_; }
    bool reduceMotion() const { return reduceMotion_; }
    bool isBlinking() const { return blinking_; }
    // How many breaths have been asked for; each change is one breath in and out.
    int breaths() const { return breaths_; }

private:
    void startRun();
    void stopRun();
    void closeEyes();
    void reopenEyes();
    void setBlinking(bool blinking);
    void changed();

    MotionScheduler scheduler_;
    UniformRandom random_;
    std::function<void()> onChange_;
    CancelDelayedWork pending_;
    bool shown_ = false;
    bool reduceMotion_ = false;
    bool blinking_ = false;
    int breaths_ = 0;
};

// The eyes a blinking figure shows: happy while told to be, closed during a blink, else open.
CorvaneFigure::Eyes blinkingFuzzleEyes(bool happy, bool blinking);

} // namespace corvane
