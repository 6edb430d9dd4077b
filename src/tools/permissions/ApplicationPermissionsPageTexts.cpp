/*
 * Works out the wording, tile order and thresholds of the App Permissions page. The functions keep
 * no state and read no clock: the caller passes in the count, record, locale or current time.
 * Sentences with a counted noun share one helper, so singular and plural are decided in one place.
 */
#include "tools/permissions/ApplicationPermissionsPageTexts.h"

#include <QStringList>

namespace corvane::permissions_page {
namespace {

// "3 permissions", "1 permission".
QString permissionCountText(qint64 count, const QString& noun)
{
    // Zero takes the plural as well: 0 gives "0 apps", 1 gives "1 app".
    return QString::number(count) + QLatin1Char(' ') + noun + (count == 1 ? QString() : QStringLiteral("s"));
}

// 90 days is 7,776,000,000 ms, more than a 32-bit int holds, so the first factor is widened before
// anything is multiplied.
constexpr qint64 rarelyOpenedMilliseconds = qint64(90) * 24 * 60 * 60 * 1000;

} // namespace

bool isSensitive(ApplicationPermissionKind kind)
{
    switch (kind) {
    case ApplicationPermissionKind::accessibility:
    case ApplicationPermissionKind::camera:
    case ApplicationPermissionKind::fullDiskAccess:
    case ApplicationPermissionKind::microphone:
    case ApplicationPermissionKind::screenRecording:
        return true;
    // A new kind counts as not sensitive until it is listed above.
    default:
        return false;
    }
}

const std::array<ApplicationPermissionKind, 11>& tileOrder()
{
    // Written out by hand. A new kind needs a larger size and its own entry here; with too few
    // entries the rest would be zero-filled, which reads as accessibility.
    static const std::array<ApplicationPermissionKind, 11> order{
        ApplicationPermissionKind::screenRecording, ApplicationPermissionKind::accessibility,
        ApplicationPermissionKind::fullDiskAccess,  ApplicationPermissionKind::camera,
        ApplicationPermissionKind::microphone,      ApplicationPermissionKind::automation,
        ApplicationPermissionKind::photos,          ApplicationPermissionKind::desktopFolder,
        ApplicationPermissionKind::documentsFolder, ApplicationPermissionKind::downloadsFolder,
        ApplicationPermissionKind::networkVolumes,
    };
    return order;
}

QString tileStatusWord(ApplicationPermissionKind kind, int recordCount)
{
    // Tested first, so a sensitive kind without records reads "No apps" and not "Sensitive".
    if (recordCount == 0)
        return QStringLiteral("No apps");
    return isSensitive(kind) ? QStringLiteral("Sensitive") : QStringLiteral("Allowed");
}

QString tileAccessibilityLabel(ApplicationPermissionKind kind, int recordCount)
{
    return title(kind) + QStringLiteral(", ") + permissionCountText(recordCount, QStringLiteral("app"));
}

QString takeAwayButtonTitle(int selectedCount)
{
    if (selectedCount < 1)
        return QStringLiteral("Pick apps to take access away");
    return QStringLiteral("Take away ") + permissionCountText(selectedCount, QStringLiteral("permission"));
}

QString revokeAlertTitle(int selectedCount)
{
    return QStringLiteral("Take away ") + permissionCountText(selectedCount, QStringLiteral("permission"))
        + QLatin1Char('?');
}

QString doneSentence(int takenBackCount)
{
    return QStringLiteral("Reset ") + permissionCountText(takenBackCount, QStringLiteral("permission"))
        + QStringLiteral(". The apps can ask again when they need access.");
}

QString emptyListText(const QString& searchText)
{
    return searchText.isEmpty() ? QStringLiteral("No apps have this permission.")
                                : QStringLiteral("No apps match your search.");
}

QString rowSubtitle(const ApplicationPermissionRecord& record, const std::optional<QString>& lastUsedPhrase)
{
    QStringList parts;
    // A missing app wins over a last-used phrase, so the two never appear together. With a limited
    // grant the line becomes "App not found · limited access".
    if (!record.applicationURL)
        parts.append(QStringLiteral("App not found"));
    else if (lastUsedPhrase)
        parts.append(*lastUsedPhrase);
    if (record.grant == ApplicationPermissionGrant::limited)
        parts.append(QStringLiteral("limited access"));
    if (parts.isEmpty())
        return record.clientIdentifier;
    return parts.join(QStringLiteral(" \u00B7 "));
}

QString rowTooltip(const ApplicationPermissionRecord& record)
{
    if (record.canReset())
        return record.clientIdentifier;
    return QStringLiteral(
        "This entry isn\u2019t tied to an app Corvane can reset. Change it in System Settings "
        "\u203A Privacy & Security.");
}

std::optional<QString> sinceText(const ApplicationPermissionRecord& record, const QLocale& locale)
{
    // The optional may hold a date that is itself invalid; both count as no date.
    if (!record.lastModified || !record.lastModified->isValid())
        return std::nullopt;
    // Converted to local time before the day is taken, since the month can differ: 23:30 UTC on 31
    // January is already February one hour further east.
    return QStringLiteral("Since ")
        + locale.toString(record.lastModified->toLocalTime().date(), QStringLiteral("MMM yyyy"));
}

bool isRarelyOpened(const std::optional<QDateTime>& lastOpened, const QDateTime& now)
{
    if (!lastOpened || !lastOpened->isValid())
        return false;
    // An opening later than now gives a negative distance, which is not rarely either.
    return lastOpened->msecsTo(now) > rarelyOpenedMilliseconds;
}

QString rarelyOpenedNote(int count)
{
    return QString::number(count) + QStringLiteral(" you rarely open");
}

QString takenBackNote(int takenBackCount)
{
    return QString::number(takenBackCount) + QStringLiteral(" taken back");
}

QString accessKeyFolderLabel(AccessKeyPhase phase, int takenBackCount, const std::optional<QString>& idleTag)
{
    switch (phase) {
    case AccessKeyPhase::idle:
        return idleTag ? QStringLiteral("App Permissions folder, ") + *idleTag
                       : QStringLiteral("App Permissions folder");
    case AccessKeyPhase::reading:
        return QStringLiteral("Reading app permissions");
    case AccessKeyPhase::done:
        // Leaves the switch for the sentence below, which is the only one that uses
        // takenBackCount.
        break;
    }
    return permissionCountText(takenBackCount, QStringLiteral("permission")) + QStringLiteral(" taken back");
}

} // namespace corvane::permissions_page
