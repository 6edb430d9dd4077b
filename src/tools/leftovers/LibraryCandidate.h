#pragma once

#include "tools/applications/ApplicationDataCategory.h"

#include <QString>

namespace corvane {

// One Library entry whose name reads as a software identifier.
struct LibraryCandidate {
    QString url; // the entry's absolute path, standardized
    QString identifier; // from the name, letter case and any team or "group." prefix kept
    ApplicationDataCategory category = ApplicationDataCategory::applicationSupport;
    bool carriesOnlyTheName = false; // joined its group for the app's name, not for the identifier

    bool operator==(const LibraryCandidate&) const = default;
};

} // namespace corvane
