/*
 * Works out the texts of a startup app card from its group, the ticked keys and what is known of
 * the app's use. Nothing is stored, so the same arguments give the same card. Each row is filled
 * field by field and then passed to startupCardFinishRow, which derives the accessibility texts
 * from the finished fields. The unlinked group takes its own path through the symbol, the subtitle
 * and the row titles.
 */
#include "tools/startup/StartupAppCardTexts.h"

#include "platform/foundation/CountPhrase.h"
#include "platform/foundation/PathText.h"

#include <algorithm>

namespace corvane::startup_card {

namespace {

// A user agent leaves the switch for the general text at the end, which also covers a value
// outside the enum.
QString startupCardKindText(BackgroundItemKind kind)
{
    switch (kind) {
    case BackgroundItemKind::userAgent:
        break;
    case BackgroundItemKind::sharedAgent:
        return QStringLiteral("Runs for every user");
    case BackgroundItemKind::systemDaemon:
        return QStringLiteral("System helper");
    }
    return QStringLiteral("Runs in the background");
}

// An empty text means there is nothing to add; rows() then leaves out the separator too.
QString startupCardStatusText(BackgroundItemStatus status)
{
    switch (status) {
    case BackgroundItemStatus::approvalRequired:
        return QStringLiteral("needs your OK");
    case BackgroundItemStatus::disabled: // said as "Turned off", whatever turned it off
    case BackgroundItemStatus::enabled:
    case BackgroundItemStatus::unavailable:
        break;
    }
    return {};
}

// Falls back like startupCardKindText: a user agent gets the general symbol.
QString startupCardKindSymbol(BackgroundItemKind kind)
{
    switch (kind) {
    case BackgroundItemKind::userAgent:
        break;
    case BackgroundItemKind::sharedAgent:
        return QStringLiteral("person.2");
    case BackgroundItemKind::systemDaemon:
        return QStringLiteral("server.rack");
    }
    return QStringLiteral("gearshape");
}

// Must run last on a row, since it reads the title, subtitle, tick and removal reason. A login
// item named "Notes" is read as "Notes, Opens at login".
void startupCardFinishRow(Row& row)
{
    row.accessibilityLabel = row.title + QStringLiteral(", ") + row.subtitle;
    // A row that cannot be removed gives its reason here in place of a tick state.
    if (!row.isRemovable)
        row.accessibilityValue = row.notRemovableReason;
    else
        row.accessibilityValue = row.isTicked ? QStringLiteral("Selected for removal") : QStringLiteral("Not selected");
}

} // namespace

bool isUnlinked(const StartupAppGroup& group)
{
    return group.id == StartupAppGroup::unlinkedGroupId();
}

QString fallbackSymbol(const StartupAppGroup& group)
{
    return isUnlinked(group) ? QStringLiteral("questionmark") : QStringLiteral("app.dashed");
}

QString subtitle(const StartupAppGroup& group, bool isRunning, const std::optional<QString>& lastUsedPhrase)
{
    // Tested first, so isRunning and lastUsedPhrase have no effect on the unlinked group.
    if (isUnlinked(group)) {
        // Turned-off helpers are left out: of three helpers with one turned off, two are counted.
        const qsizetype helpers =
            std::count_if(group.helpers.begin(), group.helpers.end(),
                          [](const BackgroundItemRecord& helper) { return !helper.isTurnedOff(); });
        return countedNoun(helpers, QStringLiteral("helper"), QStringLiteral("helpers"))
            + QStringLiteral(" still set to run");
    }
    if (isRunning)
        return QStringLiteral("Running now");
    if (lastUsedPhrase)
        return *lastUsedPhrase;
    // Unlike the count above, this one includes turned-off helpers: a login item and two helpers
    // make 3, whatever their status.
    const int count = group.itemCount();
    return countedNoun(count, QStringLiteral("item"), QStringLiteral("items"));
}

QList<Row> rows(const StartupAppGroup& group, const QSet<QString>& selectedLoginIDs,
                const QSet<QString>& selectedHelperIDs)
{
    QList<Row> made;
    // The login item's row keeps the defaults for isRemovable and revealPath, so it can always be
    // ticked and has no file to reveal.
    if (group.loginItem) {
        Row row;
        row.key = group.loginItem->id();
        row.isLoginItem = true;
        row.symbol = QStringLiteral("power");
        row.title = group.loginItem->displayName;
        row.subtitle = QStringLiteral("Opens at login");
        row.tooltip = shownPathText(group.loginItem->applicationURL.toLocalFile());
        row.isTicked = selectedLoginIDs.contains(row.key);
        startupCardFinishRow(row);
        made.append(row);
    }
    for (const BackgroundItemRecord& helper : group.helpers) {
        Row row;
        row.key = helper.id();
        row.symbol = startupCardKindSymbol(helper.kind);
        // The label is used where the display name would only repeat the card's own name, or where
        // there is no app to name.
        row.title =
            isUnlinked(group) || helper.displayName == group.name ? shownPathText(helper.label) : helper.displayName;
        row.isRemovable = helper.isRemovable();
        const QString status = startupCardStatusText(helper.status);
        // A helper that is not removable says so in place of its kind; the reason is in the
        // tooltip, as the line has no room for it.
        if (helper.isTurnedOff()) {
            // The status text is not added in this branch, as the line already says that the
            // helper is off.
            row.subtitle = row.isRemovable ? QStringLiteral("Turned off \u00B7 doesn’t start")
                                           : QStringLiteral("Turned off \u00B7 not removable here");
        } else {
            row.subtitle = row.isRemovable ? startupCardKindText(helper.kind) : QStringLiteral("Not removable here");
            if (!status.isEmpty())
                row.subtitle += QStringLiteral(" \u00B7 ") + status;
        }
        row.revealPath = helper.plistURL.toLocalFile();
        row.tooltip = shownPathText(row.revealPath);
        if (!row.isRemovable) {
            // The record's own reason comes first; without one, the reason is worked out from the
            // label. It must be set before the row is finished, which copies it.
            row.notRemovableReason = helper.notRemovableReason.isEmpty()
                ? BackgroundItemRecord::labelRefusal(helper.label)
                : helper.notRemovableReason;
            row.tooltip += QLatin1Char('\n') + row.notRemovableReason;
        }
        // A key still in the set for a helper that is not removable does not show as ticked.
        row.isTicked = row.isRemovable && selectedHelperIDs.contains(row.key);
        startupCardFinishRow(row);
        made.append(row);
    }
    return made;
}

QString unlinkedNote()
{
    return QStringLiteral("no app found for these");
}

} // namespace corvane::startup_card
