#pragma once

#include "navigation/AppRoute.h"

#include <QUrl>

namespace corvane {

// A folder handed from one tool to the page of another route.
struct ToolFocus {
    AppRoute route = AppRoute::smartScan;
    QUrl url;

    bool operator==(const ToolFocus&) const = default;
};

} // namespace corvane
