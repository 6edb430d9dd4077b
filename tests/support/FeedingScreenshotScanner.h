#pragma once

#include "tools/screenshots/ScreenshotScanning.h"

#include <QList>
#include <QUuid>

#include <utility>

namespace corvane::test {

// Hands each screenshot scan's feed to the test, which sends its events and ends it.
class FeedingScreenshotScanner final : public ScreenshotScanning {
public:
    ScreenshotScanStream scan(const QUuid& scanID, const QList<AuthorizedScanRoot>&) override
    {
        auto made = ScreenshotScanStream::make({});
        scans.append({scanID, made.second});
        return std::move(made.first);
    }

    QList<std::pair<QUuid, ScreenshotScanStream::Feed>> scans;
};

} // namespace corvane::test
