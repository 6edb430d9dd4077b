/*
 * Finds the installed XProtect version and its change date on disk, then turns that pair into a
 * security check. Reading and judging are kept apart: judgeXProtect takes the current time as an
 * argument and touches no file. A failed read travels between them as empty fields, not as an
 * error.
 */
#include "tools/health/XProtectFreshness.h"

#include "platform/foundation/SystemLocations.h"
#include "tools/health/SystemPropertyListFile.h"

namespace corvane {

namespace {

constexpr qint64 xprotectMaximumAgeDays = 60;
constexpr qint64 millisecondsPerDay = 86'400'000;

} // namespace

XProtectBundle readXProtectBundle(const SystemLocations& locations)
{
    const QStringView bundleLists[] = {
        u"/Library/Apple/System/Library/CoreServices/XProtect.bundle/Contents/Info.plist",
        u"/System/Library/CoreServices/XProtect.bundle/Contents/Info.plist",
    };
    for (const QStringView path : bundleLists) {
        const std::optional<SystemPropertyListFile> list = readSystemPropertyListFile(locations.path(path));
        if (!list)
            continue;
        const QVariant version = list->root.value(QStringLiteral("CFBundleShortVersionString"));
        // A missing key gives an invalid QVariant, which fails this test as a number would, so the
        // next list gets its turn.
        if (version.typeId() != QMetaType::QString)
            continue;
        // The date may still be none; the pair is returned anyway and then judged unreadable.
        return {version.toString(), list->modified};
    }
    return {};
}

SecurityCheck judgeXProtect(const XProtectBundle& bundle, const QDateTime& now)
{
    if (!bundle.version || !bundle.updated || !bundle.updated->isValid() || !now.isValid())
        return SecurityCheck::unreadable(SecurityCheckKind::xprotect);
    // Whole days, truncated toward zero: a date in the future counts as fresh.
    const qint64 days = bundle.updated->msecsTo(now) / millisecondsPerDay;
    // An age of 60 days and 23 hours truncates to 60 and passes; 61 full days is the first to
    // fail.
    if (days > xprotectMaximumAgeDays)
        return {SecurityCheckKind::xprotect, HealthCheckState::needsFix,
                QStringLiteral("Apple XProtect hasn’t updated in %1 days.").arg(days)};
    return {SecurityCheckKind::xprotect, HealthCheckState::good,
            QStringLiteral("Apple XProtect %1 is up to date.").arg(*bundle.version)};
}

} // namespace corvane
