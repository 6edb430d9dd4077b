#pragma once

#include "tools/permissions/ApplicationPermissionKind.h"
#include "tools/permissions/ApplicationPermissionRecord.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <array>
#include <optional>

namespace corvane {

// What the App Permissions page, its tiles, its rows and its folder picture say, worked out from
// plain values. Counts are plain decimals; a noun takes an "s" unless the count is exactly 1.
namespace permissions_page {

// Kinds whose grants reach the screen, files or input: their glyphs are tinted and their tiles
// read "Sensitive".
bool isSensitive(ApplicationPermissionKind kind);

// The tiles' fixed order, the most intrusive kinds first.
const std::array<ApplicationPermissionKind, 11>& tileOrder();

// "No apps" without records, else "Sensitive" or "Allowed".
QString tileStatusWord(ApplicationPermissionKind kind, int recordCount);
// "Camera, 1 app", "Photos, 0 apps".
QString tileAccessibilityLabel(ApplicationPermissionKind kind, int recordCount);

// "Take away 2 permissions", or "Pick apps to take access away" with nothing ticked.
QString takeAwayButtonTitle(int selectedCount);
// "Take away 1 permission?".
QString revokeAlertTitle(int selectedCount);
// "Reset 3 permissions. The apps can ask again when they need access."
QString doneSentence(int takenBackCount);
// The list without rows: the test is on the search as typed, spaces included.
QString emptyListText(const QString& searchText);

// A row's second line: "App not found" or the last-used phrase, then "limited access" for a
// limited grant, joined by " · "; with neither, the client identifier.
QString rowSubtitle(const ApplicationPermissionRecord& record, const std::optional<QString>& lastUsedPhrase);
// The client identifier of a grant that can be taken back; for any other, where to change it.
QString rowTooltip(const ApplicationPermissionRecord& record);
// "Since " and the month, abbreviated, and the year of the last change, in the locale; none
// without a date.
std::optional<QString> sinceText(const ApplicationPermissionRecord& record, const QLocale& locale = QLocale());

// Opened more than 90 days before now; exactly 90 days is not rarely. No date: never.
bool isRarelyOpened(const std::optional<QDateTime>& lastOpened, const QDateTime& now);
// "1 you rarely open".
QString rarelyOpenedNote(int count);

// The folder picture's phases, and what it says in each.
enum class AccessKeyPhase { idle, reading, done };
// "3 taken back", the note pinned over the done picture.
QString takenBackNote(int takenBackCount);
// "App Permissions folder" (", " and the tag when there is one), "Reading app permissions", or
// "3 permissions taken back".
QString accessKeyFolderLabel(AccessKeyPhase phase, int takenBackCount, const std::optional<QString>& idleTag);

} // namespace permissions_page
} // namespace corvane
