#pragma once

#include <QtGlobal>

#include <atomic>
#include <memory>

namespace corvane {

// How far a tool's removal has come: written by its worker as each item is done, read by the
// page at its own pace, so a long removal sends nothing per item to the GUI thread.
class RemovalProgress {
public:
    struct Count {
        int completed = 0;
        int total = 0; // 0 until items were handed to the remover

        bool operator==(const Count&) const = default;
    };

    Count count() const;
    void set(Count count);

    // Makes `progress` the one that removals on this thread report to while it lives; a null
    // progress leaves the thread without one.
    class Watched {
    public:
        explicit Watched(std::shared_ptr<RemovalProgress> progress);
        ~Watched();
        Watched(const Watched&) = delete;
        Watched& operator=(const Watched&) = delete;

    private:
        std::shared_ptr<RemovalProgress> progress_;
        RemovalProgress* previous_ = nullptr;
    };

    // Tells the progress watched on this thread, if any, how far its removal is.
    static void report(Count count);

private:
    // Both halves in one word, so a reader never sees a count of one removal with the total of
    // another.
    std::atomic<quint64> packed_{0};
};

} // namespace corvane
