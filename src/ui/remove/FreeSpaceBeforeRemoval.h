#pragma once

#include "ui/remove/LFRemovalMethod.h"

#include <QtGlobal>

#include <functional>
#include <optional>

namespace corvane {

// The home volume's free space read just before a removal, for the done page's before and
// after. Only a permanent deletion is measured: a move to the Trash frees nothing yet, and it
// forgets the figure of any removal before it.
class FreeSpaceBeforeRemoval {
public:
    using Measure = std::function<std::optional<qint64>()>;

    // Right before the removal by `method` starts.
    void measure(LFRemovalMethod method, const Measure& freeSpace);
    // What an earlier page read before the same removal, for a page opened after it.
    void restore(std::optional<qint64> measured) { measured_ = measured; }

    // What was read; none after a move to the Trash or when the volume could not be read.
    const std::optional<qint64>& measured() const { return measured_; }
    // What the done page shows once the last removal is known to have been permanent or not.
    std::optional<qint64> shownAfter(bool removalWasPermanent) const;

private:
    std::optional<qint64> measured_;
};

} // namespace corvane
