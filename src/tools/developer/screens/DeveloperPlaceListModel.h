#pragma once

#include "platform/foundation/RowReusingListModel.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QVariant>

namespace corvane {

// The first value of a place row: its folder prefix, unique among the finding's places.
inline QVariant developerPlaceKey(const QList<QVariant>& row)
{
    return row.value(0);
}

// The places of the finding shown, one value per role in role order (the roles start at
// Qt::UserRole + 1). A tick or a pin updates the rows in place; another finding's places refill
// the rows shown rather than making them anew. GUI thread.
class DeveloperPlaceListModel final : public RowReusingListModel<QList<QVariant>, &developerPlaceKey> {
    Q_OBJECT

public:
    DeveloperPlaceListModel(QHash<int, QByteArray> roleNames, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override { return roleNames_; }

private:
    QHash<int, QByteArray> roleNames_;
};

} // namespace corvane
