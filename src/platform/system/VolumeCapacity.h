#pragma once

#include <QtGlobal>

#include <optional>

class QUrl;

namespace corvane {

// Free bytes of the volume holding the URL's path, as an ordinary user may use them;
// none when the path cannot be examined (it does not exist, or the URL is no file URL).
std::optional<qint64> volumeAvailableCapacity(const QUrl& url);

} // namespace corvane
