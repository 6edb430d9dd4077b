#pragma once

#include "tools/junk/JunkCleanupCategory.h"

#include <QHash>
#include <QString>

#include <mutex>
#include <optional>

namespace corvane::junk {

// The one state the walk workers and the progress loop of a junk scan share; every read
// and change happens under its lock.
class WalkTally {
public:
    struct State {
        qint64 bytes = 0; // reclaimable bytes found so far
        qint64 inspected = 0; // entries inspected
        qint64 finished = 0; // walk units finished
        std::optional<qint64> total; // walk units planned; none until the later targets are planned
        QString location; // shown as the current one
        QHash<JunkCleanupCategory, qint64> cleanable; // cleanable bytes per category

        bool operator==(const State&) const = default;
    };

    WalkTally() = default;
    explicit WalkTally(State initial)
        : state_(std::move(initial))
    {
    }

    WalkTally(const WalkTally&) = delete;
    WalkTally& operator=(const WalkTally&) = delete;

    State snapshot() const
    {
        std::lock_guard lock(mutex_);
        return state_;
    }

    // Runs change(state) under the lock; keep it short.
    template <typename Change>
    void update(Change&& change)
    {
        std::lock_guard lock(mutex_);
        change(state_);
    }

private:
    mutable std::mutex mutex_;
    State state_;
};

} // namespace corvane::junk
