#pragma once

#include <QObject>

#include <functional>
#include <optional>

namespace corvane {

// Makes every window resolve its colours again after the desk changed: announces the
// start of a flip, its end 0.03 s later, and 0.03 s after that lets the next flip run.
// While a flip runs, colours answer for the look it started in.
class DeskFlipper : public QObject {
    Q_OBJECT
public:
    // Runs the function once after the given number of milliseconds, on this thread.
    using Scheduler = std::function<void(int milliseconds, std::function<void()>)>;

    static constexpr int kStepMilliseconds = 30;

    DeskFlipper(std::function<bool()> lookIsDark, Scheduler scheduler = {}, QObject* parent = nullptr);

    // Asked for while a flip runs, the flip runs once more when the current one ends,
    // however often it was asked.
    void flip();

    // The look every colour answers for while a flip runs; nullopt outside a flip.
    std::optional<bool> cachedDark() const { return cachedDark_; }
    bool isFlipped() const { return flipped_; }

Q_SIGNALS:
    // true when a flip starts, false when it ends.
    void flipChanged(bool on);

private:
    void finish();

    std::function<bool()> lookIsDark_;
    Scheduler scheduler_;
    std::optional<bool> cachedDark_;
    bool flipPending_ = false;
    bool flipped_ = false;
};

} // namespace corvane
