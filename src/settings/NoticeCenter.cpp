/*
 * Keeps the state behind the notices and picks the one a page shows. refresh() probes the access
 * services and signals what changed, while setUpdate() and setUpdateActions() take in the state
 * and actions of the application's own update. visibleNotice() ranks the candidates from that
 * state and passes over the closed and snoozed ones. content() builds the texts and the button
 * closures, which lead back to snooze(), close() or the update actions. Snoozes are stored in the
 * user defaults, closes only in memory.
 */
#include "settings/NoticeCenter.h"

#include "access/FullDiskAccessChecking.h"
#include "access/FullDiskAccessSettingsOpening.h"
#include "platform/concurrency/Clock.h"
#include "platform/concurrency/GuiThread.h"
#include "platform/concurrency/SerialQueue.h"
#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/UserDefaults.h"
#include "tools/photos/PhotoLibrary.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QUrl>

namespace corvane {

namespace {

// The platform's numbers for a status; a host without a library has none.
std::optional<int> noticePhotosStatusNumber(PhotoLibraryAuthorizationStatus status)
{
    // `unavailable` leaves the switch without a number, which photosAccessRefused() takes as not
    // refused; a number outside 0 to 4 would count as refused.
    switch (status) {
    case PhotoLibraryAuthorizationStatus::notDetermined:
        return 0;
    case PhotoLibraryAuthorizationStatus::restricted:
        return 1;
    case PhotoLibraryAuthorizationStatus::denied:
        return 2;
    case PhotoLibraryAuthorizationStatus::authorized:
        return 3;
    case PhotoLibraryAuthorizationStatus::limited:
        return 4;
    case PhotoLibraryAuthorizationStatus::unavailable:
        break;
    }
    return std::nullopt;
}

QString noticeDownloadLine(const UpdateState& update)
{
    const QString goingOn = QStringLiteral("It keeps going while you work.");
    // Without a positive total there is no "received of total" to show, so the closing sentence
    // stands alone.
    if (update.kind != UpdateState::Kind::downloading || update.total <= 0)
        return goingOn;
    return formatByteCount(update.received) + QStringLiteral(" of ") + formatByteCount(update.total)
        + QStringLiteral(". ") + goingOn;
}

bool noticeUpdateHasVersion(const UpdateState& update)
{
    // The same three kinds for which updateNotice() returns a notice; in the other states
    // content() leaves the version empty.
    return update.kind == UpdateState::Kind::found || update.kind == UpdateState::Kind::downloading
        || update.kind == UpdateState::Kind::ready;
}

} // namespace

QString NoticeCenter::photosPrivacyLink()
{
    return QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Photos");
}

// Members are initialised in the order the class declares them, and this list depends on it:
// services_ is moved in first, clock_ is bound from it, and the queue then takes the address of
// that clock.
NoticeCenter::NoticeCenter(UserDefaults& defaults, Services services, QObject* parent)
    : UpdateNotices(parent)
    , defaults_(defaults)
    , services_(std::move(services))
    , clock_(services_.clock ? *services_.clock : Clock::system())
    , delays_(std::make_unique<SerialQueue>(QStringLiteral("NoticeCenter"), &clock_))
{
    // Set directly and without signals. These are the values the first refresh() compares with:
    // access missing here and found there raises "All set".
    hasFullDiskAccess_ = probeFullDiskAccess();
    photosDenied_ = probePhotosRefused();
}

// The queue goes first, so no delayed job outlives the centre it points at.
NoticeCenter::~NoticeCenter()
{
    delays_.reset();
}

bool NoticeCenter::probeFullDiskAccess() const
{
    return !services_.fullDiskAccess || services_.fullDiskAccess->hasFullDiskAccess();
}

bool NoticeCenter::probePhotosRefused() const
{
    if (!services_.photoLibrary)
        return false;
    return photosAccessRefused(noticePhotosStatusNumber(services_.photoLibrary->readWriteAuthorizationStatus()));
}

bool NoticeCenter::photosAccessRefused(std::optional<int> status)
{
    if (!status)
        return false;
    // Numbers outside the known range count as a refusal, while "not determined" does not: 0, 3
    // and 4 give false; 1, 2, 5 and -1 give true.
    return *status == 1 || *status == 2 || *status < 0 || *status > 4;
}

void NoticeCenter::refresh()
{
    const bool granted = probeFullDiskAccess();
    // Compares with the previous probe, so it has to come before hasFullDiskAccess_ is updated
    // below; after that, an arrival could no longer be told apart. On the first arrival the stop
    // source has no state and request_stop() does nothing.
    if (granted && !hasFullDiskAccess_) {
        setJustGrantedAccess(true);
        // A later arrival gets its whole moment: the clearing of an earlier one is dropped.
        justGrantedClearing_.request_stop();
        // The wait ends on the queue, so the clearing moves to the GUI thread. The token is tested
        // there because a newer arrival may cancel while that move is pending. If access arrives
        // at 0 ms, goes, and returns at 2000 ms, the clearing due at 2500 is dropped and the flag
        // falls at about 4500.
        justGrantedClearing_ = delays_->postAfter(justGrantedLifetime, [this](std::stop_token stop) {
            runOnGuiThread(this, [this, stop] {
                if (!stop.stop_requested())
                    setJustGrantedAccess(false);
            });
        });
    }
    // justGrantedAccess_ is already raised when this signal goes out, so a listener that asks
    // visibleNotice() can pass straight from the Full Disk Access notice to "All set" without a
    // gap.
    if (granted != hasFullDiskAccess_) {
        hasFullDiskAccess_ = granted;
        Q_EMIT hasFullDiskAccessChanged();
    }
    const bool refused = probePhotosRefused();
    if (refused != photosDenied_) {
        photosDenied_ = refused;
        Q_EMIT photosDeniedChanged();
    }
}

void NoticeCenter::setJustGrantedAccess(bool granted)
{
    if (granted == justGrantedAccess_)
        return;
    justGrantedAccess_ = granted;
    Q_EMIT justGrantedAccessChanged();
}

void NoticeCenter::setUpdate(const UpdateState& state)
{
    if (update_ == state)
        return;
    update_ = state;
    Q_EMIT updateChanged();
}

void NoticeCenter::setUpdateActions(UpdateActions actions)
{
    updateActions_ = std::move(actions);
}

QString NoticeCenter::snoozeKey(NoticeKind kind)
{
    // The kind's text is part of a stored key, such as "notice.snoozedUntil.updateReady", so
    // changing that text in toString() would orphan the snoozes already saved.
    return QStringLiteral("notice.snoozedUntil.") + toString(kind);
}

bool NoticeCenter::isSnoozed(NoticeKind kind) const
{
    if (closed_.contains(kind))
        return true;
    // Anything stored there but a date does not count.
    const std::optional<QDateTime> until = defaults_.dateValue(snoozeKey(kind));
    // Strictly later: at the stored moment itself the snooze is over. Nothing signals that moment,
    // so the notice returns only when visibleNotice() is next asked.
    return until && *until > clock_.now();
}

void NoticeCenter::snooze(NoticeKind kind)
{
    // An absolute date is stored: 259'200 seconds are 3 × 86'400. Snoozing again counts from now
    // and replaces the earlier date.
    defaults_.setValue(snoozeKey(kind), clock_.now().addSecs(snoozeSeconds));
    ++snoozes_;
    Q_EMIT snoozesChanged();
}

void NoticeCenter::close(NoticeKind kind)
{
    if (closed_.contains(kind))
        return;
    closed_.insert(kind);
    Q_EMIT closedChanged();
}

std::optional<NoticeKind> NoticeCenter::updateNotice(const UpdateState& state)
{
    switch (state.kind) {
    case UpdateState::Kind::found:
        return NoticeKind::updateFound;
    case UpdateState::Kind::downloading:
        return NoticeKind::updateDownloading;
    case UpdateState::Kind::ready:
        return NoticeKind::updateReady;
    case UpdateState::Kind::none:
    case UpdateState::Kind::checking:
    case UpdateState::Kind::upToDate:
    case UpdateState::Kind::failed:
        break;
    }
    return std::nullopt;
}

std::optional<NoticeKind> NoticeCenter::visibleNotice(AppRoute route) const
{
    if (route == AppRoute::settings)
        return std::nullopt;
    // The order of the array is the rank. A closed or snoozed candidate is passed over and does
    // not end the search: with Full Disk Access missing but snoozed and an update found, the
    // update shows.
    std::optional<NoticeKind> candidates[] = {
        justGrantedAccess_ ? std::optional(NoticeKind::accessGranted) : std::nullopt,
        !hasFullDiskAccess_ ? std::optional(NoticeKind::fullDiskAccess) : std::nullopt,
        route == AppRoute::similarPhotos && photosDenied_ ? std::optional(NoticeKind::photosAccess) : std::nullopt,
        updateNotice(),
    };
    for (const std::optional<NoticeKind>& candidate : candidates)
        if (candidate && !isSnoozed(*candidate))
            return candidate;
    return std::nullopt;
}

void NoticeCenter::openPhotosPrivacySettings() const
{
    // Strict parsing and the scheme test stop a malformed or relative link before it reaches
    // either opener.
    const QUrl link(photosPrivacyLink(), QUrl::StrictMode);
    if (!link.isValid() || link.scheme().isEmpty())
        return;
    if (services_.openURL)
        services_.openURL(link);
    else
        QDesktopServices::openUrl(link);
}

NoticeContent NoticeCenter::content(NoticeKind kind)
{
    // Version and summary are copied from the state at this call, so a banner needs fresh content
    // after updateChanged. They stay empty when the current state does not carry them.
    const bool hasVersion = noticeUpdateHasVersion(update_);
    const QString version = hasVersion ? update_.version : QString();
    const QString summary = update_.kind == UpdateState::Kind::found || update_.kind == UpdateState::Kind::ready
        ? update_.summary
        : QString();
    // The centre outlives every banner; the update actions are looked up only when pressed, so
    // a replacement by the updater reaches a banner already shown.
    const auto snoozeIt = [this, kind] { snooze(kind); };
    const auto closeIt = [this, kind] { close(kind); };
    const auto install = [this] {
        if (updateActions_.install)
            updateActions_.install();
    };
    const auto later = [this] {
        if (updateActions_.later)
            updateActions_.later();
    };

    NoticeContent content;
    switch (kind) {
    case NoticeKind::fullDiskAccess:
        content.folder = LFFolderColor::graphite;
        content.mark = NoticeFolderMark::lock;
        content.title = QStringLiteral("Some places are locked");
        content.detail = QStringLiteral("Turn on Full Disk Access so scans can look everywhere.");
        content.action =
            NoticeContent::Choice{QStringLiteral("Open Settings"), [this] {
                                      // The result is dropped; whether access was turned on is
                                      // learnt from the next refresh().
                                      if (services_.fullDiskAccessSettings)
                                          (void)services_.fullDiskAccessSettings->openFullDiskAccessSettings();
                                  }};
        content.quiet = NoticeContent::Choice{QStringLiteral("Not now"), snoozeIt};
        content.close = closeIt;
        break;
    // No buttons and no close control: this notice goes when the delayed clearing in refresh()
    // lowers justGrantedAccess_.
    case NoticeKind::accessGranted:
        content.folder = LFFolderColor::green;
        content.mark = NoticeFolderMark::check;
        content.tone = NoticeContent::Tone::good;
        content.title = QStringLiteral("All set");
        content.detail = QStringLiteral("Corvane can look everywhere now.");
        break;
    case NoticeKind::photosAccess:
        content.folder = LFFolderColor::green;
        content.mark = NoticeFolderMark::photos;
        content.title = QStringLiteral("Similar Photos needs your Photos library");
        content.detail = QStringLiteral("Allow access once and Corvane can find near-duplicates.");
        content.action = NoticeContent::Choice{QStringLiteral("Allow Photos"), [this] { openPhotosPrivacySettings(); }};
        content.quiet = NoticeContent::Choice{QStringLiteral("Not now"), snoozeIt};
        content.close = closeIt;
        break;
    case NoticeKind::updateFound:
        content.folder = LFFolderColor::blue;
        content.mark = NoticeFolderMark::vivuvar;
        content.title = QStringLiteral("Corvane ") + version + QStringLiteral(" is out");
        content.detail = summary;
        content.action = NoticeContent::Choice{QStringLiteral("Update"), install};
        // "Later" and the close control run the update's own action and not snooze() or close(),
        // so hiding the notice is left to that action. With no action set, pressing does nothing.
        content.quiet = NoticeContent::Choice{QStringLiteral("Later"), later};
        content.close = later;
        break;
    case NoticeKind::updateDownloading:
        content.folder = LFFolderColor::blue;
        content.mark = NoticeFolderMark::download;
        content.title = QStringLiteral("Getting Corvane ") + version + QStringLiteral("\u2026");
        content.detail = noticeDownloadLine(update_);
        // Closes the downloading kind alone, so the notice for the finished update can still
        // appear in the same run.
        content.quiet = NoticeContent::Choice{QStringLiteral("Hide"), closeIt};
        content.close = closeIt;
        break;
    case NoticeKind::updateReady:
        content.folder = LFFolderColor::blue;
        content.mark = NoticeFolderMark::vivuvar;
        content.title = QStringLiteral("Corvane ") + version + QStringLiteral(" is ready");
        content.detail = summary + QStringLiteral(" It takes a second to restart.");
        content.action = NoticeContent::Choice{QStringLiteral("Restart to update"), install};
        content.quiet = NoticeContent::Choice{QStringLiteral("Tonight"), later};
        content.close = later;
        break;
    }
    return content;
}

} // namespace corvane
