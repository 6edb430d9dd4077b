#pragma once

#include <QString>

#include <optional>

namespace corvane {

// One measured file-system location. `id` is fresh for every measurement, so the same path
// measured twice gives two unequal candidates.
struct ApplicationFileCandidate {
    QString id;
    QString url; // absolute, standardized path
    qint64 logicalSize = 0;
    qint64 allocatedSize = 0; // what is shown, added up and planned with
    // The device and the inode as unsigned decimal (FileIdentity's texts); compared only with
    // a later reading of the same location.
    std::optional<QString> volumeIdentifier;
    std::optional<QString> fileResourceIdentifier;
    bool isSymbolicLink = false;
    bool containsSymbolicLink = false; // the location is a link, or a link was met inside it

    bool operator==(const ApplicationFileCandidate&) const = default;
};

} // namespace corvane
