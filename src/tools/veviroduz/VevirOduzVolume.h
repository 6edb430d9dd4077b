#pragma once

#include <QString>
#include <QUrl>
#include <QtGlobal>

#include <optional>

namespace corvane {

// The volume a map is made of.
struct VevirOduzVolume {
    QString displayName;
    QUrl mountURL;
    QUrl scanURL; // where the scan starts
    std::optional<QString> identifier;
    std::optional<quint64> deviceIdentifier; // of the volume's root
    qint64 totalCapacity = 0; // bytes, never negative
    qint64 availableCapacity = 0; // bytes, never negative

    bool operator==(const VevirOduzVolume&) const = default;
};

} // namespace corvane
