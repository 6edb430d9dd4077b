/*
 * Runs update checks, one at a time, around the flags started_ and busy_. A user's request or a
 * timer leads to beginCheck, which marks the client busy and fetches the feed; feedArrived then
 * ends in an offer, a failure, a no-update message or, for a scheduled check, silence. Once the
 * driver has been told a result, the client stays busy until the reply or acknowledgement reaches
 * endSession, so no new check starts while an offer is open. No check runs until start() has
 * succeeded.
 */
#include "selfupdate/UpdateFeedClient.h"

#include "platform/concurrency/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "selfupdate/BannerUserDriver.h"
#include "selfupdate/UpdateTransport.h"

#include <QDateTime>
#include <QPointer>

#include <memory>
#include <type_traits>
#include <utility>

namespace corvane {

namespace {

bool isHttps(const QUrl& url)
{
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

// A reply or acknowledgement that acts at most once and not after the client is gone.
template <typename... Arguments>
std::function<void(Arguments...)> onceWhileAlive(QObject* owner,
                                                 std::type_identity_t<std::function<void(Arguments...)>> action)
{
    // Copies share this one action. It is moved out before it runs, so a repeated or nested call
    // does nothing, and what it captured is released once it returns.
    auto pending = std::make_shared<std::function<void(Arguments...)>>(std::move(action));
    return [guard = QPointer<QObject>(owner), pending](Arguments... arguments) {
        if (!guard || !*pending)
            return;
        const auto act = std::exchange(*pending, {});
        act(arguments...);
    };
}

} // namespace

QString UpdateFeedClient::automaticChecksKey()
{
    return QStringLiteral("updates.checksAutomatically");
}

QString UpdateFeedClient::lastCheckDateKey()
{
    return QStringLiteral("updates.lastCheckDate");
}

UpdateFeedClient::UpdateFeedClient(UpdateConfiguration configuration, UpdateTransport& transport,
                                   BannerUserDriver& driver, UserDefaults& defaults, Clock& clock, QObject* parent)
    : QObject(parent)
    , configuration_(std::move(configuration))
    , transport_(transport)
    , driver_(driver)
    , defaults_(defaults)
    , clock_(clock)
{
    // An hourly look is enough for a daily check and survives the machine sleeping through one.
    schedule_.setInterval(std::chrono::hours(1));
    connect(&schedule_, &QTimer::timeout, this, &UpdateFeedClient::checkIfDue);
}

UpdateFeedClient::~UpdateFeedClient() = default;

std::optional<QString> UpdateFeedClient::start()
{
    // A second start counts as success and leaves the timers and the stored setting alone.
    if (started_)
        return std::nullopt;
    // A refused start leaves started_ false, so neither the user nor a timer can begin a check.
    if (!isHttps(configuration_.feedUrl))
        return QStringLiteral("the update feed address is not an HTTPS address: %1")
            .arg(configuration_.feedUrl.toDisplayString());
    if (configuration_.namesNoSite())
        return QStringLiteral("this build names no update feed (%1 is under the reserved .invalid domain)")
            .arg(configuration_.feedUrl.host());
    // Set before the observer is told below, as canCheckForUpdates() reads it.
    started_ = true;
    // Tests whether a value is stored, not what it is: a stored false is kept and the permission
    // is not asked for again.
    if (!defaults_.boolValue(automaticChecksKey())) {
        const BannerUserDriver::AutomaticCheckPermission permission = driver_.automaticCheckPermission();
        // No system profile is ever collected, so that half of the answer needs nothing here.
        defaults_.setValue(automaticChecksKey(), permission.automaticallyChecks);
    }
    if (canCheckObserver_)
        canCheckObserver_(canCheckForUpdates());
    // Its first tick comes only after an hour, so the single shot below also serves shorter runs.
    schedule_.start();
    // Not at once: the first minute after launch belongs to the application.
    QTimer::singleShot(std::chrono::minutes(1), this, &UpdateFeedClient::checkIfDue);
    return std::nullopt;
}

bool UpdateFeedClient::automaticallyChecksForUpdates() const
{
    // Before anything is stored, automatic checks read as off.
    return defaults_.boolValue(automaticChecksKey()).value_or(false);
}

void UpdateFeedClient::setAutomaticallyChecksForUpdates(bool checks)
{
    // Starts no check at once; checkIfDue reads the stored value at its next tick.
    defaults_.setValue(automaticChecksKey(), checks);
}

bool UpdateFeedClient::canCheckForUpdates() const
{
    return started_ && !busy_;
}

void UpdateFeedClient::observeCanCheckForUpdates(std::function<void(bool)> observer)
{
    canCheckObserver_ = std::move(observer);
    if (canCheckObserver_)
        canCheckObserver_(canCheckForUpdates());
}

void UpdateFeedClient::setBusy(bool busy)
{
    // Compared before and after, so the observer hears only real changes. On a client that has not
    // started, the answer is false whatever busy_ holds.
    const bool could = canCheckForUpdates();
    busy_ = busy;
    if (canCheckObserver_ && could != canCheckForUpdates())
        canCheckObserver_(canCheckForUpdates());
}

void UpdateFeedClient::checkForUpdates()
{
    if (!canCheckForUpdates())
        return;
    beginCheck(Origin::user);
}

void UpdateFeedClient::checkIfDue()
{
    if (!canCheckForUpdates() || !automaticallyChecksForUpdates())
        return;
    // With no date stored, a check is due. One made 23 hours ago holds the next back, one exactly
    // 24 hours old does not. A date ahead of the clock is not recent, or checks would stop until
    // the clock caught up.
    if (const std::optional<QDateTime> last = defaults_.dateValue(lastCheckDateKey())) {
        const QDateTime now = clock_.now();
        const bool recent = *last <= now && last->msecsTo(now) < std::chrono::milliseconds(checkInterval).count();
        if (recent)
            return;
    }
    beginCheck(Origin::scheduled);
}

void UpdateFeedClient::beginCheck(Origin origin)
{
    // Comes first, so a call back in from the driver or the transport cannot begin a second check.
    setBusy(true);
    // Recorded at the start, so a failing site is asked again tomorrow, not every hour.
    defaults_.setValue(lastCheckDateKey(), clock_.now());
    // A scheduled check shows nothing until it has an offer or a failure to report.
    if (origin == Origin::user)
        driver_.userInitiatedCheckBegan({});

    // Shared, because the handlers outlive this function and two of them need the same bytes.
    auto body = std::make_shared<QByteArray>();
    UpdateTransport::Handlers handlers;
    // An announced length may be missing or wrong, so the running size is tested as well. Exactly
    // 4,194,304 bytes still pass both tests.
    handlers.expectedLength = [](qint64 bytes) { return bytes <= largestFeedBytes; };
    handlers.received = [body](const QByteArray& chunk) {
        body->append(chunk);
        return body->size() <= largestFeedBytes;
    };
    // The one handler that touches the client, hence the guard against its being gone.
    handlers.finished = onceWhileAlive<const std::optional<QString>&>(
        this, [this, origin, body](const std::optional<QString>& error) { feedArrived(origin, *body, error); });
    transport_.get(configuration_.feedUrl, std::move(handlers));
}

void UpdateFeedClient::feedArrived(Origin origin, const QByteArray& body, const std::optional<QString>& error)
{
    // The chunk that crosses the limit is already in the body, so the size shows here. It is
    // tested first, as it names the cause more exactly than an error that may come with it.
    if (body.size() > largestFeedBytes) {
        fail(QStringLiteral("the update feed is larger than %1 bytes").arg(largestFeedBytes));
        return;
    }
    if (error) {
        fail(QStringLiteral("the update feed could not be fetched: %1").arg(*error));
        return;
    }
    const UpdateFeedParseResult feed = parseUpdateFeed(body);
    if (!feed.ok()) {
        fail(QStringLiteral("the update feed could not be read: %1").arg(feed.error));
        return;
    }
    const std::optional<UpdateFeedItem> newest = newestUpdateAbove(feed.items, configuration_.runningVersion);
    // Offers are made whoever began the check; only the no-update answer depends on the origin.
    if (newest) {
        offer(*newest);
        return;
    }
    // A scheduled check that found nothing has nothing to tell.
    if (origin == Origin::scheduled) {
        // The driver was told nothing, so there is no session to dismiss, and an earlier result
        // stays on display.
        setBusy(false);
        return;
    }
    driver_.updateNotFound(QStringLiteral("Corvane %1 is the newest version.").arg(configuration_.runningVersion),
                           onceWhileAlive<>(this, [this] { endSession(); }));
}

void UpdateFeedClient::offer(const UpdateFeedItem& item)
{
    UpdateOffer update;
    update.displayVersion = item.displayVersion;
    update.description = item.description;
    update.informationLink = item.informationLink;
    // Nothing can be installed here, so the release's page is all there is to offer.
    update.informationOnly = true;
    // Which choice comes back makes no difference: the driver opens the page itself, and either
    // answer ends the session.
    driver_.updateFound(update, UpdateStage::notDownloaded,
                        onceWhileAlive<UpdateChoice>(this, [this](UpdateChoice) { endSession(); }));
}

void UpdateFeedClient::fail(const QString& error)
{
    // The driver publishes the failure before acknowledging, so the dismissal in endSession leaves
    // it on display.
    driver_.updaterFailed(error, onceWhileAlive<>(this, [this] { endSession(); }));
}

void UpdateFeedClient::endSession()
{
    // The display is settled before the client turns idle, since setBusy may prompt the observer
    // to begin another check, whose state must not be cleared afterwards.
    driver_.dismissInstallation();
    setBusy(false);
}

} // namespace corvane
