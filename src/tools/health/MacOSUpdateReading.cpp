/*
 * Reads the names of waiting macOS updates from the system's software update property list and
 * judges them as one security check. An absent list of names means the file could not be read,
 * while an empty one means no update was found; the two lead to different states, so they must
 * stay apart.
 */
#include "tools/health/MacOSUpdateReading.h"

#include "platform/foundation/SystemLocations.h"
#include "tools/health/SystemPropertyListFile.h"

#include <QVariantList>

namespace corvane {

std::optional<QStringList> readRecommendedUpdateNames(const SystemLocations& locations)
{
    const std::optional<SystemPropertyListFile> list =
        readSystemPropertyListFile(locations.path(u"/Library/Preferences/com.apple.SoftwareUpdate.plist"));
    if (!list)
        return std::nullopt;
    return recommendedUpdateNames(list->root);
}

QStringList recommendedUpdateNames(const QVariantMap& softwareUpdateList)
{
    const QVariant updates = softwareUpdateList.value(QStringLiteral("RecommendedUpdates"));
    // A missing entry or one of another type gives no names, which judgeMacOSUpdates words as up
    // to date.
    if (updates.typeId() != QMetaType::QVariantList)
        return {};
    QStringList names;
    for (const QVariant& entry : updates.toList()) {
        if (entry.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap update = entry.toMap();
        const QVariant name = update.value(QStringLiteral("Display Name"));
        if (name.typeId() != QMetaType::QString)
            continue;
        const QVariant version = update.value(QStringLiteral("Display Version"));
        // The version is added only when the name lacks it: "macOS Example" with "15.1" becomes
        // "macOS Example 15.1", while a name already containing "15.1" stays as it is.
        if (version.typeId() == QMetaType::QString && !name.toString().contains(version.toString()))
            names.append(name.toString() + QLatin1Char(' ') + version.toString());
        else
            names.append(name.toString());
    }
    return names;
}

QString shortSystemVersionText(const OperatingSystemVersion& version)
{
    QString text = QStringLiteral("%1.%2").arg(version.majorVersion).arg(version.minorVersion);
    // A zero patch is left out: 15.1.0 gives "15.1" and 15.1.2 gives "15.1.2".
    if (version.patchVersion != 0)
        text += QLatin1Char('.') + QString::number(version.patchVersion);
    return text;
}

SecurityCheck judgeMacOSUpdates(const std::optional<QStringList>& updateNames,
                                const OperatingSystemVersion& systemVersion)
{
    if (!updateNames)
        return SecurityCheck::unreadable(SecurityCheckKind::macOSUpdates);
    if (updateNames->isEmpty())
        return {SecurityCheckKind::macOSUpdates, HealthCheckState::good,
                QStringLiteral("macOS %1 is up to date.").arg(shortSystemVersionText(systemVersion))};
    // Three names take the path below this one, giving the first name "and 2 more".
    if (updateNames->size() == 1)
        return {SecurityCheckKind::macOSUpdates, HealthCheckState::needsFix,
                QStringLiteral("%1 is ready to install.").arg(updateNames->first())};
    // The wording stays plural for one more.
    return {SecurityCheckKind::macOSUpdates, HealthCheckState::needsFix,
            QStringLiteral("%1 and %2 more are ready to install.")
                .arg(updateNames->first(), QString::number(updateNames->size() - 1))};
}

} // namespace corvane
