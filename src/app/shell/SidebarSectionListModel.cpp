/*
 * Holds the sections and, at the same positions, one route list per section. setSections either
 * passes new rows into the existing lists, which announce their own changes, or rebuilds both
 * containers inside a model reset. data() relies on the two having equal length, as it looks up
 * the same row in each.
 */
#include "app/shell/SidebarSectionListModel.h"

#include "platform/foundation/EnumRoleNames.h"

namespace corvane {

SidebarSectionListModel::SidebarSectionListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

SidebarSectionListModel::~SidebarSectionListModel() = default;

void SidebarSectionListModel::setSections(const QList<NavigationSection>& sections,
                                          const QList<QList<SidebarRouteRow>>& rows)
{
    Q_ASSERT(sections.size() == rows.size());
    // Equal sections keep their list objects, so views holding a `routes` pointer stay bound to
    // it. Each new row list must have the length of the one it updates.
    if (sections == sections_) {
        for (qsizetype section = 0; section < sections.size(); ++section)
            routes_.at(section)->updateRows(rows.at(section));
        return;
    }
    beginResetModel();
    sections_ = sections;
    // The old lists stay alive until the views have let go of them.
    for (std::unique_ptr<SidebarRouteListModel>& old : routes_)
        old.release()->deleteLater();
    routes_.clear();
    for (const QList<SidebarRouteRow>& entries : rows)
        routes_.push_back(std::make_unique<SidebarRouteListModel>(entries));
    endResetModel();
}

int SidebarSectionListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(sections_.size());
}

QVariant SidebarSectionListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const NavigationSection& section = sections_.at(index.row());
    SidebarRouteListModel* routes = routes_.at(index.row()).get();
    switch (static_cast<Role>(role)) {
    case Role::identity:
        return section.identity();
    case Role::title:
        return section.title.value_or(QString());
    case Role::label:
        return section.title.value_or(QStringLiteral("Smart Scan"));
    case Role::revealIndex:
        // A section without entries has no first row to ask, so it reports 0.
        return routes->rows().isEmpty() ? 0 : routes->rows().first().revealIndex;
    case Role::routes:
        return QVariant::fromValue(static_cast<QObject*>(routes));
    }
    return {};
}

QHash<int, QByteArray> SidebarSectionListModel::roleNames() const
{
    return enumRoleNames<Role>();
}

} // namespace corvane
