#pragma once

#include "menubar/nudges/NudgeEngine.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace corvane {

class AppModel;
class MacHealthModel;
class MenuBarStatusItem;
class StorageStatusModel;
class UserDefaults;

// Owns the application's presence in the desktop's status area and follows the setting that
// turns it on or off. Shows nothing until configured. GUI thread.
class MenuBarController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool statusItemInstalled READ isStatusItemInstalled NOTIFY statusItemInstalledChanged)

public:
    // The application's controller: standard user defaults and a tray icon where the desktop
    // has a status area.
    explicit MenuBarController(QObject* parent = nullptr);
    // `defaults` must outlive the controller.
    MenuBarController(UserDefaults& defaults, std::unique_ptr<MenuBarStatusItem> statusItem, QObject* parent = nullptr);
    ~MenuBarController() override;

    static QString showMenuBarUtilityKey() { return QStringLiteral("settings.showMenuBarUtility"); }

    // What the nudge engine asks of the machine; without it no engine is made. Set before the
    // first configure().
    void setNudgeEnvironment(std::function<NudgeEngine::Environment()> makeEnvironment);

    // Keeps the models, makes the nudge engine the first time, follows the setting from now on
    // and applies it; calling it again only replaces the models.
    void configure(AppModel& appModel, StorageStatusModel& storageStatus, MacHealthModel& macHealth);

    // The one engine, made at the first configure(); its loop runs while the status item is
    // installed.
    NudgeEngine* nudgeEngine() const { return nudgeEngine_.get(); }

    bool isConfigured() const;
    bool isStatusItemInstalled() const;

Q_SIGNALS:
    void statusItemInstalledChanged();

private:
    void defaultsChanged(const QString& key);
    // On unless the setting holds false.
    void applyMenuBarSetting();

    UserDefaults& defaults_;
    std::unique_ptr<MenuBarStatusItem> statusItem_;
    QPointer<AppModel> appModel_;
    QPointer<StorageStatusModel> storageStatus_;
    QPointer<MacHealthModel> macHealth_;
    std::function<NudgeEngine::Environment()> makeNudgeEnvironment_;
    std::unique_ptr<NudgeEngine> nudgeEngine_;
};

} // namespace corvane
