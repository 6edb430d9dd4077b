#pragma once

#include "platform/concurrency/Clock.h"

#include <QList>
#include <QUrl>

#include <stop_token>

namespace corvane {

// The metadata index's answer to "which files in these folders are screen captures?".
class SpotlightScreenshotProviding {
public:
    virtual ~SpotlightScreenshotProviding() = default;

    // Never fails: no scopes, no index, a stop request or the time limit all give a list, possibly
    // empty or partial. Blocks the calling worker thread until the answer is in.
    virtual QList<QUrl> screenshotURLs(const QList<QUrl>& scopes, Clock::Duration timeout,
                                       std::stop_token stop) const = 0;
};

} // namespace corvane
