#include "ui/HeroFolderStage.h"

namespace corvane {

HeroFolderStage::HeroFolderStage(MotionScheduler scheduler)
    : scheduler_(std::move(scheduler))
{
}

HeroFolderStage::~HeroFolderStage()
{
    cancelPending();
}

void HeroFolderStage::update(const QString& phase, std::vector<Slot> entries)
{
    phase_ = phase;
    entries_ = std::move(entries);
    // The swap is considered when the stage first shows and whenever the current phase
    // gains or loses its slot; other slot changes only move the drawing.
    const std::optional<QString> watched = lastOfPhase(phase_) ? std::optional<QString>(phase_) : std::nullopt;
    if (!started_ || watched != watched_) {
        started_ = true;
        watched_ = watched;
        wakeUp();
    }
    changed();
}

std::optional<size_t> HeroFolderStage::lastOfPhase(const QString& phase) const
{
    for (size_t i = entries_.size(); i-- > 0;) {
        if (entries_[i].phase == phase)
            return i;
    }
    return std::nullopt;
}

std::optional<size_t> HeroFolderStage::target() const
{
    if (entries_.empty())
        return std::nullopt;
    return lastOfPhase(phase_).value_or(entries_.size() - 1);
}

std::optional<size_t> HeroFolderStage::source() const
{
    if (shownPhase_) {
        if (const std::optional<size_t> shown = lastOfPhase(*shownPhase_))
            return shown;
    }
    return target();
}

bool HeroFolderStage::folderVisible() const
{
    return lastOfPhase(phase_).has_value();
}

void HeroFolderStage::wakeUp()
{
    const std::optional<size_t> index = lastOfPhase(phase_);
    if (!index)
        return;
    const Slot target = entries_[*index];
    // Cancelled before the comparison: going back to the shown phase within the delay must
    // not let the earlier swap land afterwards.
    cancelPending();
    if (shownPhase_ == target.phase)
        return;
    if (animates_ && target.isScanning && shownPhase_) {
        pending_ = scheduler_(kScanningSwapSeconds, [this, phase = target.phase] {
            pending_ = nullptr;
            shownPhase_ = phase;
            changed();
        });
        return;
    }
    shownPhase_ = target.phase;
}

void HeroFolderStage::cancelPending()
{
    if (pending_) {
        CancelDelayedWork cancel = std::move(pending_);
        pending_ = nullptr;
        cancel();
    }
}

void HeroFolderStage::changed()
{
    if (onChange_)
        onChange_();
}

} // namespace corvane
