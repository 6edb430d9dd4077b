#pragma once

#include "platform/foundation/KeyedRowListModel.h"
#include "tools/smartscan/screens/SmartScanPlace.h"

#include <QtQml/qqmlregistration.h>

namespace corvane {

inline QString smartScanPlaceKey(const SmartScanPlace& place)
{
    return place.id;
}

// The places card's cells, one row per place; a place that changes is reported alone.
class SmartScanPlaceListModel : public KeyedRowListModel<SmartScanPlace, &smartScanPlaceKey> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The page model makes the places")

public:
    enum class Role {
        title = Qt::UserRole + 1,
        color, // the folder colour's name
        detail, // the cell's second line
        isDone,
        isLooking,
        isWaiting,
    };
    Q_ENUM(Role)

    using KeyedRowListModel::KeyedRowListModel;

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace corvane
