#pragma once

#include <QStringList>
#include <QUrl>

#include <functional>

namespace corvane {

// Shows the file a local file URL names through `reveal` (revealInFileManager in production);
// any other URL is left alone. True when it acted.
bool revealLocalFile(const QUrl& url, const std::function<void(const QStringList& paths)>& reveal);

// Opens a local file URL through `open` (the desktop's opener in production); any other URL is
// left alone, as it could hand the opener something else to run. True when it acted.
bool openLocalFile(const QUrl& url, const std::function<void(const QUrl& url)>& open);

} // namespace corvane
