/*
 * Runs the judging threads that work ahead of the walk. A folder enters through `offer` or as a
 * child of a judged one, and its `stage` moves from waiting to judging to judged, so the walk and
 * the threads agree without a lock on who judges it. The mutex guards `shared_` and `ending_`,
 * while `ahead_` counts what was judged but not yet given back through `taken`.
 */
#include "tools/developercleanup/DeveloperFolderJudges.h"

#include "tools/developercleanup/JudgedDeveloperFolder.h"
#include "tools/scanning/ScanControlFlags.h"

#include <algorithm>
#include <iterator>
#include <system_error>

namespace corvane {

namespace {

using Stage = JudgedDeveloperFolder::Stage;

// Of the walk and the threads that may hold the same folder, just one wins this exchange; the
// losers find it judging or already judged.
bool claim(JudgedDeveloperFolder& folder)
{
    Stage expected = Stage::waiting;
    return folder.stage.compare_exchange_strong(expected, Stage::judging, std::memory_order_acquire);
}

// The release store pairs with the acquire wait in `await`, so the walk sees the filled lists once
// it sees the stage.
void finishJudging(JudgedDeveloperFolder& folder)
{
    folder.stage.store(Stage::judged, std::memory_order_release);
    folder.stage.notify_all();
}

} // namespace

DeveloperFolderJudges::DeveloperFolderJudges(int threads, Judge judge, ScanControlFlags& flags, qint64 roomAhead)
    : judge_(std::move(judge))
    , flags_(flags)
    , roomAhead_(roomAhead)
{
    threads_.reserve(static_cast<std::size_t>(std::max(threads, 0)));
    for (int index = 0; index < threads; ++index) {
        // Without another thread the walk goes on with those it has, or alone.
        try {
            threads_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            break;
        }
    }
}

DeveloperFolderJudges::~DeveloperFolderJudges()
{
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    available_.notify_all();
    room_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void DeveloperFolderJudges::offer(const std::vector<std::shared_ptr<JudgedDeveloperFolder>>& folders)
{
    // With no threads nothing would ever empty `shared_`, and the walk judges each folder itself.
    if (threads_.empty() || folders.empty())
        return;
    {
        std::lock_guard lock(mutex_);
        shared_.insert(shared_.end(), folders.begin(), folders.end());
    }
    available_.notify_all();
}

void DeveloperFolderJudges::await(JudgedDeveloperFolder& folder)
{
    if (claim(folder)) {
        judge_(folder);
        finishJudging(folder);
        offer(folder.children);
        return;
    }
    folder.stage.wait(Stage::judging, std::memory_order_acquire);
}

void DeveloperFolderJudges::taken(const JudgedDeveloperFolder& folder)
{
    // No thread added a weight for this folder, so there is none to give back.
    if (folder.weight == 0)
        return;
    const qint64 before = ahead_.fetch_sub(folder.weight, std::memory_order_relaxed);
    // Waiters are woken only when the sum drops across the limit: with room for 100, going from
    // 104 to 98 wakes them, from 98 to 90 does not.
    if (before >= roomAhead_ && before - folder.weight < roomAhead_) {
        // Under the lock, no thread can sit between testing the sum and falling asleep, where it
        // would miss the wake-up.
        std::lock_guard lock(mutex_);
        room_.notify_all();
    }
}

void DeveloperFolderJudges::work()
{
    Folders own;
    for (;;) {
        if (own.empty() && !takeShared(own))
            return;
        std::shared_ptr<JudgedDeveloperFolder> folder = std::move(own.back());
        own.pop_back();
        if (!own.empty() && idle_.load(std::memory_order_relaxed) > 0)
            share(own);
        // Waiting comes before the claim: a thread asleep with a claimed folder would block a walk
        // that waits for that very folder, and only the walk makes room.
        if (!waitForRoom() || !flags_.waitWhilePaused())
            return;
        if (!claim(*folder))
            continue; // the walk came to it first
        judge_(*folder);
        // The extra 1 makes an empty folder count too and keeps the weight of a judged folder
        // above 0.
        folder->weight = 1 + static_cast<qint64>(folder->entries.size());
        ahead_.fetch_add(folder->weight, std::memory_order_relaxed);
        // Read before the walk may take the folder apart.
        own.insert(own.end(), folder->children.begin(), folder->children.end());
        finishJudging(*folder);
    }
}

bool DeveloperFolderJudges::takeShared(Folders& own)
{
    std::unique_lock lock(mutex_);
    idle_.fetch_add(1, std::memory_order_relaxed);
    available_.wait(lock, [this] { return ending_ || !shared_.empty(); });
    idle_.fetch_sub(1, std::memory_order_relaxed);
    if (ending_)
        return false;
    own.push_back(std::move(shared_.back()));
    shared_.pop_back();
    return true;
}

// The oldest folders of a busy thread's stack, those nearest the root with the most below them,
// go to the idle threads: half the stack when that is more than they need.
void DeveloperFolderJudges::share(Folders& own)
{
    {
        std::lock_guard lock(mutex_);
        const auto wanted = static_cast<std::size_t>(
            std::max(0, idle_.load(std::memory_order_relaxed) - static_cast<int>(shared_.size())));
        if (wanted == 0)
            return;
        // With 10 folders on the stack, 3 idle threads and nothing shared, 3 are wanted and max(3,
        // 5) = 5 are given.
        const std::size_t given = std::min(own.size(), std::max(wanted, own.size() / 2));
        shared_.insert(shared_.end(), std::make_move_iterator(own.begin()),
                       std::make_move_iterator(own.begin() + static_cast<std::ptrdiff_t>(given)));
        own.erase(own.begin(), own.begin() + static_cast<std::ptrdiff_t>(given));
    }
    available_.notify_all();
}

bool DeveloperFolderJudges::waitForRoom()
{
    if (ahead_.load(std::memory_order_relaxed) < roomAhead_)
        return true;
    std::unique_lock lock(mutex_);
    room_.wait(lock, [this] { return ending_ || ahead_.load(std::memory_order_relaxed) < roomAhead_; });
    return !ending_;
}

} // namespace corvane
