#pragma once

#include <QByteArray>
#include <QHash>
#include <QIdentityProxyModel>
#include <QModelIndex>
#include <QVariant>

namespace corvane {

class VevirOduzItemListModel;

// The folder list's rows: the items of the folder on screen, each as one SpaceMapItemValue under
// the role "modelData". It follows the item list's own changes, so a listing that updates or
// leaves out rows moves only those, and the list keeps the delegates of the others. GUI thread.
class SpaceMapRowsModel final : public QIdentityProxyModel {
    Q_OBJECT

public:
    explicit SpaceMapRowsModel(QObject* parent = nullptr);

    // None shows no rows.
    void setItems(VevirOduzItemListModel* items);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    static constexpr int valueRole = Qt::UserRole + 1;
};

} // namespace corvane
