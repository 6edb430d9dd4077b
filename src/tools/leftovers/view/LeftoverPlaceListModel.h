#pragma once

#include "platform/foundation/KeyedRowListModel.h"
#include "tools/leftovers/view/LeftoverPlaces.h"

#include <QtQml/qqmlregistration.h>

namespace corvane {

inline QString leftoverPlaceKey(const LeftoverPlace& place)
{
    return place.title;
}

// The Library places of the idle page's card, filled with the ten places when made. GUI thread.
class LeftoverPlaceListModel : public KeyedRowListModel<LeftoverPlace, &leftoverPlaceKey> {
    Q_OBJECT
    QML_ELEMENT

public:
    enum class Role {
        title = Qt::UserRole + 1,
        detail,
        folder, // the folder's own name
        color, // a folder colour name
    };
    Q_ENUM(Role)

    explicit LeftoverPlaceListModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace corvane
