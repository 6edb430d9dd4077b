#pragma once

#include "tools/maintenance/MaintenanceHelperStatus.h"
#include "tools/startup/LoginItemsViewState.h"

#include <QString>

#include <optional>

namespace corvane {

// What the Startup Items page says, worked out from plain values: the failure, the header, the
// bottom bar, the confirmation and the result. Counts are plain decimals; a noun takes an "s"
// unless the count is exactly 1. Both view models' states have the login items' cases.
namespace startup_page {

// The failed page's message, only while both lists are empty: the login items' failure when
// they failed (whatever the other did), the background items' when they failed beside idle
// login items, none for any other pair.
std::optional<QString> failureMessage(const LoginItemsViewState& login, const LoginItemsViewState& background,
                                      bool bothListsEmpty);
// The results' error line: the background items' failure first, else the login items'; each
// said as what failed: "… couldn’t be read: " and its sentence for a read, "… weren’t removed: ",
// its sentence and that what is still listed is as it was for a removal, "Corvane’s helper
// couldn’t be turned on: " for the helper. Empty when neither failed.
QString readErrorLine(const LoginItemsViewState& login, const LoginItemsViewState& background);

// The counted part of the headline, "1 thing starts " or "3 things start "; the accent
// "with your Mac" follows it.
QString headlineLead(int total);
QString headlineAccent();
// "2 apps open when you log in · 1 helper runs in the background · 1 turned off · grouped by
// the app they belong to", a part only for a count of at least 1.
QString summary(int loginCount, int helperCount, int turnedOffCount = 0);

// What the bar says while ticked helpers need the maintenance helper, by its status; empty for
// `enabled`.
QString helperStatusText(MaintenanceHelperStatus status);
// The button beside it: "Allow helper" asks first, "Approve in Settings" opens the approval,
// "Remove" does nothing.
enum class HelperAction { none, allow, approve };
struct HelperButton {
    QString title; // empty for no button (`enabled`)
    HelperAction action = HelperAction::none;
    bool operator==(const HelperButton&) const = default;
};
HelperButton helperButton(MaintenanceHelperStatus status);
// The bar's first line without a helper action pending.
QString removalNote();
// "2 selected".
QString selectedText(int selectedCount);
// "Remove 2 from startup", or "Remove" with nothing ticked.
QString removeButtonTitle(int selectedCount);

// "Remove 3 items from startup?".
QString removalTitle(int selectedCount);
// What stops and what is put aside, then "No apps are deleted.".
QString removalMessage(int loginSelected, int helperSelected);
// "Removed 5 items from startup. No apps were deleted.".
QString resultText(int removedCount);

} // namespace startup_page

} // namespace corvane
