#pragma once

#include "ui/MotionScheduler.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace corvane {

// Which page's folder drawing flies over a phase change, and where to. Every page that
// shows the folder reports a slot; the drawing goes to the current phase's slot and
// keeps the look of the phase shown before until it is swapped: at once, or 0.52 s
// later when a scanning page arrives with motion allowed, so the old drawing is seen
// flying before the scanning one takes over.
class HeroFolderStage {
public:
    struct Slot {
        QString phase;
        bool isScanning = false;

        bool operator==(const Slot&) const = default;
    };

    static constexpr double kScanningSwapSeconds = 0.52;

    explicit HeroFolderStage(MotionScheduler scheduler);
    ~HeroFolderStage();

    HeroFolderStage(const HeroFolderStage&) = delete;
    HeroFolderStage& operator=(const HeroFolderStage&) = delete;

    // Called after every change that may move the drawing.
    void setChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }

    void setAnimates(bool animates) { animates_ = animates; }
    // The current phase and the slots reporting, in view order.
    void update(const QString& phase, std::vector<Slot> entries);

    // Where the drawing goes: the last slot of the current phase, else the last slot.
    std::optional<size_t> target() const;
    // Whose drawing is shown: the last slot of the shown phase, else the target.
    std::optional<size_t> source() const;
    // The drawing is visible while a slot of the current phase reports.
    bool folderVisible() const;
    std::optional<QString> shownPhase() const { return shownPhase_; }

private:
    std::optional<size_t> lastOfPhase(const QString& phase) const;
    void wakeUp();
    void cancelPending();
    void changed();

    MotionScheduler scheduler_;
    std::function<void()> onChange_;
    bool animates_ = true;
    bool started_ = false;
    QString phase_;
    std::vector<Slot> entries_;
    std::optional<QString> watched_;
    std::optional<QString> shownPhase_;
    CancelDelayedWork pending_;
};

} // namespace corvane
