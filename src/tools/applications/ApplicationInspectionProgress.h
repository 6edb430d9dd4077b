#pragma once

#include <QString>

#include <optional>

namespace corvane {

// How far the inspection of one application has got.
struct ApplicationInspectionProgress {
    QString applicationName;
    QString bundleURL;
    int checkedPlaces = 0;
    int totalPlaces = 0;
    qint64 bytesFound = 0;
    std::optional<QString> currentPlace;

    bool operator==(const ApplicationInspectionProgress&) const = default;
};

} // namespace corvane
