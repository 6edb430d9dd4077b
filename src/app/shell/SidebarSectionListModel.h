#pragma once

#include "app/shell/SidebarRouteListModel.h"
#include "navigation/NavigationSection.h"

#include <QAbstractListModel>
#include <QList>

#include <memory>
#include <vector>

namespace corvane {

// The sections of the sidebar and the rail, each with its tool entries. GUI thread.
class SidebarSectionListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum class Role {
        identity = Qt::UserRole + 1,
        title, // empty for the untitled first section
        label, // the title, or "Smart Scan" for the untitled section
        revealIndex, // its first entry's
        routes, // the SidebarRouteListModel of its entries
    };
    Q_ENUM(Role)

    explicit SidebarSectionListModel(QObject* parent = nullptr);
    ~SidebarSectionListModel() override;

    // Other sections (an optional tool shown or hidden) replace the list; the same sections
    // only get their entries' new marks. `rows` holds one list per section.
    void setSections(const QList<NavigationSection>& sections, const QList<QList<SidebarRouteRow>>& rows);
    const QList<NavigationSection>& sections() const { return sections_; }
    SidebarRouteListModel* routes(int section) const { return routes_.at(section).get(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<NavigationSection> sections_;
    std::vector<std::unique_ptr<SidebarRouteListModel>> routes_;
};

} // namespace corvane
