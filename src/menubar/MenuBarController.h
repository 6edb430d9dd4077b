#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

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

    // Keeps the models, follows the setting from now on and applies it; calling it again
    // only replaces the models.
    void configure(AppModel& appModel, StorageStatusModel& storageStatus, MacHealthModel& macHealth);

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
};

} // namespace corvane
