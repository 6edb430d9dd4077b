#pragma once

#include "platform/foundation/KeyedRowListModel.h"
#include "tools/smartscan/screens/CheckupPills.h"

#include <QtQml/qqmlregistration.h>

namespace corvane {

inline CheckupPill::Kind checkupPillKey(const CheckupPill& pill)
{
    return pill.kind;
}

// The pills of the "also worth a look" row.
class SmartScanCheckupListModel : public KeyedRowListModel<CheckupPill, &checkupPillKey> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The page model makes the checkups")

public:
    enum class Role {
        symbolName = Qt::UserRole + 1,
        pillText,
        route, // the route's stored value, what the page opens
        isHealth, // the amber health pill; else the updates pill
    };
    Q_ENUM(Role)

    using KeyedRowListModel::KeyedRowListModel;

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace corvane
