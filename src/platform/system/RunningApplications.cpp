/*
 * Finds running application bundles from the paths of processes. For each process the executable's
 * path is tried first and a script argument second, and the Info.plist of the bundle found
 * supplies the names and the activation policy. A set of bundles already listed keeps each to one
 * entry; it lives for a single call, so every call starts afresh.
 */
#include "platform/system/RunningApplications.h"

#include "platform/apps/InfoPlist.h"
#include "platform/system/ProcessTable.h"

#include <QFileInfo>
#include <QSet>
#include <QVariant>

namespace corvane {

namespace {

// Info.plist flags come as booleans, numbers or the strings "YES" and "1".
bool plistFlag(const QVariantMap& values, const QString& key)
{
    // A missing key gives an invalid value, which ends in the default case and reads as false.
    const QVariant value = values.value(key);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::LongLong:
    case QMetaType::Int:
        return value.toLongLong() != 0;
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        return text.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0
            || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1");
    }
    default:
        return false;
    }
}

std::optional<QString> nonEmpty(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// A script run by an interpreter names itself as the first argument that is no option.
QString scriptBundle(const ProcessRecord& process)
{
    // Argument 0 is the interpreter. The first argument that is no option decides, even when it
    // lies in no bundle: "python3 -u /Apps/Foo.app/Contents/MacOS/foo" gives "/Apps/Foo.app".
    for (qsizetype index = 1; index < process.arguments.size(); ++index) {
        const QString& argument = process.arguments.at(index);
        if (argument.startsWith(QLatin1Char('-')))
            continue;
        return applicationBundleOfExecutable(argument);
    }
    return {};
}

} // namespace

QString applicationBundleOfExecutable(const QString& executablePath)
{
    const QString marker = QStringLiteral(".app/Contents/MacOS/");
    // The last marker counts, so an executable of a bundle nested in another application gives the
    // inner bundle.
    const qsizetype at = executablePath.lastIndexOf(marker);
    if (at <= 0 || !executablePath.startsWith(QLatin1Char('/')))
        return {};
    const QString rest = executablePath.mid(at + marker.size());
    // A path that goes deeper, such as one ending in "MacOS/tools/x", leaves "tools/x" and is
    // refused.
    if (rest.isEmpty() || rest.contains(QLatin1Char('/')))
        return {};
    // The 4 keeps ".app": in "/Apps/Foo.app/Contents/MacOS/foo" the marker is at 9, and the first
    // 13 characters are "/Apps/Foo.app".
    const QString bundle = executablePath.left(at + 4);
    // "/.app" has no name; a bundle needs one before its extension.
    if (bundle.endsWith(QLatin1String("/.app")))
        return {};
    return bundle;
}

QList<RunningApplication> listRunningApplications(const QString& procRoot)
{
    QList<RunningApplication> applications;
    QSet<QString> seenBundles;
    for (const qint64 identifier : listProcessIdentifiers(procRoot)) {
        const std::optional<ProcessRecord> process = readProcessRecord(identifier, procRoot);
        if (!process)
            continue;
        QString bundle = applicationBundleOfExecutable(process->executablePath);
        if (bundle.isEmpty())
            bundle = scriptBundle(*process);
        // Identifiers ascend, so the lowest one stands for the bundle. Testing here also spares
        // reading the Info.plist again for its other processes.
        if (bundle.isEmpty() || seenBundles.contains(bundle))
            continue;
        const std::optional<InfoPlist> info = InfoPlist::readFromBundle(bundle);
        if (!info)
            continue;
        // Entered only after the Info.plist was read, so a bundle whose reading failed is tried
        // again with its next process.
        seenBundles.insert(bundle);

        RunningApplication application;
        application.processIdentifier = identifier;
        application.bundlePath = bundle;
        application.bundleIdentifier = nonEmpty(info->bundleIdentifier());
        application.localizedName = nonEmpty(info->displayName());
        if (!application.localizedName)
            application.localizedName = nonEmpty(info->bundleName());
        // The last resort is the folder's name without its final extension: "Foo 2.1.app" gives
        // "Foo 2.1".
        if (!application.localizedName)
            application.localizedName = nonEmpty(QFileInfo(bundle).completeBaseName());
        // When both flags are set, background-only wins.
        if (plistFlag(info->values, QStringLiteral("LSBackgroundOnly")))
            application.activationPolicy = ApplicationActivationPolicy::prohibited;
        else if (plistFlag(info->values, QStringLiteral("LSUIElement")))
            application.activationPolicy = ApplicationActivationPolicy::accessory;
        application.isTerminated = process->hasTerminated();
        applications.append(application);
    }
    return applications;
}

} // namespace corvane
