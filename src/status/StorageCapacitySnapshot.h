#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QtCore/qobjectdefs.h>

namespace corvane {

// Free space of the volume that holds the home folder, as one reading.
struct StorageCapacitySnapshot {
    Q_GADGET
    Q_PROPERTY(qint64 availableBytes MEMBER availableBytes)
    Q_PROPERTY(qint64 totalBytes MEMBER totalBytes)
    Q_PROPERTY(qint64 recoveryVaultBytes MEMBER recoveryVaultBytes)
    Q_PROPERTY(QDateTime refreshedAt MEMBER refreshedAt)

public:
    qint64 availableBytes = 0; // for important use, never below 0
    qint64 totalBytes = 0; // as the volume reports it
    qint64 recoveryVaultBytes = 0; // the last figure given to a refresh, never below 0
    QDateTime refreshedAt;

    bool operator==(const StorageCapacitySnapshot&) const = default;
};

} // namespace corvane

Q_DECLARE_METATYPE(corvane::StorageCapacitySnapshot)
