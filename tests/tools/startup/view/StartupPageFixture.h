/*
 * Supplies startup tests with login item and background item view models that run over scripted
 * fakes. Each fake scanner and remover forwards to a replaceable function, so a test decides what
 * a scan or removal returns, throws or waits for. StartupTools owns the fakes, the view models,
 * two gates and a manual clock, and builds the environment a page model reads through. Set a
 * fake's function before starting the work that calls it, because the call happens on a worker
 * thread.
 */
#pragma once

#include "platform/concurrency/BackgroundPool.h"
#include "support/FakeMaintenanceHelperManager.h"
#include "support/Gate.h"
#include "support/ManualMotionClock.h"
#include "support/WaitUntil.h"
#include "tools/startup/BackgroundItemRemoving.h"
#include "tools/startup/BackgroundItemScanning.h"
#include "tools/startup/BackgroundItemsViewModel.h"
#include "tools/startup/LoginItemRemoving.h"
#include "tools/startup/LoginItemScanning.h"
#include "tools/startup/LoginItemsViewModel.h"
#include "tools/startup/view/StartupItemsPageModel.h"

#include <QHash>

#include <functional>
#include <memory>
#include <stdexcept>

namespace corvane::test {

// Scans and removals that do what the test says, on the workers' threads.
struct StartupFakeLoginScanner final : LoginItemScanning {
    std::function<QList<LoginItemRecord>()> next = [] { return QList<LoginItemRecord>{}; };
    QList<LoginItemRecord> scan(std::stop_token) const override { return next(); }
};
struct StartupFakeLoginRemover final : LoginItemRemoving {
    // Echoing the input reports everything asked for as removed; a test that wants a failure puts
    // in a function that throws.
    std::function<QList<QUrl>(const QList<QUrl>&)> next = [](const QList<QUrl>& urls) { return urls; };
    QList<QUrl> remove(const QList<QUrl>& urls, std::stop_token) const override { return next(urls); }
};
struct StartupFakeHelperScanner final : BackgroundItemScanning {
    std::function<QList<BackgroundItemRecord>()> next = [] { return QList<BackgroundItemRecord>{}; };
    QList<BackgroundItemRecord> scan(std::stop_token) const override { return next(); }
};
struct StartupFakeHelperRemover final : BackgroundItemRemoving {
    std::function<QStringList(const QStringList&)> next = [](const QStringList& tokens) { return tokens; };
    QStringList removeItems(const QStringList& tokens) const override { return next(tokens); }
};

inline LoginItemRecord startupLoginItem(const QString& name)
{
    // For "Sync" this gives the path /Applications/Sync.app and the identifier com.example.sync.
    return {QUrl::fromLocalFile("/Applications/" + name + ".app"), name, "com.example." + name.toLower()};
}

// A user agent of the app `appName`, or of no app without one.
inline BackgroundItemRecord startupHelper(const QString& label, const QString& appName = QString())
{
    BackgroundItemRecord record;
    record.plistURL = QUrl::fromLocalFile("/Users/me/Library/LaunchAgents/" + label + ".plist");
    record.label = label;
    // The part after the last dot: com.sync.agent gives agent.
    record.displayName = label.section('.', -1);
    record.kind = BackgroundItemKind::userAgent;
    record.status = BackgroundItemStatus::enabled;
    // Without an app name the URL stays unset, which is how tests get a helper that belongs to no
    // app.
    if (!appName.isEmpty())
        record.applicationURL = QUrl::fromLocalFile("/Applications/" + appName + ".app");
    return record;
}

// The two view models of the page over fakes, and the host the page model reads through, on a
// clock of the test's own.
class StartupTools {
public:
    StartupTools()
        : manager(std::make_shared<FakeMaintenanceHelperManager>(MaintenanceHelperStatus::enabled))
        , login(std::make_unique<LoginItemsViewModel>(loginScanner, loginRemover))
        , background(std::make_unique<BackgroundItemsViewModel>(helperScanner, helperRemover, manager))
    {
    }
    ~StartupTools()
    {
        // The gates open before the wait: a worker still blocked on one would keep waitForDone
        // from returning. The wait comes before the members go, since a worker's function may hold
        // a reference to this object.
        reading.open();
        removing.open();
        corvane::backgroundPool().waitForDone();
    }

    bool busy() const { return login->isBusy() || background->isBusy(); }

    // Both lists read as given.
    [[nodiscard]] bool read(const QList<LoginItemRecord>& logins, const QList<BackgroundItemRecord>& helpers)
    {
        // The lists are captured by value, so the fakes can still return them on a later scan,
        // after the caller's own lists are gone.
        loginScanner->next = [logins] { return logins; };
        helperScanner->next = [helpers] { return helpers; };
        (void)login->scan();
        (void)background->scan();
        // False when the view models stay busy past the wait, so callers assert on the result.
        return waitUntil([this] { return !busy(); });
    }

    // The functions capture this object, so it must outlive whatever holds the environment.
    StartupItemsPageModel::Environment host()
    {
        StartupItemsPageModel::Environment environment;
        environment.now = [] { return QDateTime(QDate(2025, 6, 1), QTime(12, 0), Qt::UTC); };
        environment.zone = QTimeZone::utc();
        environment.lastOpened = [this](const QUrl& url) -> std::optional<QDateTime> {
            // Counted before the lookup, so a path without a date counts too.
            ++dateReads;
            if (auto found = lastOpened.constFind(url.toLocalFile()); found != lastOpened.cend())
                return *found;
            return std::nullopt;
        };
        environment.runningApplicationPaths = [this] {
            ++runningReads;
            return running;
        };
        environment.reveal = [this](const QStringList& paths) { revealed += paths; };
        environment.schedule = clock.scheduler();
        return environment;
    }

    // Where reads and removals wait, when the test asks; declared first, so they outlive the workers.
    Gate reading;
    Gate removing;
    ManualMotionClock clock;
    // The fakes come before the view models because members are initialised in declaration order
    // and the constructor hands the fakes over.
    std::shared_ptr<StartupFakeLoginScanner> loginScanner = std::make_shared<StartupFakeLoginScanner>();
    std::shared_ptr<StartupFakeLoginRemover> loginRemover = std::make_shared<StartupFakeLoginRemover>();
    std::shared_ptr<StartupFakeHelperScanner> helperScanner = std::make_shared<StartupFakeHelperScanner>();
    std::shared_ptr<StartupFakeHelperRemover> helperRemover = std::make_shared<StartupFakeHelperRemover>();
    std::shared_ptr<FakeMaintenanceHelperManager> manager;
    std::unique_ptr<LoginItemsViewModel> login;
    std::unique_ptr<BackgroundItemsViewModel> background;
    QHash<QString, QDateTime> lastOpened; // by app path
    QStringList running; // bundle paths
    int dateReads = 0;
    int runningReads = 0;
    QStringList revealed;
};

} // namespace corvane::test
