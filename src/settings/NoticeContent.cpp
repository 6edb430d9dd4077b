/*
 * Works out the update notices from an UpdateState and a NoticeCenter: which one a page shows, its
 * texts and what a pressed button does. Only the update kinds are served; the access and Photos
 * kinds get empty content, and choices on them do nothing. A press leads to the update actions or,
 * during a download, to the centre's close().
 */
#include "settings/NoticeContent.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "settings/NoticeCenter.h"

namespace corvane {

namespace {

QString downloadLine(const UpdateState& update)
{
    const QString goingOn = QStringLiteral("It keeps going while you work.");
    // Amounts are shown only for a running download with a positive total, so the text does not
    // read "of" nothing.
    if (update.kind != UpdateState::Kind::downloading || update.total <= 0)
        return goingOn;
    return formatByteCount(update.received) + QStringLiteral(" of ") + formatByteCount(update.total)
        + QStringLiteral(". ") + goingOn;
}

} // namespace

std::optional<NoticeKind> visibleNotice(const NoticeCenter& center, AppRoute route)
{
    if (route == AppRoute::settings)
        return std::nullopt;
    // Weighs only the kinds closed for this run; the stored snooze dates are not consulted here,
    // unlike in NoticeCenter::isSnoozed().
    const std::optional<NoticeKind> update = NoticeCenter::updateNotice(center.update());
    if (!update || center.closed().contains(*update))
        return std::nullopt;
    return update;
}

NoticeContent noticeContent(NoticeKind kind, const UpdateState& update)
{
    const QString version = QStringLiteral("Corvane ") + update.version;
    switch (kind) {
    case NoticeKind::updateFound:
        return {version + QStringLiteral(" is out"), update.summary, QStringLiteral("Update"), QStringLiteral("Later"),
                true};
    case NoticeKind::updateDownloading:
        return {QStringLiteral("Getting ") + version + QStringLiteral("…"), downloadLine(update), std::nullopt,
                QStringLiteral("Hide"), true};
    case NoticeKind::updateReady:
        return {version + QStringLiteral(" is ready"),
                update.summary + QStringLiteral(" It takes a second to restart."), QStringLiteral("Restart to update"),
                QStringLiteral("Tonight"), true};
    case NoticeKind::fullDiskAccess:
    case NoticeKind::accessGranted:
    case NoticeKind::photosAccess:
        break;
    }
    return {{}, {}, std::nullopt, std::nullopt, false};
}

void runNoticeChoice(NoticeCenter& center, NoticeKind kind, NoticeChoice choice)
{
    // The actions are read now, so a replacement by the updater reaches a banner already shown.
    const UpdateActions& actions = center.updateActions();
    const auto run = [](const std::function<void()>& action) {
        if (action)
            action();
    };
    switch (kind) {
    case NoticeKind::updateFound:
    case NoticeKind::updateReady:
        // Any choice other than `action` counts as `later`; an action that is not set is skipped
        // by `run`.
        run(choice == NoticeChoice::action ? actions.install : actions.later);
        break;
    case NoticeKind::updateDownloading:
        // The download notice offers no action button, so `action` has no effect. Other choices
        // close this kind only, and the ready notice can still follow.
        if (choice != NoticeChoice::action)
            center.close(kind);
        break;
    case NoticeKind::fullDiskAccess:
    case NoticeKind::accessGranted:
    case NoticeKind::photosAccess:
        break;
    }
}

} // namespace corvane
