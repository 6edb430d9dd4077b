#pragma once

#include "platform/foundation/KeyedRowListModel.h"
#include "tools/health/StartupFinding.h"

namespace corvane {

inline QString startupFindingRowKey(const StartupFinding& finding)
{
    return finding.id();
}

// The findings of the startup audit in audit order, for the Mac Health page. GUI thread.
class StartupFindingListModel final : public KeyedRowListModel<StartupFinding, &startupFindingRowKey> {
    Q_OBJECT

public:
    enum class Role {
        id = Qt::UserRole + 1, // the standardized path of the item's file
        displayName,
        signatureLabel,
        needsLook,
        addedAt, // an invalid date when unknown
    };
    Q_ENUM(Role)

    explicit StartupFindingListModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace corvane
