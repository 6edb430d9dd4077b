#pragma once

#include "disk/VevirOduzDirectoryReading.h"

#include <QByteArray>

#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace corvane::test {

// Passes every listing through to another reader and counts it per folder; safe for
// the walker's threads.
class CountingReader final : public VevirOduzDirectoryReading {
public:
    explicit CountingReader(std::shared_ptr<const VevirOduzDirectoryReading> inner)
        : inner_(std::move(inner))
    {
    }

    std::vector<VevirOduzDirectoryEntry> entries(const QByteArray& path) const override
    {
        std::function<void(const QByteArray&)> hook;
        {
            std::lock_guard lock(mutex_);
            ++counts_[path];
            hook = onList;
        }
        if (hook)
            hook(path);
        return inner_->entries(path);
    }

    int count(const QByteArray& path) const
    {
        std::lock_guard lock(mutex_);
        const auto found = counts_.find(path);
        return found == counts_.end() ? 0 : found->second;
    }

    int total() const
    {
        std::lock_guard lock(mutex_);
        int sum = 0;
        for (const auto& entry : counts_)
            sum += entry.second;
        return sum;
    }

    void reset()
    {
        std::lock_guard lock(mutex_);
        counts_.clear();
    }

    // Set before the reader is used; called outside the lock, from the walker's threads.
    std::function<void(const QByteArray&)> onList;

private:
    std::shared_ptr<const VevirOduzDirectoryReading> inner_;
    mutable std::mutex mutex_;
    mutable std::map<QByteArray, int> counts_;
};

} // namespace corvane::test
