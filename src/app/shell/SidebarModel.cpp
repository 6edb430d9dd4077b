/*
 * Builds the sidebar's rows from the selection, the optional tools, one stored flag and the tools'
 * activity. A change in any of them ends in update(), which rebuilds all rows and hands them to
 * the section list model. Selection changes pass through selectionChanged() first, so that Tune-up
 * is stored as opened before the rows are made.
 */
#include "app/shell/SidebarModel.h"

#include "app/shell/SidebarSectionListModel.h"
#include "navigation/AppModel.h"
#include "navigation/HighlightedRoute.h"
#include "navigation/NavigationSection.h"
#include "navigation/OptionalTools.h"
#include "platform/foundation/UserDefaults.h"

namespace corvane {

SidebarModel::SidebarModel(AppModel& appModel, OptionalTools& optionalTools, UserDefaults& defaults, QObject* parent)
    : QObject(parent)
    , appModel_(appModel)
    , optionalTools_(optionalTools)
    , defaults_(defaults)
    , sections_(std::make_unique<SidebarSectionListModel>())
{
    connect(&appModel_, &AppModel::selectionChanged, this, &SidebarModel::selectionChanged);
    connect(&optionalTools_, &OptionalTools::hiddenRoutesChanged, this, &SidebarModel::update);
    connect(&defaults_, &UserDefaults::valueChanged, this, [this](const QString& key) {
        if (key == tuneUpOpenedKey())
            update();
    });
    // Called by hand because a selection made before the connections above sends no signal to this
    // object.
    selectionChanged();
    update();
}

SidebarModel::~SidebarModel() = default;

bool SidebarModel::settingsSelected() const
{
    return appModel_.selection() == AppRoute::settings;
}

void SidebarModel::setActivity(const QSet<AppRoute>& routesWithResults, const QHash<AppRoute, int>& busyRoutes)
{
    // Repeated reports of the same activity stop here and rebuild nothing.
    if (routesWithResults == routesWithResults_ && busyRoutes == busyRoutes_)
        return;
    routesWithResults_ = routesWithResults;
    busyRoutes_ = busyRoutes;
    update();
}

void SidebarModel::selectionChanged()
{
    // Tune-up counts as opened from the first time it is selected, also when it already is.
    if (appModel_.selection() == AppRoute::tuneUp && !defaults_.boolValue(tuneUpOpenedKey()).value_or(false))
        defaults_.setValue(tuneUpOpenedKey(), true);
    update();
    // The cached value limits the signal to moves into or out of Settings; going between two other
    // routes emits nothing.
    if (settingsSelected() != settingsSelected_) {
        settingsSelected_ = settingsSelected();
        Q_EMIT settingsSelectedChanged();
    }
}

void SidebarModel::update()
{
    const QList<NavigationSection> sections = NavigationSection::sections(optionalTools_.hiddenRoutes());
    const std::optional<AppRoute> lit = highlightedRoute(appModel_.selection());
    const bool tuneUpOpened = defaults_.boolValue(tuneUpOpenedKey()).value_or(false);
    QList<QList<SidebarRouteRow>> rows;
    int revealIndex = 0;
    for (const NavigationSection& section : sections) {
        // Added even for a section without routes, so rows and sections keep matching positions.
        QList<SidebarRouteRow>& entries = rows.emplace_back();
        for (const AppRoute route : section.routes) {
            SidebarRouteRow row;
            row.route = route;
            // Counts on across sections: with two routes in the first and three in the second, the
            // second gets 2, 3 and 4.
            row.revealIndex = revealIndex++;
            row.isSelected = lit == route;
            row.hasResults = routesWithResults_.contains(route);
            // Only Tune-up can be marked new, until it is first opened and only if it has a folder
            // color.
            row.isNew = route == AppRoute::tuneUp && !tuneUpOpened && routeFolderColor(route).has_value();
            if (const auto busy = busyRoutes_.constFind(route); busy != busyRoutes_.constEnd())
                row.busy = *busy;
            entries.append(row);
        }
    }
    sections_->setSections(sections, rows);
}

} // namespace corvane
