/*
 * Builds the nudge engine's environment out of functions bound to this host. They run later, when
 * the engine calls them, so what they need is captured: the sampler and the desktop connection
 * through shared pointers that live as long as the functions do, the defaults by reference only.
 * Window questions that the desktop cannot answer give nullopt, not a made-up value.
 */
#include "menubar/NudgeEngineHost.h"

#include "access/HostFullDiskAccessChecker.h"
#include "menubar/WeeklySpaceLog.h"
#include "menubar/nudges/NudgeApplicationQuit.h"
#include "menubar/nudges/NudgeTrashSize.h"
#include "platform/apps/X11DesktopWindows.h"
#include "platform/concurrency/Clock.h"
#include "platform/system/LoginSessionLock.h"
#include "status/SystemStatsSampler.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QWindow>

namespace corvane {

namespace {

// The first window of the application that can take the keyboard and is no panel, popup or
// tool window: the main window, which is made first.
void raiseFirstOrdinaryWindow()
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        const Qt::WindowType type = window->type();
        // Compared as whole types, not as bits: Qt::Popup and Qt::Tool contain the Qt::Window bit,
        // so a flag test would let them through.
        if (type != Qt::Window && type != Qt::Dialog)
            continue;
        // Shown first, since a hidden window can be neither raised nor given the focus.
        window->show();
        window->raise();
        window->requestActivate();
        return;
    }
}

qint64 measureHostTrash()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // An empty location stays empty; appending to it would name /Trash/files at the root of the
    // file system.
    const QString desktopTrash = data.isEmpty() ? QString() : data + QStringLiteral("/Trash/files");
    return measureNudgeTrash(nudgeTrashFolder(QDir::homePath(), desktopTrash));
}

} // namespace

bool nudgeApplicationIsActive()
{
    return QGuiApplication::applicationState() == Qt::ApplicationActive && QGuiApplication::focusWindow() != nullptr;
}

QList<QSizeF> nudgeScreenSizes()
{
    QList<QSizeF> sizes;
    // QScreen gives its size in device-independent pixels: 1280 by 720 at a ratio of 2 becomes
    // 2560 by 1440.
    for (const QScreen* screen : QGuiApplication::screens())
        sizes.append(QSizeF(screen->size()) * screen->devicePixelRatio());
    return sizes;
}

NudgeEngine::Environment nudgeEngineHostEnvironment(UserDefaults& defaults)
{
    NudgeEngine::Environment environment;
    environment.clock = &Clock::system();
    // Copies of the environment share this one sampler, so they also share the counters its rates
    // are worked out from.
    auto sampler = std::make_shared<SystemStatsSampler>();
    environment.sample = [sampler] { return sampler->sample(); };

    // Connected once and shared by the three functions below. The pointer can be null, so each of
    // them tests it before use.
    std::shared_ptr<const X11DesktopWindows> desktop = X11DesktopWindows::connectToSession();
    environment.frontmostProcessIdentifier = [desktop]() -> std::optional<qint64> {
        return desktop ? desktop->activeWindowProcess() : std::nullopt;
    };
    environment.frontmostApplicationPath = [desktop]() -> std::optional<QString> {
        // Two steps that can each fail: no active window's process, or no application bundle for
        // that process. Either way the result is nullopt.
        const std::optional<qint64> process = desktop ? desktop->activeWindowProcess() : std::nullopt;
        return process ? applicationBundleOfProcess(*process) : std::nullopt;
    };
    environment.onScreenWindows = [desktop]() -> std::optional<QList<DesktopWindow>> {
        return desktop ? desktop->onScreenWindows() : std::nullopt;
    };
    environment.screenSizes = nudgeScreenSizes;
    environment.applicationIsActive = nudgeApplicationIsActive;
    environment.screenIsLocked = [] { return loginSessionIsLocked(); };
    environment.recordWeeklySpace = [&defaults](qint64 freeBytes, const QDateTime& now) {
        // The time zone and the access checker are asked for at each call, not captured when the
        // environment is made.
        return WeeklySpaceLog::record(freeBytes, now, defaults, QTimeZone::systemTimeZone(),
                                      HostFullDiskAccessChecker::forCurrentUser());
    };
    environment.hasFullDiskAccess = [] { return HostFullDiskAccessChecker::forCurrentUser().hasFullDiskAccess(); };
    environment.measureTrash = measureHostTrash;
    environment.quitApplication = [](qint64 processIdentifier, const std::optional<QString>& appPath) {
        quitNudgeApplication(processIdentifier, appPath);
    };
    environment.bringMainWindowForward = raiseFirstOrdinaryWindow;
    return environment;
}

} // namespace corvane
