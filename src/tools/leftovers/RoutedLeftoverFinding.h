#pragma once

#include "tools/applications/ApplicationDataCategory.h"
#include "tools/leftovers/LeftoverFindingAssessment.h"

#include <QString>

namespace corvane {

// A Library entry the scan saw but sends away from app leftovers: developer or user caches,
// unclassified or protected data.
struct RoutedLeftoverFinding {
    QString identifier; // taken from the entry's name
    QString url; // the entry's absolute path
    ApplicationDataCategory category = ApplicationDataCategory::applicationSupport;
    LeftoverFindingAssessment assessment;

    // The category's text, a colon and the path with "." and ".." resolved, so two spellings of
    // one place share it.
    QString id() const;

    bool operator==(const RoutedLeftoverFinding&) const = default;
};

} // namespace corvane
