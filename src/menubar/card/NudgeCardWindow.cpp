/*
 * Shows a nudge as a QML panel near the status item, or as a desktop notification when the item
 * has no geometry. show() first takes away the panel before it, then hands the new actions to the
 * notification or, once a panel stands, keeps them in panelActions_. The panel's signals come back
 * through the four slots to run(), which calls the matching action. The QML engine owns the
 * panels, and panel_ marks the one in use while older ones fade.
 */
#include "menubar/card/NudgeCardWindow.h"

#include "menubar/card/NudgeCardPlacement.h"
#include "menubar/card/NudgeNotification.h"
#include "menubar/nudges/Nudge.h"
#include "platform/foundation/Logging.h"

#include <QGuiApplication>
#include <QPropertyAnimation>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>

namespace corvane {
namespace {

CORVANE_LOGGING_CATEGORY(lcNudgeCard, "NudgeCard")

QVariantMap nudgeCardPanelProperties(const Nudge& nudge, qreal margin)
{
    // The keys have to match property names of the panel's QML root, which gets plain values in
    // place of the Nudge; a missing appPath is passed as an empty string.
    return {{QStringLiteral("margin"), margin},
            {QStringLiteral("kind"), toString(nudge.kind)},
            {QStringLiteral("nudgeKey"), nudge.key},
            {QStringLiteral("title"), nudge.title},
            {QStringLiteral("message"), nudge.message},
            {QStringLiteral("emphasis"), nudge.emphasis},
            {QStringLiteral("actionTitle"), nudge.actionTitle},
            {QStringLiteral("appPath"), nudge.appPath.value_or(QString())}};
}

} // namespace

NudgeCardWindow::NudgeCardWindow(qreal margin, QObject* parent)
    : NudgeCardWindow(margin, QDBusConnection::sessionBus(), parent)
{
}

NudgeCardWindow::NudgeCardWindow(qreal margin, QDBusConnection notificationBus, QObject* parent)
    : QObject(parent)
    , margin_(margin)
    , notification_(std::make_unique<NudgeNotification>(std::move(notificationBus)))
{
}

NudgeCardWindow::~NudgeCardWindow()
{
    // Panels, fading ones too, belong to the engine; they go before it does.
    engine_.reset();
}

void NudgeCardWindow::show(const Nudge& nudge, const QRectF& statusItem, NudgeEngine* engine)
{
    NudgeCardActions actions = nudgeCardActions(nudge, engine);
    // Done before the choice below, so that an earlier panel does not stay up beside a
    // notification.
    hidePanel();
    if (statusItem.isEmpty()) {
        notification_->show(nudge, std::move(actions));
        return;
    }
    notification_->hide();

    QScreen* screen = QGuiApplication::screenAt(statusItem.center().toPoint());
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;

    QQmlComponent component(&qmlEngine(), QUrl(QStringLiteral("qrc:/qt/qml/Corvane/MenuBar/NudgeCardPanel.qml")));
    QObject* made = component.createWithInitialProperties(nudgeCardPanelProperties(nudge, margin_));
    auto* panel = qobject_cast<QQuickWindow*>(made);
    if (panel == nullptr) {
        qCWarning(lcNudgeCard) << "The nudge card could not be made:" << component.errorString();
        // made is null when creation failed, and an object of another type when the root is no
        // QQuickWindow; delete takes either.
        delete made;
        return;
    }
    // It goes with the engine (QWindow's own setParent takes only windows).
    static_cast<QObject*>(panel)->setParent(&qmlEngine());
    // These signals are declared in QML and have no C++ member to point at, so they are connected
    // by name; a name that does not match fails only at run time, with a warning.
    connect(panel, SIGNAL(cardAction()), this, SLOT(cardAction()));
    connect(panel, SIGNAL(cardNotNow()), this, SLOT(cardNotNow()));
    connect(panel, SIGNAL(cardClose()), this, SLOT(cardClose()));
    connect(panel, SIGNAL(cardTurnOff()), this, SLOT(cardTurnOff()));

    panel->setScreen(screen);
    const QSizeF size(panel->width(), panel->height());
    const QPointF origin = nudgeCardPanelOrigin(statusItem, size, QRectF(screen->availableGeometry()), margin_);
    panel->setPosition(origin.toPoint());
    // The border is room for the card's shadow only; it must not cover the status item.
    panel->setMask(nudgeCardPanelMask(size, margin_, cardCornerRadius));
    // Shown without raising the application: the window takes no focus.
    panel->show();
    // Set only now, so an early return above leaves panel_ null.
    panel_ = panel;
    panelActions_ = std::move(actions);
}

void NudgeCardWindow::hide()
{
    notification_->hide();
    hidePanel();
}

void NudgeCardWindow::hidePanel()
{
    if (!panel_)
        return;
    QQuickWindow* panel = this->panel();
    // Cleared before the fade, so that a new panel can take its place meanwhile; the disconnect
    // below keeps a click on the fading one from running the new card's action.
    panel_ = nullptr;
    panelActions_ = {};
    disconnect(panel, nullptr, this, nullptr);
    auto* fade = new QPropertyAnimation(panel, "opacity", panel);
    fade->setDuration(fadeOutMs);
    fade->setEndValue(0.0);
    // The panel is the animation's parent and the receiver here, so if the engine destroys it in
    // mid-fade, the animation goes too and this function is not called.
    connect(fade, &QPropertyAnimation::finished, panel, [panel] {
        panel->hide();
        panel->deleteLater();
    });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

QQuickWindow* NudgeCardWindow::panel() const
{
    return static_cast<QQuickWindow*>(panel_.data());
}

QQmlEngine& NudgeCardWindow::qmlEngine()
{
    // Made on first use, so a nudge shown as a notification starts no QML engine.
    if (!engine_) {
        engine_ = std::make_unique<QQmlEngine>();
        engine_->addImportPath(QStringLiteral("qrc:/qt/qml"));
    }
    return *engine_;
}

void NudgeCardWindow::run(const std::function<void()> NudgeCardActions::*action)
{
    // The action may hide the card, which clears the actions.
    const std::function<void()> chosen = panelActions_.*action;
    if (chosen)
        chosen();
}

void NudgeCardWindow::cardAction()
{
    run(&NudgeCardActions::onAction);
}

void NudgeCardWindow::cardNotNow()
{
    run(&NudgeCardActions::onNotNow);
}

void NudgeCardWindow::cardClose()
{
    run(&NudgeCardActions::onClose);
}

void NudgeCardWindow::cardTurnOff()
{
    run(&NudgeCardActions::onTurnOff);
}

} // namespace corvane
