#pragma once

#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace corvane {

class ScanControlFlags;
struct JudgedDeveloperFolder;

// Threads that list and judge the folders of a developer scan ahead of the walk, which takes
// the judged folders in its own order. Each thread keeps the subfolders of what it judged on a
// stack of its own, deepest first, and hands the oldest on to idle threads. The walk judges a
// folder itself when no thread has taken it up, so the threads may stop for room: folders
// judged ahead never hold much more than `roomAhead` entries.
class DeveloperFolderJudges {
public:
    // Lists and judges one folder, filling its entries, files and children; never throws.
    using Judge = std::function<void(JudgedDeveloperFolder&)>;

    DeveloperFolderJudges(int threads, Judge judge, ScanControlFlags& flags, qint64 roomAhead = 1 << 16);
    // Stops the threads and waits for them.
    ~DeveloperFolderJudges();
    DeveloperFolderJudges(const DeveloperFolderJudges&) = delete;
    DeveloperFolderJudges& operator=(const DeveloperFolderJudges&) = delete;

    // Folders for the threads to judge, in the walk's order reversed (the next one last).
    void offer(const std::vector<std::shared_ptr<JudgedDeveloperFolder>>& folders);

    // Returns once the folder is judged: here when no thread has taken it up, else by the
    // thread that has. Its subfolders are then offered to the threads.
    void await(JudgedDeveloperFolder& folder);

    // The walk is done with a folder that await returned.
    void taken(const JudgedDeveloperFolder& folder);

private:
    using Folders = std::vector<std::shared_ptr<JudgedDeveloperFolder>>;

    void work();
    bool takeShared(Folders& own);
    void share(Folders& own);
    bool waitForRoom();

    Judge judge_;
    ScanControlFlags& flags_;
    const qint64 roomAhead_;
    std::mutex mutex_;
    std::condition_variable available_;
    std::condition_variable room_;
    Folders shared_;
    bool ending_ = false;
    std::atomic<int> idle_{0};
    std::atomic<qint64> ahead_{0};
    std::vector<std::thread> threads_;
};

} // namespace corvane
