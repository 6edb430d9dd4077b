/*
 * Turns the query runner's asynchronous answer into a plain blocking call for code on a worker
 * thread.
 */
#include "tools/screenshots/SpotlightScreenshotProvider.h"

#include "tools/screenshots/SpotlightQueryRunner.h"

#include "platform/concurrency/GuiThread.h"

namespace corvane {

SpotlightScreenshotProvider::SpotlightScreenshotProvider()
    : SpotlightScreenshotProvider(SpotlightQueryRunner::shared())
{
}

SpotlightScreenshotProvider::SpotlightScreenshotProvider(SpotlightQueryRunner& runner)
    : runner_(runner)
{
}

QList<QUrl> SpotlightScreenshotProvider::screenshotURLs(const QList<QUrl>& scopes, Clock::Duration timeout,
                                                        std::stop_token stop) const
{
    if (isGuiThread())
        return {};
    QFuture<QList<QUrl>> answer = runner_.screenshotURLs(scopes, timeout, std::move(stop));
    // This wait has no deadline of its own: the time limit and the stop request reach only the
    // runner, which answers the future in both cases and so ends the wait.
    answer.waitForFinished();
    // A runner that went away before answering cancelled the future without a result.
    return answer.resultCount() > 0 ? answer.result() : QList<QUrl>();
}

} // namespace corvane
