#pragma once

#include "tools/screenshots/SpotlightScreenshotProviding.h"

namespace corvane {

class SpotlightQueryRunner;

// Hands the question to a query runner (the shared one unless told otherwise) and waits for its
// answer. For worker threads: on the GUI thread, where the query itself runs, it answers empty at
// once rather than wait on itself.
class SpotlightScreenshotProvider final : public SpotlightScreenshotProviding {
public:
    SpotlightScreenshotProvider();
    explicit SpotlightScreenshotProvider(SpotlightQueryRunner& runner);

    QList<QUrl> screenshotURLs(const QList<QUrl>& scopes, Clock::Duration timeout, std::stop_token stop) const override;

private:
    SpotlightQueryRunner& runner_;
};

} // namespace corvane
