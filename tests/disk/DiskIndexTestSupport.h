#pragma once

// Shared pieces for the disk index tests: a reader that counts what it lists, an event
// service whose watchers the test drives, and a check of the totals invariant.

#include "disk/DiskIndex.h"
#include "disk/DiskIndexNode.h"
#include "disk/VevirOduzDirectoryReading.h"
#include "support/CountingDirectoryReader.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <functional>
#include <map>
#include <mutex>

namespace corvane::test {

class FakeEventService;

// A watcher whose events the test hands over.
class FakeWatcher final : public DiskIndexWatcher {
public:
    FakeWatcher(FakeEventService& service, DiskIndexWatcherSetup setup);
    ~FakeWatcher() override;

    void start() override;
    void stop() override { stopped = true; }
    void foldersChanged(const std::vector<QByteArray>& added, const std::vector<QByteArray>& removed) override
    {
        std::lock_guard lock(mutex);
        addedFolders.insert(addedFolders.end(), added.begin(), added.end());
        removedFolders.insert(removedFolders.end(), removed.begin(), removed.end());
    }

    void deliver(std::vector<Event> batch)
    {
        if (!stopped)
            setup.handler(std::move(batch));
    }

    FakeEventService& service;
    DiskIndexWatcherSetup setup;
    std::atomic<bool> stopped{false};
    std::mutex mutex;
    std::vector<QByteArray> addedFolders;
    std::vector<QByteArray> removedFolders;
};

class FakeEventService final : public DiskIndexEventService {
public:
    quint64 currentEventId() override { return nextId; }

    std::unique_ptr<DiskIndexWatcher> makeWatcher(DiskIndexWatcherSetup setup) override
    {
        return std::make_unique<FakeWatcher>(*this, std::move(setup));
    }

    // The latest watcher still alive, or null.
    FakeWatcher* watcher()
    {
        std::lock_guard lock(mutex);
        return latest;
    }

    std::atomic<quint64> nextId{1000};
    // Runs when a watcher starts, on the thread that starts it.
    std::function<void(FakeWatcher&)> onStart;
    std::atomic<int> started{0};

    std::mutex mutex;
    FakeWatcher* latest = nullptr;
};

inline FakeWatcher::FakeWatcher(FakeEventService& owner, DiskIndexWatcherSetup made)
    : service(owner)
    , setup(std::move(made))
{
    std::lock_guard lock(service.mutex);
    service.latest = this;
}

inline FakeWatcher::~FakeWatcher()
{
    std::lock_guard lock(service.mutex);
    if (service.latest == this)
        service.latest = nullptr;
}

inline void FakeWatcher::start()
{
    ++service.started;
    if (service.onStart)
        service.onStart(*this);
}

// Every node's totals equal its own plus its children's, and every child points back.
inline void expectConsistentTotals(const DiskIndexNode& root)
{
    std::vector<const DiskIndexNode*> stack{&root};
    while (!stack.empty()) {
        const DiskIndexNode* node = stack.back();
        stack.pop_back();
        DiskIndexTotals expected = node->ownTotals();
        for (const auto& child : node->children) {
            EXPECT_EQ(child.second->parent, node) << child.first.constData();
            EXPECT_EQ(child.second->name, child.first);
            expected += child.second->totals;
            stack.push_back(child.second.get());
        }
        EXPECT_EQ(node->totals, expected) << "totals of " << node->name.constData();
    }
}

} // namespace corvane::test
