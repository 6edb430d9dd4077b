#pragma once

#include "navigation/AppRoute.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <memory>

namespace corvane {

class AppModel;
class OptionalTools;
class SidebarSectionListModel;
class UserDefaults;

// What the full sidebar and the rail list: the visible sections of tools, which entry is lit,
// which tools work or hold results, and the "NEW" tag of Tune-up until its first visit.
// GUI thread.
class SidebarModel : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("app/shell/SidebarSectionListModel.h")
    Q_PROPERTY(corvane::SidebarSectionListModel* sections READ sections CONSTANT)
    Q_PROPERTY(bool settingsSelected READ settingsSelected NOTIFY settingsSelectedChanged)

public:
    SidebarModel(AppModel& appModel, OptionalTools& optionalTools, UserDefaults& defaults, QObject* parent = nullptr);
    ~SidebarModel() override;

    static QString tuneUpOpenedKey() { return QStringLiteral("sidebar.tuneUpOpened"); }

    SidebarSectionListModel* sections() const { return sections_.get(); }
    bool settingsSelected() const;

    // What the tool container publishes: the tools holding results, and the working ones with
    // their percent (negative while the share cannot be told).
    void setActivity(const QSet<AppRoute>& routesWithResults, const QHash<AppRoute, int>& busyRoutes);

Q_SIGNALS:
    void settingsSelectedChanged();

private:
    void selectionChanged();
    void update();

    AppModel& appModel_;
    OptionalTools& optionalTools_;
    UserDefaults& defaults_;
    std::unique_ptr<SidebarSectionListModel> sections_;
    QSet<AppRoute> routesWithResults_;
    QHash<AppRoute, int> busyRoutes_;
    bool settingsSelected_ = false;
};

} // namespace corvane
