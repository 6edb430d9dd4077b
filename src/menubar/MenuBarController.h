#pragma once

#include "menubar/nudges/NudgeEngine.h"
#include "menubar/popover/MenuBarPopoverModel.h"

#include <QFuture>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace corvane {

class AppModel;
class MacHealthModel;
class MenuBarPopover;
class MenuBarStatsModel;
class MenuBarStatusItem;
class NudgeCardWindow;
class StorageStatusModel;
class UserDefaults;

// Owns the application's presence in the desktop's status area and its popover, keeps the
// item's tooltip in step with Mac Health, lets the nudge engine show its cards under the item,
// and follows the setting that turns it all on or off. Shows nothing until configured. GUI
// thread.
class MenuBarController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool statusItemInstalled READ isStatusItemInstalled NOTIFY statusItemInstalledChanged)

public:
    using PopoverMaker = std::function<std::unique_ptr<MenuBarPopover>(MenuBarPopoverModel&)>;

    // What the controller is made of beyond the status item; each part left empty is this
    // host's.
    struct Parts {
        std::unique_ptr<MenuBarStatsModel> stats;
        std::unique_ptr<NudgeCardWindow> nudgeCard;
        // Makes the popover over its model at each install.
        PopoverMaker makePopover;
        // Without a clock, this host's.
        MenuBarPopoverModel::Environment popover;
    };

    static constexpr qreal nudgeCardMargin = 24;
    static constexpr double macHealthMaximumAgeSeconds = 900;

    // The application's controller: standard user defaults and a tray icon where the desktop
    // has a status area.
    explicit MenuBarController(QObject* parent = nullptr);
    // `defaults` must outlive the controller.
    MenuBarController(UserDefaults& defaults, std::unique_ptr<MenuBarStatusItem> statusItem, QObject* parent = nullptr);
    MenuBarController(UserDefaults& defaults, std::unique_ptr<MenuBarStatusItem> statusItem, Parts parts,
                      QObject* parent = nullptr);
    ~MenuBarController() override;

    static QString showMenuBarUtilityKey() { return QStringLiteral("settings.showMenuBarUtility"); }

    // What the nudge engine asks of the machine; without it no engine is made. Set before the
    // first configure().
    void setNudgeEnvironment(std::function<NudgeEngine::Environment()> makeEnvironment);
    // Keeps the models, makes the nudge engine the first time, follows the setting from now on
    // and applies it; calling it again only replaces the models. `raiseMainWindow` shows, raises
    // and activates the main window, where the popover's ways in lead.
    void configure(AppModel& appModel, StorageStatusModel& storageStatus, MacHealthModel& macHealth,
                   std::function<void()> raiseMainWindow = {});

    // The one engine, made at the first configure(); its loop runs while the status item is
    // installed.
    NudgeEngine* nudgeEngine() const { return nudgeEngine_.get(); }
    MenuBarStatsModel& stats() const { return *stats_; }
    NudgeCardWindow& nudgeCard() const { return *nudgeCard_; }
    // Present while the status item is installed.
    MenuBarPopover* popover() const { return popover_.get(); }
    MenuBarPopoverModel* popoverModel() const { return popoverModel_.get(); }

    bool isConfigured() const;
    bool isStatusItemInstalled() const;
    bool isPopoverShown() const;
    // Whether a click elsewhere would close the popover; only while it is open.
    bool hasOutsideClickMonitor() const { return bool(outsideClickMonitor_); }
    // "Corvane", or how many things need the user after a middle dot.
    QString toolTip() const;

    // The refresh of the last opening: free space, then Mac Health when its check is stale.
    // Ends once Mac Health has decided whether to check.
    QFuture<void> openingRefresh() const { return openingRefresh_; }

    // The status item's action: opens or closes the popover.
    void togglePopover();

Q_SIGNALS:
    void statusItemInstalledChanged();

private:
    void defaultsChanged(const QString& key);
    // On unless the setting holds false.
    void applyMenuBarSetting();
    void installStatusItem();
    void removeStatusItem();
    void updateTooltip();
    void showCard(const Nudge& nudge);
    void closePopover();
    void popoverDidClose();

    UserDefaults& defaults_;
    std::unique_ptr<MenuBarStatusItem> statusItem_;
    std::unique_ptr<MenuBarStatsModel> stats_;
    std::unique_ptr<NudgeCardWindow> nudgeCard_;
    PopoverMaker makePopover_;
    MenuBarPopoverModel::Environment popoverEnvironment_;
    QPointer<AppModel> appModel_;
    QPointer<StorageStatusModel> storageStatus_;
    QPointer<MacHealthModel> macHealth_;
    QMetaObject::Connection healthObservation_[2];
    std::function<NudgeEngine::Environment()> makeNudgeEnvironment_;
    std::unique_ptr<NudgeEngine> nudgeEngine_;
    // The model first, so it goes after the window that shows it.
    std::unique_ptr<MenuBarPopoverModel> popoverModel_;
    std::unique_ptr<MenuBarPopover> popover_;
    QMetaObject::Connection outsideClickMonitor_;
    QFuture<void> openingRefresh_;
};

} // namespace corvane
