#pragma once

#include <QStringList>

namespace corvane {

// Removes background items named by their removal tokens. Blocks, so callers run it off the
// GUI thread; any thread.
class BackgroundItemRemoving {
public:
    virtual ~BackgroundItemRemoving() = default;

    // The tokens that were removed; throws what kept the removal from finishing.
    virtual QStringList removeItems(const QStringList& tokens) const = 0;
};

} // namespace corvane
