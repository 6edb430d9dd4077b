#pragma once

#include "navigation/AppRoute.h"
#include "selfupdate/UpdateState.h"
#include "settings/NoticeKind.h"

#include <QString>

#include <optional>

namespace corvane {

class NoticeCenter;

// What one notice banner says and offers.
struct NoticeContent {
    QString title;
    QString detail;
    // The prominent button and the quiet one; none when the notice has no such choice.
    std::optional<QString> actionTitle;
    std::optional<QString> quietTitle;
    bool hasClose = true;

    bool operator==(const NoticeContent&) const = default;
};

enum class NoticeChoice { action, quiet, close };

// The one notice the page of `route` shows: none on Settings. Only the update notices are
// offered here (the centre probes no access), each until it is closed.
std::optional<NoticeKind> visibleNotice(const NoticeCenter& center, AppRoute route);

// The texts and choices of an update notice for the state; the other kinds are never shown
// here and have none.
NoticeContent noticeContent(NoticeKind kind, const UpdateState& update);

// Runs what the choice of the notice does: the update actions, or closing the kind until the
// application is launched again.
void runNoticeChoice(NoticeCenter& center, NoticeKind kind, NoticeChoice choice);

} // namespace corvane
