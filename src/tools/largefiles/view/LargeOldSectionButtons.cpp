#include "tools/largefiles/view/LargeOldSectionButtons.h"

#include "platform/concurrency/BackgroundRelease.h"

#include <memory>
#include <utility>

namespace corvane {

LargeOldSectionButton LargeOldSectionButtons::button(const QString& group, const QList<FileInventoryRecord>& records,
                                                     const QSet<QString>& ticks, bool isMovingToTrash)
{
    auto known = known_.find(group);
    // The same shared list and set compare at once; lists made anew are worked out again.
    const bool same = known != known_.end() && known->records.constData() == records.constData()
        && known->records.size() == records.size() && known->ticks == ticks;
    if (!same) {
        const LargeOldSectionButton still = largeOldSectionButton(
            records, [&](const QString& id) { return ticks.contains(id); }, false);
        // The lists it held may be the last holders of thousands of records.
        if (known != known_.end())
            releaseInBackground(std::make_shared<Known>(std::exchange(*known, Known{records, ticks, still})));
        else
            known = known_.insert(group, Known{records, ticks, still});
    }
    // A removal only turns the button off: what is ticked, and so its title, stays.
    LargeOldSectionButton shown = known->stillButton;
    shown.isEnabled = shown.isEnabled && !isMovingToTrash;
    return shown;
}

void LargeOldSectionButtons::keepOnly(const QSet<QString>& groups)
{
    for (auto known = known_.begin(); known != known_.end();) {
        if (groups.contains(known.key())) {
            ++known;
            continue;
        }
        releaseInBackground(std::make_shared<Known>(std::move(*known)));
        known = known_.erase(known);
    }
}

} // namespace corvane
