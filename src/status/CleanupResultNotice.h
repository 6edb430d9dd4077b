#pragma once

#include <QMetaType>
#include <QString>
#include <QUuid>
#include <QtCore/qobjectdefs.h>

namespace corvane {

// The banner shown after a cleanup. Every figure is 0 or more.
struct CleanupResultNotice {
    Q_GADGET
    Q_PROPERTY(QUuid id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(qint64 itemCount MEMBER itemCount)
    Q_PROPERTY(qint64 permanentlyDeletedBytes MEMBER permanentlyDeletedBytes)
    Q_PROPERTY(qint64 recoveryVaultBytes MEMBER recoveryVaultBytes)
    Q_PROPERTY(qint64 availableBytes MEMBER availableBytes)
    Q_PROPERTY(qint64 reclaimedBytes MEMBER reclaimedBytes)

public:
    QUuid id; // new for every notice
    QString title;
    qint64 itemCount = 0;
    qint64 permanentlyDeletedBytes = 0;
    qint64 recoveryVaultBytes = 0;
    qint64 availableBytes = 0; // free space right after the cleanup; 0 without a reading
    qint64 reclaimedBytes = 0; // what the cleanup cleared, wherever it went

    bool operator==(const CleanupResultNotice&) const = default;
};

} // namespace corvane

Q_DECLARE_METATYPE(corvane::CleanupResultNotice)
