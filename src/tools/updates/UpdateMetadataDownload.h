#pragma once

#include "tools/updates/InstalledAppUpdaterError.h"

#include <QByteArray>
#include <QUrl>

#include <chrono>
#include <functional>
#include <stop_token>

class QNetworkAccessManager;

namespace corvane {

// Loads the body of one update metadata address. Blocks its caller; throws
// InstalledAppUpdaterError, UpdateMetadataNetworkError or CancellationError.
using UpdateMetadataDataLoader = std::function<QByteArray(const QUrl& url, std::stop_token stop)>;

// Update metadata is untrusted: no body past this is read or used.
inline constexpr qint64 maximumUpdateMetadataBytes = 5'000'000;

// One GET of update metadata and what makes its answer unusable.
struct UpdateMetadataDownload {
    QUrl url;
    std::chrono::milliseconds timeLimit;
    QByteArray userAgent; // empty: the network layer's own
    InstalledAppUpdaterError::Case invalidResponse; // thrown for an unusable answer
};

// GETs the address through `network` on the calling thread, running a local event loop until
// the reply ends. Only an https address with a host is asked, and the reply is used only when
// it still ends on one (redirects may not leave https), has status 200 and a body of at most
// maximumUpdateMetadataBytes; otherwise `invalidResponse` is thrown. The body is read as it
// arrives and the reply is aborted at its first byte over the limit. A failed connection or
// time limit throws UpdateMetadataNetworkError; a stop aborts the reply and throws
// CancellationError.
QByteArray downloadUpdateMetadata(QNetworkAccessManager& network, const UpdateMetadataDownload& download,
                                  std::stop_token stop);

// The same through a network access manager of the calling thread's own.
QByteArray downloadUpdateMetadata(const UpdateMetadataDownload& download, std::stop_token stop);

} // namespace corvane
