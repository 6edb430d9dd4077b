/*
 * Gathers notices about things tied to an application that stay behind when its files go to the
 * Trash. collect asks four sources in turn: the package tool's receipts, the helper labels the
 * application declares, the launchd property lists in the configured folders, and the extensions
 * inside the bundle. It then drops repeats and sorts the rest. Each source reads its input
 * defensively and treats what it cannot read as nothing found, so one failing source does not cost
 * the results of the others. Nothing is kept between calls.
 */
#include "tools/applications/ApplicationUninstallAdvisoryCollector.h"

#include "cleanup/StandardizedPath.h"
#include "platform/apps/ApplicationBundle.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/fs/PathComponentPrefix.h"
#include "platform/fs/RegularFileReading.h"
#include "platform/process/ProcessExecution.h"
#include "platform/process/RunProcess.h"
#include "tools/applications/FolderChildren.h"
#include "tools/applications/InstalledApplicationDescriptor.h"

#include <QFileInfo>

#include <algorithm>

namespace corvane {

namespace {

// 1,048,576 bytes, the read limit for one launchd property list.
constexpr std::size_t launchdPlistLimit = 1024 * 1024;

// All four sources build their results here, so each advisory gets vendorFlowRequired as its
// removal support; only the administrator flag varies.
ApplicationUninstallAdvisory advisory(ApplicationUninstallAdvisoryKind kind, const QString& identifier,
                                      const QString& title, const QString& detail, bool requiresAdministrator)
{
    return {kind, identifier, title, detail, ApplicationRemovalSupport::vendorFlowRequired, requiresAdministrator};
}

// All or nothing: a list holding one element that is not text, such as ["a", 3], gives none, while
// an empty list gives an empty list. Callers must therefore check for emptiness before taking the
// first element.
std::optional<QStringList> stringList(const QVariant& value)
{
    if (value.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QStringList strings;
    for (const QVariant& element : value.toList()) {
        if (element.typeId() != QMetaType::QString)
            return std::nullopt;
        strings.append(element.toString());
    }
    return strings;
}

} // namespace

QStringList ApplicationUninstallAdvisoryCollector::defaultLaunchdRoots(const QString& homePath,
                                                                       const SystemLocations& system)
{
    // The user's own folder comes first, which decides the winner when the same label turns up in
    // several folders.
    return {homePath + QStringLiteral("/Library/LaunchAgents"), system.launchAgents(), system.launchDaemons()};
}

ApplicationUninstallAdvisoryCollector ApplicationUninstallAdvisoryCollector::make(const QString& homePath,
                                                                                  const SystemLocations& system)
{
    return {defaultLaunchdRoots(homePath, system), homePath, system.path(u"/usr/sbin/pkgutil")};
}

QList<ApplicationUninstallAdvisory>
ApplicationUninstallAdvisoryCollector::collect(const InstalledApplicationDescriptor& application,
                                               const std::stop_token& stop) const
{
    // Only the package tool takes the stop token, since it is the one source that waits for
    // another process. A stop there yields no receipts, and the remaining sources still run.
    QList<ApplicationUninstallAdvisory> gathered = packageReceiptAdvisories(application, stop);
    gathered.append(privilegedHelperAdvisories(application.declaredPrivilegedExecutableLabels));
    gathered.append(launchdJobAdvisories(application));
    gathered.append(systemExtensionAdvisories(application));

    QSet<QString> seen;
    QList<ApplicationUninstallAdvisory> unique;
    for (ApplicationUninstallAdvisory& found : gathered) {
        if (seen.contains(found.id()))
            continue;
        // The id is recorded before the advisory is moved from, because it is computed from the
        // advisory's own fields.
        seen.insert(found.id());
        unique.append(std::move(found));
    }
    // Helper labels come out of a QSet, whose iteration order is not fixed, so without the sort
    // the same application could list its advisories differently from run to run.
    std::stable_sort(unique.begin(), unique.end(), &precedesInAdvisoryOrder);
    return unique;
}

bool ApplicationUninstallAdvisoryCollector::precedesInAdvisoryOrder(const ApplicationUninstallAdvisory& first,
                                                                    const ApplicationUninstallAdvisory& second)
{
    // Kinds compare by their stored text, not by their place in the enum: launchdJob sorts before
    // packageReceipt although it is declared after it.
    const QString firstKind = toString(first.kind);
    const QString secondKind = toString(second.kind);
    if (firstKind != secondKind)
        return firstKind < secondKind;
    // QString compares by character code, so uppercase letters sort before lowercase ones. Ties
    // are left to this comparison only within one kind.
    return first.identifier < second.identifier;
}

QList<ApplicationUninstallAdvisory>
ApplicationUninstallAdvisoryCollector::packageReceiptAdvisories(const InstalledApplicationDescriptor& application,
                                                                const std::stop_token& stop) const
{
    QByteArray output;
    try {
        ProcessExecution execution;
        // The tool is asked which packages claim the bundle's path and answers with a property
        // list. Time limit, output limit and stop token all end the run by an exception, which is
        // caught below.
        const ProcessOutput result =
            execution.run(packageTool, {QStringLiteral("--file-info-plist"), application.bundleURL},
                          packageToolTimeLimitSeconds, runProcessMaximumOutputBytes, stop);
        // A failing exit status counts as no receipts, and its output is not parsed.
        if (result.terminationStatus != 0)
            return {};
        output = result.standardOutput;
    } catch (...) {
        // Not started, timed out, too much output or stopped: no receipts to report.
        return {};
    }
    const std::optional<QVariant> parsed = parsePropertyList(output);
    if (!parsed || parsed->typeId() != QMetaType::QVariantMap)
        return {};
    const QVariant pathInfo = parsed->toMap().value(QStringLiteral("path-info"));
    if (pathInfo.typeId() != QMetaType::QVariantList)
        return {};
    QStringList identifiers;
    for (const QVariant& entry : pathInfo.toList()) {
        // An entry that is not a dictionary discards the whole answer, whereas a dictionary
        // without a text "pkgid" is merely passed over.
        if (entry.typeId() != QMetaType::QVariantMap)
            return {};
        const QVariant identifier = entry.toMap().value(QStringLiteral("pkgid"));
        // The same package may appear in several entries; the first mention fixes its place, so A,
        // B, A gives A, B.
        if (identifier.typeId() == QMetaType::QString && !identifiers.contains(identifier.toString()))
            identifiers.append(identifier.toString());
    }
    QList<ApplicationUninstallAdvisory> advisories;
    for (const QString& identifier : identifiers) {
        advisories.append(advisory(ApplicationUninstallAdvisoryKind::packageReceipt, identifier,
                                   QStringLiteral("Package-managed installation"),
                                   QStringLiteral("Receipt ") + identifier
                                       + QStringLiteral(" claims this app. Package payloads may extend beyond the app "
                                                        "bundle and require a receipt-aware uninstall workflow."),
                                   true));
    }
    return advisories;
}

QList<ApplicationUninstallAdvisory>
ApplicationUninstallAdvisoryCollector::privilegedHelperAdvisories(const QSet<QString>& labels)
{
    QList<ApplicationUninstallAdvisory> advisories;
    // The labels come in no fixed order here; collect sorts them later.
    for (const QString& label : labels) {
        advisories.append(advisory(ApplicationUninstallAdvisoryKind::privilegedHelper, label,
                                   QStringLiteral("Declared privileged helper"),
                                   QStringLiteral("The app declares ") + label
                                       + QStringLiteral(". Corvane will keep it until a typed administrator operation "
                                                        "can revalidate and remove it safely."),
                                   true));
    }
    return advisories;
}

bool ApplicationUninstallAdvisoryCollector::launchdJobMatches(const QVariantMap& job,
                                                              const InstalledApplicationDescriptor& application)
{
    // An association is enough by itself, but its absence proves nothing: a job whose list names
    // other bundles still goes on to the program test below.
    if (const std::optional<QStringList> associated =
            stringList(job.value(QStringLiteral("AssociatedBundleIdentifiers")))) {
        QSet<QString> identifiers = application.relatedBundleIdentifiers;
        // The application's own identifier is added to the related ones, so a job tied to either
        // counts.
        identifiers.insert(application.bundleIdentifier);
        for (const QString& identifier : *associated) {
            if (identifiers.contains(identifier))
                return true;
        }
    }
    QString program;
    const QVariant programValue = job.value(QStringLiteral("Program"));
    const std::optional<QStringList> arguments = stringList(job.value(QStringLiteral("ProgramArguments")));
    const QVariant bundleProgram = job.value(QStringLiteral("BundleProgram"));
    // "Program" goes before the first of "ProgramArguments", as in launchd, and "BundleProgram"
    // comes last. An argument list that is empty or holds something other than text is skipped in
    // favour of "BundleProgram"; with none of the three usable, the job does not match.
    if (programValue.typeId() == QMetaType::QString)
        program = programValue.toString();
    else if (arguments && !arguments->isEmpty())
        program = arguments->first();
    else if (bundleProgram.typeId() == QMetaType::QString)
        program = bundleProgram.toString();
    else
        return false;
    const QString bundle = standardizedPath(application.bundleURL);
    // A program without a leading slash is taken as lying in the bundle: for
    // /Applications/Foo.app, "Contents/MacOS/helper" becomes
    // /Applications/Foo.app/Contents/MacOS/helper.
    const QString programPath =
        standardizedPath(program.startsWith(QLatin1Char('/')) ? program : bundle + QLatin1Char('/') + program);
    // Whole components are compared, not text, so /Applications/Foo.app2/run does not count as
    // inside /Applications/Foo.app although the string begins alike.
    return pathComponentsHavePrefix(pathComponents(bundle), pathComponents(programPath));
}

QList<ApplicationUninstallAdvisory>
ApplicationUninstallAdvisoryCollector::launchdJobAdvisories(const InstalledApplicationDescriptor& application) const
{
    QList<ApplicationUninstallAdvisory> advisories;
    for (const QString& root : launchdRoots) {
        QList<FolderChild> children;
        // A folder that is missing or cannot be listed is skipped, and the next one is still
        // searched.
        if (listFolderChildren(root, HiddenEntries::skip, &children) != 0)
            continue;
        for (const FolderChild& child : children) {
            // The suffix must match exactly, so "job.PLIST" is passed over, and so is an entry
            // whose listing failed or that is not a regular file.
            if (QFileInfo(child.name).suffix() != QLatin1StringView("plist") || child.errorCode != 0
                || child.kind != ItemKind::regularFile)
                continue;
            std::string bytes;
            const QString path = root + QLatin1Char('/') + child.name;
            if (readRegularFileStart(pathBytes(path).constData(), launchdPlistLimit, &bytes) != 0)
                continue;
            const std::optional<QVariant> parsed =
                parsePropertyList(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
            // A file that does not parse, or whose top level is not a dictionary, skips only this
            // job.
            if (!parsed || parsed->typeId() != QMetaType::QVariantMap)
                continue;
            const QVariantMap job = parsed->toMap();
            if (!launchdJobMatches(job, application))
                continue;
            const QVariant labelValue = job.value(QStringLiteral("Label"));
            // A job without a text label is named after its file. completeBaseName drops only the
            // last suffix, so com.example.agent.plist gives com.example.agent, where baseName
            // would give just "com".
            const QString label = labelValue.typeId() == QMetaType::QString ? labelValue.toString()
                                                                            : QFileInfo(child.name).completeBaseName();
            // The last argument is the administrator flag: with the home folder /Users/me it is
            // false for /Users/me/Library/LaunchAgents and true for /Library/LaunchDaemons.
            advisories.append(advisory(
                ApplicationUninstallAdvisoryKind::launchdJob, label, QStringLiteral("Background service detected"),
                label
                    + QStringLiteral(" is explicitly connected to the application. It is reported but not removed "
                                     "until Corvane can unload and vault it through a typed operation."),
                !root.startsWith(homePath)));
        }
    }
    return advisories;
}

QList<ApplicationUninstallAdvisory>
ApplicationUninstallAdvisoryCollector::systemExtensionAdvisories(const InstalledApplicationDescriptor& application)
{
    const QString folder =
        standardizedPath(application.bundleURL) + QStringLiteral("/Contents/Library/SystemExtensions");
    QList<FolderChild> children;
    // A bundle without this folder ends here too, so a failed listing simply means no extensions.
    if (listFolderChildren(folder, HiddenEntries::skip, &children) != 0)
        return {};
    QList<ApplicationUninstallAdvisory> advisories;
    for (const FolderChild& child : children) {
        if (QFileInfo(child.name).suffix() != QLatin1StringView("systemextension") || !child.isPlainDirectory())
            continue;
        const std::optional<ApplicationBundle> bundle = ApplicationBundle::open(folder + QLatin1Char('/') + child.name);
        // The identifier is half of the advisory's id. Without one, several extensions would share
        // the id "systemExtension:" and collapse into one advisory, so such a bundle is left out.
        if (!bundle || bundle->info.bundleIdentifier().isEmpty())
            continue;
        const QString identifier = bundle->info.bundleIdentifier();
        advisories.append(advisory(
            ApplicationUninstallAdvisoryKind::systemExtension, identifier, QStringLiteral("System extension detected"),
            QStringLiteral("macOS or the vendor may need to deactivate ") + identifier
                + QStringLiteral(". Removing its files directly would not safely unregister it."),
            true));
    }
    return advisories;
}

} // namespace corvane
