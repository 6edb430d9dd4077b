#pragma once

#include "app/shell/RouteSwitch.h"

#include <QAbstractListModel>
#include <QList>

namespace corvane {

// The tabs of the screen that shows several routes under one sidebar entry, left to right.
// GUI thread.
class RouteTabListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum class Role {
        route = Qt::UserRole + 1, // the route's stored value
        title,
    };
    Q_ENUM(Role)

    explicit RouteTabListModel(QObject* parent = nullptr);

    const QList<RouteTab>& tabs() const { return tabs_; }
    // Tabs added or dropped at the end are announced as such, so the others keep their place.
    void setTabs(const QList<RouteTab>& tabs);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<RouteTab> tabs_;
};

} // namespace corvane
