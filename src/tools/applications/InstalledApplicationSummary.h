#pragma once

#include "tools/applications/InstalledApplicationDescriptor.h"

#include <QString>

namespace corvane {

// One row of the installed-application list. Sizes are allocated bytes and stay 0 until
// measured.
struct InstalledApplicationSummary {
    InstalledApplicationDescriptor application;
    qint64 applicationSize = 0;
    qint64 relatedDataSize = 0; // in the user's Library; 0 when related data is not measured
    qint64 relatedDataLocationCount = 0;
    bool applicationContainsSymbolicLinks = false; // the bundle is, or holds, a link
    bool sizesAreCalculated = false;

    // The standardized path of the bundle: the list, the size cache and the last-use dates key
    // by it.
    QString id() const;

    bool operator==(const InstalledApplicationSummary&) const = default;
};

} // namespace corvane
