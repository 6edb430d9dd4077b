#pragma once

#include "tools/applications/ApplicationDataCategory.h"

#include <QString>

namespace corvane {

// One place in the user's Library where an application's data may live.
struct ApplicationRelatedDataLocation {
    QString url; // standardized
    ApplicationDataCategory category = ApplicationDataCategory::application;
    bool isDirectory = false; // the place is expected to be a folder rather than a file

    bool operator==(const ApplicationRelatedDataLocation&) const = default;
};

} // namespace corvane
