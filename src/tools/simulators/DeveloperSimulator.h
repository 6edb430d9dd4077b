#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>

namespace corvane {

// One simulator device as the simulator tool lists it.
struct DeveloperSimulator {
    QUuid id; // the device's UDID
    QString name;
    QString runtimeName; // short label made from the runtime identifier, such as "iOS 17 2"
    QString state; // the tool's word, "Booted" while it runs
    bool isAvailable = true;
    std::optional<QString> availabilityError;
    std::optional<QString> dataPath;
    std::optional<qint64> allocatedSize; // bytes the tool reports for the data folder
    std::optional<QDateTime> lastUsedDate; // the data folder's modification date

    bool isBooted() const { return state.compare(QLatin1String("Booted"), Qt::CaseInsensitive) == 0; }

    bool operator==(const DeveloperSimulator&) const = default;
};

} // namespace corvane
