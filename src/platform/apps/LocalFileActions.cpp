/*
 * Passes a URL to the given callback only when it names a local file, and returns whether the
 * callback was called.
 */
#include "platform/apps/LocalFileActions.h"

namespace corvane {

bool revealLocalFile(const QUrl& url, const std::function<void(const QStringList& paths)>& reveal)
{
    if (!url.isLocalFile())
        return false;
    reveal({url.toLocalFile()});
    return true;
}

bool openLocalFile(const QUrl& url, const std::function<void(const QUrl& url)>& open)
{
    if (!url.isLocalFile())
        return false;
    open(url);
    return true;
}

} // namespace corvane
