#pragma once

#include "AppContextSetup.h"
#include "app/FolderPickerPanel.h"
#include "navigation/AppModel.h"
#include "platform/foundation/UserDefaults.h"
#include "selfupdate/AppUpdater.h"
#include "selfupdate/UpdateCommands.h"
#include "selfupdate/UpdateSettingsRowModel.h"
#include "status/StorageStatusModel.h"
#include "tools/health/MacHealthModel.h"

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace corvane {

class AppReveal;
class IdleMotion;
class InputIdleWatch;
class SidebarRailFreeSpaceModel;
class StorageFooterModel;
class MenuBarController;
class NoticeCenter;
class OptionalTools;
class SidebarModel;
class RootViewController;
class SettingsEnvironment;
class ToolModels;

// The composition root: owns the application's shared state and services for as long as it
// runs, and hands QML typed pointers to them. main() makes one and passes it to the main window.
class AppContext : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes its one context before loading the windows.")
    Q_MOC_INCLUDE("app/shell/ToolModels.h")
    Q_MOC_INCLUDE("app/shell/RootViewController.h")
    Q_MOC_INCLUDE("app/shell/AppReveal.h")
    Q_MOC_INCLUDE("settings/NoticeCenter.h")
    Q_MOC_INCLUDE("navigation/OptionalTools.h")
    Q_MOC_INCLUDE("app/shell/SidebarModel.h")
    Q_MOC_INCLUDE("app/shell/StorageFooterModel.h")
    Q_MOC_INCLUDE("app/shell/SidebarRailFreeSpaceModel.h")
    Q_MOC_INCLUDE("settings/quick/SettingsEnvironment.h")

    Q_PROPERTY(corvane::AppModel* appModel READ appModel CONSTANT)
    Q_PROPERTY(corvane::StorageStatusModel* storageStatus READ storageStatus CONSTANT)
    Q_PROPERTY(corvane::MacHealthModel* macHealth READ macHealth CONSTANT)
    Q_PROPERTY(corvane::ToolModels* toolModels READ toolModels CONSTANT)
    // What the main window's content does besides drawing, and its first-launch reveal.
    Q_PROPERTY(corvane::RootViewController* rootView READ rootView CONSTANT)
    Q_PROPERTY(corvane::AppReveal* reveal READ reveal CONSTANT)
    // Which notice banner the pages show at their foot, and what it offers.
    Q_PROPERTY(corvane::NoticeCenter* noticeCenter READ noticeCenterObject CONSTANT)
    // Which optional tools show, and what the sidebar and the rail list.
    Q_PROPERTY(corvane::OptionalTools* optionalTools READ optionalTools CONSTANT)
    Q_PROPERTY(corvane::SidebarModel* sidebar READ sidebar CONSTANT)
    // The free-space card with the mascot at the foot of the sidebar, and the rail's.
    Q_PROPERTY(corvane::StorageFooterModel* storageFooter READ storageFooter CONSTANT)
    Q_PROPERTY(corvane::SidebarRailFreeSpaceModel* railFreeSpace READ railFreeSpace CONSTANT)
    // The folder dialog behind "add a folder to scan" answers this picker.
    Q_PROPERTY(corvane::FolderPickerPanel* scanRootFolderPicker READ scanRootFolderPicker CONSTANT)
    // The file dialog behind Applications' "Choose app…" answers this picker.
    Q_PROPERTY(corvane::FolderPickerPanel* applicationPicker READ applicationPicker CONSTANT)
    Q_PROPERTY(corvane::AppUpdater* updater READ updater CONSTANT)
    Q_PROPERTY(corvane::UpdateCommands* updateCommands READ updateCommands CONSTANT)
    Q_PROPERTY(corvane::UpdateSettingsRowModel* updateSettingsRow READ updateSettingsRow CONSTANT)
    // What every Settings view shares.
    Q_PROPERTY(corvane::SettingsEnvironment* settingsEnvironment READ settingsEnvironment CONSTANT)
    Q_PROPERTY(corvane::UserDefaults* defaults READ defaults CONSTANT)
    Q_PROPERTY(QSizeF mainWindowMinimumSize READ mainWindowMinimumSize CONSTANT)
    Q_PROPERTY(qreal mainWindowDefaultHeight READ mainWindowDefaultHeight CONSTANT)
    Q_PROPERTY(QSizeF settingsWindowSize READ settingsWindowSize CONSTANT)
    Q_PROPERTY(QString foldSidebarTitle READ foldSidebarTitle CONSTANT)
    Q_PROPERTY(QString foldSidebarShortcut READ foldSidebarShortcut CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(bool hasRecoveryStore READ hasRecoveryStore CONSTANT)
    // Stored settings bound both ways: writing stores at once, and a change made anywhere else
    // to the same key is followed.
    Q_PROPERTY(bool hasCompletedOnboarding READ hasCompletedOnboarding WRITE setHasCompletedOnboarding NOTIFY
                   hasCompletedOnboardingChanged)
    Q_PROPERTY(bool sidebarFolded READ sidebarFolded WRITE setSidebarFolded NOTIFY sidebarFoldedChanged)

public:
    explicit AppContext(AppContextSetup setup, QObject* parent = nullptr);
    ~AppContext() override;

    AppModel* appModel() const { return appModel_.get(); }
    StorageStatusModel* storageStatus() const { return storageStatus_.get(); }
    MacHealthModel* macHealth() const { return macHealth_.get(); }
    // The main window's tools, kept by its root view with the observer of their changes.
    ToolModels* toolModels() const;
    RootViewController* rootView() const { return rootView_.get(); }
    AppReveal* reveal() const { return reveal_.get(); }
    FolderPickerPanel* scanRootFolderPicker() const { return scanRootFolderPicker_.get(); }
    FolderPickerPanel* applicationPicker() const { return applicationPicker_.get(); }
    AppUpdater* updater() const { return updater_.get(); }
    UpdateCommands* updateCommands() const { return updateCommands_.get(); }
    UpdateSettingsRowModel* updateSettingsRow() const { return updateSettingsRow_.get(); }
    SettingsEnvironment* settingsEnvironment() const { return settingsEnvironment_.get(); }
    UserDefaults* defaults() const { return &defaults_; }
    const AppDependencies& dependencies() const { return *dependencies_; }
    NoticeCenter& noticeCenter() const { return *noticeCenter_; }
    NoticeCenter* noticeCenterObject() const { return noticeCenter_.get(); }
    OptionalTools* optionalTools() const { return optionalTools_.get(); }
    SidebarModel* sidebar() const { return sidebar_.get(); }
    StorageFooterModel* storageFooter() const { return storageFooter_.get(); }
    SidebarRailFreeSpaceModel* railFreeSpace() const { return railFreeSpace_.get(); }
    // Made on first use, by the first launch actions. While its status item is shown, closing
    // the main window leaves the application running.
    MenuBarController& menuBarController();
    bool hasMenuBarController() const { return menuBarController_ != nullptr; }

    QSizeF mainWindowMinimumSize() const { return mainWindowMinimumSize_; }
    qreal mainWindowDefaultHeight() const;
    QSizeF settingsWindowSize() const;
    QString foldSidebarTitle() const;
    QString foldSidebarShortcut() const;
    QString version() const { return version_; }
    bool hasRecoveryStore() const;

    // False until the first-launch splash has been finished once.
    bool hasCompletedOnboarding() const { return hasCompletedOnboarding_; }
    void setHasCompletedOnboarding(bool completed);
    bool sidebarFolded() const { return sidebarFolded_; }
    void setSidebarFolded(bool folded);
    Q_INVOKABLE void toggleSidebarFolded() { setSidebarFolded(!sidebarFolded_); }

    // The main window calls this each time its content is shown: the window is remembered for
    // the commands, the root view starts its work the first time, then the launch actions run
    // (not under the test host).
    Q_INVOKABLE void mainWindowShown(QWindow* window);
    // The main window was hidden, minimised or shown again: the idle switch looks again.
    Q_INVOKABLE void mainWindowVisibilityChanged();
    // Asks the windows to show the Settings window.
    Q_INVOKABLE void openSettings();
    // Brings the main window forward, shown again when it was hidden: what opening the
    // application once more does while it runs.
    void showMainWindow();

    Q_INVOKABLE QString routeTitle(const QString& route) const;
    Q_INVOKABLE QString routeSymbol(const QString& route) const;

Q_SIGNALS:
    void settingsWindowRequested();
    void hasCompletedOnboardingChanged();
    void sidebarFoldedChanged();

private:
    void makeRootView(const AppContextSetup& setup);
    void makeSidebar(const AppContextSetup& setup);
    void makeFreeSpaceCards();
    void makeSettingsEnvironment(const AppContextSetup& setup, const NoticeCenter::Services& notices);
    void storedSettingChanged(const QString& key);
    void statusItemChanged();
    void centerMainWindowOnPointerScreen();
    UpdateCommands::Windows commandWindows();

    UserDefaults& defaults_;
    bool hostedByTestRunner_;
    LFSoundPlayer* soundPlayer_;
    std::function<std::unique_ptr<MenuBarController>(UserDefaults&)> makeMenuBarController_;
    QString version_;
    QSizeF mainWindowMinimumSize_;
    QPointer<QWindow> mainWindow_;
    QPointer<IdleMotion> idleMotion_;
    // Last values read, so a write of another key or of the same value notifies nothing.
    bool hasCompletedOnboarding_ = false;
    bool sidebarFolded_ = false;

    std::unique_ptr<NoticeCenter> noticeCenter_;
    std::unique_ptr<AppUpdater> updater_;
    std::unique_ptr<AppDependencies> dependencies_;
    std::unique_ptr<AppModel> appModel_;
    std::unique_ptr<StorageStatusModel> storageStatus_;
    std::unique_ptr<MacHealthModel> macHealth_;
    std::unique_ptr<FolderPickerPanel> scanRootFolderPicker_;
    std::unique_ptr<FolderPickerPanel> applicationPicker_;
    std::unique_ptr<AppReveal> reveal_;
    std::unique_ptr<RootViewController> rootView_;
    std::unique_ptr<OptionalTools> optionalTools_;
    std::unique_ptr<SidebarModel> sidebar_;
    std::unique_ptr<InputIdleWatch> inputIdleWatch_;
    std::unique_ptr<StorageFooterModel> storageFooter_;
    std::unique_ptr<SidebarRailFreeSpaceModel> railFreeSpace_;
    std::unique_ptr<UpdateCommands> updateCommands_;
    std::unique_ptr<UpdateSettingsRowModel> updateSettingsRow_;
    std::unique_ptr<SettingsEnvironment> settingsEnvironment_;
    std::unique_ptr<MenuBarController> menuBarController_;
};

} // namespace corvane
