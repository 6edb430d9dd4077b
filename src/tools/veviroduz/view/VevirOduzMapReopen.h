#pragma once

#include "tools/veviroduz/VevirOduzMapHandle.h"
#include "tools/veviroduz/VevirOduzProgress.h"
#include "tools/veviroduz/view/VevirOduzSavedMap.h"

#include <chrono>
#include <functional>
#include <optional>
#include <stop_token>

class QDateTime;
class QObject;

namespace corvane {

class Clock;
class VevirOduzSnapshotStore;

// Reopens a saved map: reads its file, then shows it being opened in 14 frames 0.09 seconds
// apart on the clock, which pace the reveal of a map already read, then hands it over. Once the
// returned source is stopped nothing more is said. The callbacks run on the thread of `context`
// while it lives.
class VevirOduzMapReopen {
public:
    static constexpr int frameCount = 14;
    static constexpr std::chrono::milliseconds frameInterval{90};

    struct Callbacks {
        std::function<void()> unreadable; // the file is missing, damaged or of another scan
        std::function<void(VevirOduzProgress)> frame;
        std::function<void(VevirOduzMapHandle)> opened;
    };

    static std::stop_source start(QObject* context, VevirOduzSnapshotStore& snapshotStore, Clock& clock,
                                  const VevirOduzSavedMap& saved, Callbacks callbacks);

    // Frame `frame` of 1...14: the map's folders and bytes in fourteenths, said to come from
    // the day of the saved map as seen at `now`.
    static VevirOduzProgress frameProgress(const VevirOduzMapHandle& map, const QDateTime& savedAt, int frame,
                                           const QDateTime& now);
};

} // namespace corvane
