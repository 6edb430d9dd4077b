#include "menubar/MenuBarController.h"

#include "menubar/MenuBarStatusItem.h"
#include "menubar/TrayStatusItem.h"
#include "navigation/AppModel.h"
#include "platform/foundation/UserDefaults.h"
#include "status/StorageStatusModel.h"
#include "tools/health/MacHealthModel.h"

namespace corvane {

MenuBarController::MenuBarController(QObject* parent)
    : MenuBarController(UserDefaults::standard(), std::make_unique<TrayStatusItem>(), parent)
{
}

MenuBarController::MenuBarController(UserDefaults& defaults, std::unique_ptr<MenuBarStatusItem> statusItem,
                                     QObject* parent)
    : QObject(parent)
    , defaults_(defaults)
    , statusItem_(std::move(statusItem))
{
}

MenuBarController::~MenuBarController()
{
    if (statusItem_)
        statusItem_->remove();
    if (nudgeEngine_)
        nudgeEngine_->stop();
}

void MenuBarController::setNudgeEnvironment(std::function<NudgeEngine::Environment()> makeEnvironment)
{
    makeNudgeEnvironment_ = std::move(makeEnvironment);
}

void MenuBarController::configure(AppModel& appModel, StorageStatusModel& storageStatus, MacHealthModel& macHealth)
{
    appModel_ = &appModel;
    storageStatus_ = &storageStatus;
    macHealth_ = &macHealth;
    if (!nudgeEngine_ && makeNudgeEnvironment_) {
        // The card under the status item hooks into showCard and hideCard.
        nudgeEngine_ = std::make_unique<NudgeEngine>(storageStatus, appModel, defaults_, makeNudgeEnvironment_());
    }
    // Unique, so configuring again leaves one observer.
    connect(&defaults_, &UserDefaults::valueChanged, this, &MenuBarController::defaultsChanged, Qt::UniqueConnection);
    applyMenuBarSetting();
}

bool MenuBarController::isConfigured() const
{
    return appModel_ && storageStatus_ && macHealth_;
}

bool MenuBarController::isStatusItemInstalled() const
{
    return statusItem_ && statusItem_->isInstalled();
}

void MenuBarController::defaultsChanged(const QString& key)
{
    if (key == showMenuBarUtilityKey())
        applyMenuBarSetting();
}

void MenuBarController::applyMenuBarSetting()
{
    if (!statusItem_)
        return;
    const bool wasInstalled = statusItem_->isInstalled();
    const bool wanted = defaults_.boolValue(showMenuBarUtilityKey()).value_or(true);
    if (wanted && isConfigured())
        statusItem_->install();
    else if (!wanted)
        statusItem_->remove();
    if (statusItem_->isInstalled() == wasInstalled)
        return;
    if (nudgeEngine_) {
        if (statusItem_->isInstalled())
            nudgeEngine_->start();
        else
            nudgeEngine_->stop();
    }
    Q_EMIT statusItemInstalledChanged();
}

} // namespace corvane
