/*
 * Records each requested scan with the sending end of its stream, so that a test plays the scanner
 * by sending events, which go to the newest scan under that scan's id.
 */
#pragma once

#include "tools/screenshots/ScreenshotScanning.h"

#include <QList>
#include <QUuid>

namespace corvane {

// Hands each scan's feed to the test, which sends what the scan would.
class FakeScreenshotScanner final : public ScreenshotScanning {
public:
    struct Scan {
        QUuid id;
        ScreenshotScanStream::Feed feed;
        QList<AuthorizedScanRoot> roots;
    };

    ScreenshotScanStream scan(const QUuid& scanID, const QList<AuthorizedScanRoot>& roots) override
    {
        // The callback captures this, so the fake must outlive its streams.
        auto made = ScreenshotScanStream::make([this] { ++consumersLeft; });
        scans.append(Scan{scanID, made.second, roots});
        return std::move(made.first);
    }

    void send(ScreenshotScanEvent::Phase phase) { send(decltype(ScreenshotScanEvent::payload)(phase)); }
    void send(decltype(ScreenshotScanEvent::payload) payload)
    {
        // Needs an earlier scan() call: last() on an empty list is invalid.
        scans.last().feed.yield(ScreenshotScanEvent{scans.last().id, std::move(payload)});
    }

    QList<Scan> scans;
    int consumersLeft = 0;
};

} // namespace corvane
