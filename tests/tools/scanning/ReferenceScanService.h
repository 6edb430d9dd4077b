#pragma once

#include "tools/scanning/ScanControlFlags.h"
#include "tools/scanning/ScanService.h"

#include <QDateTime>
#include <QList>

#include <functional>
#include <thread>

namespace corvane {

// The smallest scan service: it looks at a given list of findings one item at a time on a
// thread of its own, reporting each as found. `beforeItem` runs on that thread before each
// item, so a test can act at a known point of the scan.
class ReferenceScanService final : public ScanService {
public:
    using ItemHook = std::function<void(qsizetype index)>;

    explicit ReferenceScanService(QList<ScanFinding> items, ItemHook beforeItem = {})
        : items_(std::move(items))
        , beforeItem_(std::move(beforeItem))
    {
    }

    ~ReferenceScanService() override { stopWorker(); }

    ScanEventStream scan() override
    {
        stopWorker();
        flags_.reset();
        auto [stream, continuation] = ScanEventStream::make();
        worker_ = std::thread([this, continuation = std::move(continuation)] { run(continuation); });
        return std::move(stream);
    }

    void pause() override { flags_.pause(); }
    void resume() override { flags_.resume(); }
    void cancel() override { flags_.cancel(); }

private:
    void run(const ScanEventStream::Continuation& continuation)
    {
        QList<ScanFinding> found;
        for (qsizetype index = 0; index < items_.size(); ++index) {
            if (beforeItem_)
                beforeItem_(index);
            if (!flags_.waitWhilePaused()) {
                continuation.yield(
                    ScanEvent::cancelled(found.isEmpty() ? std::nullopt : std::optional(resultOf(found))));
                return;
            }
            found.append(items_[index]);
            continuation.yield(
                ScanEvent::progress(ScanProgress{static_cast<double>(index + 1) / static_cast<double>(items_.size()),
                                                 QStringLiteral("Inspecting"), found, index + 1}));
        }
        continuation.yield(ScanEvent::completed(resultOf(found)));
    }

    static ScanResult resultOf(QList<ScanFinding> findings)
    {
        return ScanResult{std::move(findings), QDateTime(QDate(2025, 6, 1), QTime(12, 0), Qt::UTC)};
    }

    // An earlier scan is cancelled and waited for, so one worker runs at a time.
    void stopWorker()
    {
        if (!worker_.joinable())
            return;
        flags_.cancel();
        worker_.join();
    }

    QList<ScanFinding> items_;
    ItemHook beforeItem_;
    ScanControlFlags flags_;
    std::thread worker_;
};

} // namespace corvane
