#pragma once

#include <QtGlobal>

#include <memory>

namespace corvane {

class RemovalJournal;

// One pass of a tool's removal over what the user ticked, open on the thread that runs it for
// as long as the object lives. The acts it records stay recorded, with the bytes it counts for
// them, until it ends and its caller reports what it removed; a process killed before that
// leaves them for the next launch to count once and tell (InterruptedRemovalSweep). A run
// opened while another is open on the thread adds its acts to that one.
class RemovalRun {
public:
    explicit RemovalRun(std::shared_ptr<RemovalJournal> journal);
    ~RemovalRun();
    RemovalRun(const RemovalRun&) = delete;
    RemovalRun& operator=(const RemovalRun&) = delete;

    // The run open on this thread that records in `journal`, or 0.
    static qint64 current(const RemovalJournal* journal);

    // A run open on no thread of its own, for a pass whose acts run on several threads in turn:
    // each joins it while it acts, and it ends when its last holder lets it go. None without a
    // journal that keeps runs.
    static std::shared_ptr<const RemovalRun> openShared(std::shared_ptr<RemovalJournal> journal);

    // Opens a shared run on this thread for as long as it lives, unless it is null or another
    // run is open here already.
    class Joined {
    public:
        explicit Joined(std::shared_ptr<const RemovalRun> run);
        ~Joined();
        Joined(const Joined&) = delete;
        Joined& operator=(const Joined&) = delete;

    private:
        std::shared_ptr<const RemovalRun> run_;
    };

private:
    struct Shared {};
    RemovalRun(std::shared_ptr<RemovalJournal> journal, Shared);

    std::shared_ptr<RemovalJournal> journal_;
    qint64 id_ = 0;
    bool onThisThread_ = false;
};

} // namespace corvane
