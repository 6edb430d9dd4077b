/*
 * Loads the popover's QML window through a private engine, then shows, places and hides it for the
 * menu bar. show() fixes the anchor and the screen, tells the model, places the window and asks
 * for the keyboard; place() runs again whenever the content height or the screen's free area
 * changes. shown_ gates each of these paths, so late signals from a closed popover do nothing.
 * Losing the keyboard only emits deactivated(), while a window hidden from outside goes through
 * close().
 */
#include "menubar/popover/MenuBarPopoverWindow.h"

#include "menubar/popover/MenuBarPopoverModel.h"
#include "menubar/popover/MenuBarPopoverPlacement.h"
#include "platform/foundation/Logging.h"

#include <QCursor>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>

#include <cmath>

namespace corvane {
namespace {

CORVANE_LOGGING_CATEGORY(lcMenuBarPopover, "MenuBarPopover")

} // namespace

MenuBarPopoverWindow::MenuBarPopoverWindow(MenuBarPopoverModel& model, QObject* parent)
    : MenuBarPopover(parent)
    , model_(model)
    , engine_(std::make_unique<QQmlEngine>())
{
    engine_->addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(engine_.get(),
                            QUrl(QStringLiteral("qrc:/qt/qml/Corvane/MenuBar/MenuBarPopoverWindow.qml")));
    QObject* made =
        component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue<QObject*>(&model_)}});
    auto* window = qobject_cast<QQuickWindow*>(made);
    if (window == nullptr) {
        qCWarning(lcMenuBarPopover) << "The popover could not be made:" << component.errorString();
        // The root may have been made without being a window, so it is freed here; window_ stays
        // null and show() then does nothing.
        delete made;
        return;
    }
    // QWindow hides QObject's setParent with one that takes a window, hence the cast. As the
    // engine's child, the window is deleted with it.
    static_cast<QObject*>(window)->setParent(engine_.get());
    window_ = window;
    connect(window, &QWindow::activeChanged, this, &MenuBarPopoverWindow::activeChanged);
    connect(window, &QWindow::visibleChanged, this, &MenuBarPopoverWindow::visibleChanged);
    // contentHeight is looked up by name on the QML root, so the string form of connect is used
    // and place() has to stay a slot.
    connect(window, SIGNAL(contentHeightChanged()), this, SLOT(place()));
}

MenuBarPopoverWindow::~MenuBarPopoverWindow()
{
    // Cut before the engine deletes the window, so signals sent during its teardown reach no slot
    // here.
    if (QQuickWindow* shown = window())
        disconnect(shown, nullptr, this, nullptr);
    engine_.reset();
}

QQuickWindow* MenuBarPopoverWindow::window() const
{
    return static_cast<QQuickWindow*>(window_.data());
}

void MenuBarPopoverWindow::show(const QRectF& statusItem)
{
    QQuickWindow* popover = window();
    if (shown_ || popover == nullptr)
        return;
    const QRectF anchor = statusItem.isEmpty() ? QRectF(QCursor::pos(), QSizeF(1, 1)) : statusItem;
    QScreen* screen = QGuiApplication::screenAt(anchor.center().toPoint());
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    shown_ = true;
    hadKeyboard_ = false;
    anchor_ = anchor;
    // Connected only when the screen differs, so reopening on the same one does not stack up calls
    // to place().
    if (screen_ != screen) {
        if (screen_)
            disconnect(screen_, nullptr, this, nullptr);
        screen_ = screen;
        // A panel that comes, goes or reserves its strip changes the room.
        if (screen != nullptr)
            connect(screen, &QScreen::availableGeometryChanged, this, &MenuBarPopoverWindow::place);
    }
    model_.appeared();
    place();
    // Above the others by its flags, so only the keyboard is asked for.
    popover->show();
    popover->requestActivate();
}

void MenuBarPopoverWindow::place()
{
    QQuickWindow* popover = window();
    if (!shown_ || popover == nullptr || screen_ == nullptr)
        return;
    popover->setScreen(screen_);
    // Whole pixels, or a half-pixel overflow would call for the scroll bar.
    const QSizeF content(width, std::ceil(popover->property("contentHeight").toReal()));
    popover->setGeometry(menuBarPopoverFrame(anchor_, content, QRectF(screen_->availableGeometry())).toRect());
}

void MenuBarPopoverWindow::close()
{
    if (!shown_)
        return;
    // Cleared before hide(), whose visibleChanged would otherwise call close() again and send
    // didClose twice.
    shown_ = false;
    model_.disappeared();
    if (QQuickWindow* popover = window())
        popover->hide();
    Q_EMIT didClose();
}

void MenuBarPopoverWindow::activeChanged()
{
    QQuickWindow* popover = window();
    if (!shown_ || popover == nullptr)
        return;
    // Only a loss after the window had the keyboard: it is not active yet right after show().
    if (popover->isActive()) {
        hadKeyboard_ = true;
        return;
    }
    if (hadKeyboard_)
        Q_EMIT deactivated();
}

void MenuBarPopoverWindow::visibleChanged()
{
    // The window manager closed it.
    QQuickWindow* popover = window();
    if (shown_ && popover != nullptr && !popover->isVisible())
        close();
}

} // namespace corvane
