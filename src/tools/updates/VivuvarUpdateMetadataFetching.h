#pragma once

#include "tools/updates/VivuvarUpdateMetadata.h"

#include <QList>

#include <stop_token>

class QUrl;

namespace corvane {

// Reads the items an application's appcast publishes.
class VivuvarUpdateMetadataFetching {
public:
    virtual ~VivuvarUpdateMetadataFetching() = default;

    // The feed's complete default-channel items, in feed order. Blocks its caller.
    virtual QList<VivuvarUpdateMetadata> metadata(const QUrl& feedURL, std::stop_token stop) const = 0;
};

} // namespace corvane
