/*
 * Ties the status item, its popover and the nudge cards to the app's models. configure() supplies
 * the models and applies the user's setting, which installs or removes the status item; the
 * popover and its model exist while it is installed. Opening the popover starts the live
 * statistics and a refresh, and its didClose signal stops the statistics again. The nudge engine
 * is started and stopped with the status item and shows its cards through this controller.
 */
#include "menubar/MenuBarController.h"

#include "menubar/MenuBarStatsModel.h"
#include "menubar/MenuBarStatusItem.h"
#include "menubar/TrayStatusItem.h"
#include "menubar/card/NudgeCardWindow.h"
#include "menubar/popover/MenuBarPopover.h"
#include "menubar/popover/MenuBarPopoverWindow.h"
#include "navigation/AppModel.h"
#include "platform/concurrency/WhenFinished.h"
#include "platform/foundation/UserDefaults.h"
#include "status/StorageStatusModel.h"
#include "tools/health/MacHealthModel.h"

#include <QPromise>

namespace corvane {

MenuBarController::MenuBarController(QObject* parent)
    : MenuBarController(UserDefaults::standard(), std::make_unique<TrayStatusItem>(), parent)
{
}

MenuBarController::MenuBarController(UserDefaults& defaults, std::unique_ptr<MenuBarStatusItem> statusItem,
                                     QObject* parent)
    : MenuBarController(defaults, std::move(statusItem), Parts(), parent)
{
}

// Each part left empty is replaced by the real one. The popover environment counts as given only
// when it has a clock.
MenuBarController::MenuBarController(UserDefaults& defaults, std::unique_ptr<MenuBarStatusItem> statusItem, Parts parts,
                                     QObject* parent)
    : QObject(parent)
    , defaults_(defaults)
    , statusItem_(std::move(statusItem))
    , stats_(parts.stats ? std::move(parts.stats) : std::make_unique<MenuBarStatsModel>())
    , nudgeCard_(parts.nudgeCard ? std::move(parts.nudgeCard) : std::make_unique<NudgeCardWindow>(nudgeCardMargin))
    , makePopover_(std::move(parts.makePopover))
    , popoverEnvironment_(parts.popover.clock ? std::move(parts.popover)
                                              : MenuBarPopoverModel::Environment::host(defaults))
{
    if (!makePopover_) {
        makePopover_ = [](MenuBarPopoverModel& model) -> std::unique_ptr<MenuBarPopover> {
            return std::make_unique<MenuBarPopoverWindow>(model);
        };
    }
    // An environment without a clock is replaced by the host's, but a raiseMainWindow set in it is
    // still carried over.
    if (parts.popover.raiseMainWindow)
        popoverEnvironment_.raiseMainWindow = std::move(parts.popover.raiseMainWindow);
    if (statusItem_) {
        statusItem_->activated = [this] { togglePopover(); };
    }
}

MenuBarController::~MenuBarController()
{
    // The popover closes before the models it reads go.
    popover_.reset();
    popoverModel_.reset();
    if (statusItem_)
        statusItem_->remove();
    if (nudgeEngine_)
        nudgeEngine_->stop();
}

// Call this before configure(), which makes the engine and does so only when this function is set.
// Once an engine exists, a new function has no effect on it.
void MenuBarController::setNudgeEnvironment(std::function<NudgeEngine::Environment()> makeEnvironment)
{
    makeNudgeEnvironment_ = std::move(makeEnvironment);
}

void MenuBarController::configure(AppModel& appModel, StorageStatusModel& storageStatus, MacHealthModel& macHealth,
                                  std::function<void()> raiseMainWindow)
{
    // An empty function leaves the one already in the environment. The popover model receives the
    // environment when the status item is installed, so this has to be set before
    // applyMenuBarSetting() below.
    if (raiseMainWindow)
        popoverEnvironment_.raiseMainWindow = std::move(raiseMainWindow);
    appModel_ = &appModel;
    storageStatus_ = &storageStatus;
    macHealth_ = &macHealth;
    // Unique, so configuring again leaves one observer.
    connect(&defaults_, &UserDefaults::valueChanged, this, &MenuBarController::defaultsChanged, Qt::UniqueConnection);
    // The new health model may be another object, which a unique connection would not notice;
    // without this the old one would go on updating the tooltip. On the first call the handles are
    // empty and disconnecting them does nothing.
    for (QMetaObject::Connection& observation : healthObservation_)
        disconnect(observation);
    healthObservation_[0] =
        connect(&macHealth, &MacHealthModel::securityChecksChanged, this, &MenuBarController::updateTooltip);
    healthObservation_[1] =
        connect(&macHealth, &MacHealthModel::startupFindingsChanged, this, &MenuBarController::updateTooltip);
    if (!nudgeEngine_ && makeNudgeEnvironment_) {
        nudgeEngine_ = std::make_unique<NudgeEngine>(storageStatus, appModel, defaults_, makeNudgeEnvironment_());
        // Guarded pointers turn a callback that arrives after the controller or the engine has
        // gone into a no-op.
        const QPointer<MenuBarController> self(this);
        const QPointer<NudgeEngine> engine(nudgeEngine_.get());
        nudgeEngine_->showCard = [self, engine](const Nudge& nudge) {
            if (self && engine)
                self->showCard(nudge);
        };
        nudgeEngine_->hideCard = [self] {
            if (self)
                self->nudgeCard_->hide();
        };
        connect(nudgeEngine_.get(), &NudgeEngine::pendingChanged, this, &MenuBarController::updateTooltip);
    }
    // Comes last, because installing needs the three models and passes the engine to the popover
    // model.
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

bool MenuBarController::isPopoverShown() const
{
    return popover_ && popover_->isShown();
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
    // A setting that was never stored counts as on.
    if (defaults_.boolValue(showMenuBarUtilityKey()).value_or(true))
        installStatusItem();
    else
        removeStatusItem();
}

void MenuBarController::installStatusItem()
{
    // Makes repeated calls harmless, and waits for configure() because the popover model is built
    // from references to all three models.
    if (isStatusItemInstalled() || !isConfigured())
        return;
    statusItem_->install();
    // A desktop without a status area: nothing to hang the popover or the cards from.
    if (!statusItem_->isInstalled())
        return;
    popoverModel_ = std::make_unique<MenuBarPopoverModel>(*stats_, *appModel_, *storageStatus_, *macHealth_,
                                                          nudgeEngine_.get(), defaults_, popoverEnvironment_);
    popoverModel_->close = [this] { closePopover(); };
    // The model comes first because the popover is built on it; removal goes the other way round.
    popover_ = makePopover_(*popoverModel_);
    connect(popover_.get(), &MenuBarPopover::didClose, this, &MenuBarController::popoverDidClose);
    updateTooltip();
    if (nudgeEngine_)
        nudgeEngine_->start();
    // Sent at the very end, so receivers find the popover in place and the engine started.
    Q_EMIT statusItemInstalledChanged();
}

void MenuBarController::removeStatusItem()
{
    // Read before anything is taken down, so that the signal is sent only for a real change.
    const bool wasInstalled = isStatusItemInstalled();
    // Closing comes first, while the popover still has its model and the item it hangs from.
    closePopover();
    stats_->stop();
    if (nudgeEngine_)
        nudgeEngine_->stop();
    statusItem_->remove();
    popover_.reset();
    popoverModel_.reset();
    if (wasInstalled)
        Q_EMIT statusItemInstalledChanged();
}

QString MenuBarController::toolTip() const
{
    // Failed checks and startup findings are added up: two and one give "Corvane · 3 things need
    // you", a single one "1 thing needs you". Before configure() there is no health model and the
    // count is 0.
    const qsizetype count =
        macHealth_ ? macHealth_->checksNeedingFix().size() + macHealth_->startupFindingsNeedingLook().size() : 0;
    if (count == 0)
        return QStringLiteral("Corvane");
    return QStringLiteral("Corvane · %1 %2 you")
        .arg(count)
        .arg(count == 1 ? QStringLiteral("thing needs") : QStringLiteral("things need"));
}

void MenuBarController::updateTooltip()
{
    if (isStatusItemInstalled())
        statusItem_->setToolTip(toolTip());
}

void MenuBarController::showCard(const Nudge& nudge)
{
    // A card never shows beside the open popover.
    if (!isStatusItemInstalled() || isPopoverShown())
        return;
    nudgeCard_->show(nudge, statusItem_->geometry(), nudgeEngine_.get());
}

// One click opens and the next closes. Opening hides a card on show, since the two must not stand
// side by side, and starts the statistics that popoverDidClose() stops.
void MenuBarController::togglePopover()
{
    if (!isStatusItemInstalled() || !popover_ || !isConfigured())
        return;
    if (popover_->isShown()) {
        popover_->close();
        return;
    }
    nudgeCard_->hide();
    stats_->start();
    const QPointer<MacHealthModel> macHealth = macHealth_;
    // Shared because a QPromise cannot be copied. Its future, kept in openingRefresh_, finishes
    // once the storage refresh has ended and the health model, if still alive, has been asked to
    // refresh when stale; it does not wait for that second refresh.
    auto decided = std::make_shared<QPromise<void>>();
    decided->start();
    openingRefresh_ = decided->future();
    whenFinished(this, storageStatus_->refresh(std::nullopt), [macHealth, decided](const QFuture<void>&) {
        if (macHealth)
            macHealth->refreshIfStale(macHealthMaximumAgeSeconds);
        decided->finish();
    });
    // The popover appears at once, without waiting for the refresh.
    popover_->show(statusItem_->geometry());
    // Connected for this opening alone and kept, so that popoverDidClose() can undo it; otherwise
    // each opening would add another connection.
    outsideClickMonitor_ =
        connect(popover_.get(), &MenuBarPopover::deactivated, this, &MenuBarController::closePopover);
}

void MenuBarController::closePopover()
{
    if (popover_)
        popover_->close();
}

// The clean-up hangs on the signal, so it is the same whether the close came from a click on the
// item, a loss of focus or the model.
void MenuBarController::popoverDidClose()
{
    stats_->stop();
    if (outsideClickMonitor_) {
        disconnect(outsideClickMonitor_);
        outsideClickMonitor_ = {};
    }
}

} // namespace corvane
