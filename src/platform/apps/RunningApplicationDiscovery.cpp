#include "platform/apps/RunningApplicationDiscovery.h"

#include "platform/apps/InfoPlist.h"
#include "platform/foundation/PathText.h"

#include <QFileInfo>

namespace corvane {

QString applicationBundleOfExecutable(const QString& executablePath)
{
    static const QString marker = QStringLiteral(".app/Contents/MacOS/");
    if (!executablePath.startsWith(QLatin1Char('/')))
        return {};
    const qsizetype at = executablePath.lastIndexOf(marker);
    if (at <= 0)
        return {};
    const QString rest = executablePath.mid(at + marker.size());
    if (rest.isEmpty() || rest.contains(QLatin1Char('/')))
        return {};
    const QString bundle = executablePath.left(at + 4);
    // "/.app" has no name; a bundle needs one before its extension.
    if (bundle.endsWith(QLatin1String("/.app")))
        return {};
    return bundle;
}

ProcessBundle bundleOfProcess(const QString& executablePath, const QStringList& arguments)
{
    if (QString bundle = applicationBundleOfExecutable(executablePath); !bundle.isEmpty())
        return {bundle, {}};
    for (qsizetype index = 1; index < arguments.size(); ++index) {
        const QString& argument = arguments.at(index);
        if (argument.isEmpty() || argument.startsWith(QLatin1Char('-')))
            continue;
        QString bundle = applicationBundleOfExecutable(argument);
        if (bundle.isEmpty())
            return {};
        return {bundle, argument};
    }
    return {};
}

std::optional<RunningApplicationFacts> readRunningApplicationFacts(const QString& bundlePath)
{
    const std::optional<InfoPlist> info = InfoPlist::readFromBundle(bundlePath);
    if (!info)
        return std::nullopt;
    RunningApplicationFacts facts;
    if (const QString identifier = info->bundleIdentifier(); !identifier.isEmpty())
        facts.bundleIdentifier = identifier;
    facts.localizedName = info->displayName();
    if (facts.localizedName.isEmpty())
        facts.localizedName = info->bundleName();
    if (facts.localizedName.isEmpty())
        facts.localizedName = QFileInfo(bundlePath).completeBaseName();
    // A name for the eye: the bundle's may hold a byte that is not UTF-8.
    facts.localizedName = shownPathText(facts.localizedName);
    facts.activationPolicy = activationPolicyOf(*info);
    return facts;
}

} // namespace corvane
