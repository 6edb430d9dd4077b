#pragma once

#include "ui/Fuzzle.h"
#include "ui/MotionScheduler.h"

#include <functional>
#include <map>
#include <optional>

namespace corvane {

// What the mascot style picker remembers between frames: the cheer and the bump a new style or
// size sets off, and the strip of tiles the pointer drags. The picker keeps neither the style nor
// the size itself; its owner's values come in through setStyle and setSize.
class FuzzleSpotlightState {
public:
    // The stage's happy eyes last this long after the last pick.
    static constexpr double kCheerSeconds = 1.4;
    // Clicks this soon after a drag's release are its tail, not a pick.
    static constexpr double kDragSettleSeconds = 0.08;
    // The pointer must move this far before the strip follows it.
    static constexpr double kDragThreshold = 4;
    // A fling coasts on for its release velocity times this: the distance of a velocity that
    // decays by 0.2 % each millisecond (0.998 / 0.002 / 1000 s).
    static constexpr double kFlingCoastSeconds = 0.499;
    // An offset this close to an end counts as at that end.
    static constexpr double kEndSlack = 1;

    explicit FuzzleSpotlightState(MotionScheduler scheduler);
    ~FuzzleSpotlightState();
    FuzzleSpotlightState(const FuzzleSpotlightState&) = delete;
    FuzzleSpotlightState& operator=(const FuzzleSpotlightState&) = delete;

    // Called after every change of what the picker shows.
    void setChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }

    // The picker comes on screen with these values: no cheer, no bump.
    void show(FuzzleStyle style, FuzzleSize size);
    // It leaves: the cheer wait is dropped.
    void hide();
    void setReduceMotion(bool reduceMotion) { reduceMotion_ = reduceMotion; }

    // The owner's values as they are now, after a pick here or a change made elsewhere. While
    // shown, a new value cheers and, unless motion is reduced, bumps.
    void setStyle(FuzzleStyle style);
    void setSize(FuzzleSize size);

    // Whether a tile's click may pick: not during a drag nor just after one.
    bool mayPick() const { return !draggingStrip_; }

    // The strip's scroll view reports its content offset and how far it can scroll.
    void reportStrip(double offset, double maxOffset);
    // Where the strip goes while the pointer drags it `translation` points (positive to the
    // right) from where the drag began.
    double dragChanged(double translation);
    // Where it glides after a release with this translation and velocity (points per second).
    double dragEnded(double translation, double velocity);
    static double predictedTranslation(double translation, double velocity);

    FuzzleStyle style() const { return style_; }
    FuzzleSize size() const { return size_; }
    bool reduceMotion() const { return reduceMotion_; }
    // Raised by every pick that plays the bump.
    int bumps() const { return bumps_; }
    // Raised by every pick; the cheer ends 1.4 s after the last one.
    int picks() const { return picks_; }
    bool isCheering() const { return cheering_; }
    bool isDraggingStrip() const { return draggingStrip_; }
    std::optional<double> dragStartOffset() const { return dragStartOffset_; }
    double stripOffset() const { return stripOffset_; }
    double stripMaxOffset() const { return stripMaxOffset_; }
    // An end of the strip fades only while tiles are hidden beyond it.
    bool leadingEndFaded() const { return stripOffset_ > kEndSlack; }
    bool trailingEndFaded() const { return stripOffset_ < stripMaxOffset_ - kEndSlack; }

    // How much the stage draws the figure at each size.
    static double stageScale(FuzzleSize size);

private:
    void cheer();
    double clampedOffset(double offset) const;
    void changed();

    MotionScheduler scheduler_;
    std::function<void()> onChange_;
    bool shown_ = false;
    bool reduceMotion_ = false;
    FuzzleStyle style_ = FuzzleStyle::Coral;
    FuzzleSize size_ = FuzzleSize::Small;
    int bumps_ = 0;
    int picks_ = 0;
    bool cheering_ = false;
    CancelDelayedWork cheerWait_;
    bool draggingStrip_ = false;
    std::optional<double> dragStartOffset_;
    double stripOffset_ = 0;
    double stripMaxOffset_ = 0;
    // The waits after releases, each clearing the drag flag; only dropped when the state goes.
    std::map<long, CancelDelayedWork> releaseWaits_;
    long nextReleaseWait_ = 0;
};

} // namespace corvane
