/*
 * Chooses the title, explanation and tools a finding is shown with, from the cleanup category its
 * rule identifier stands for. Some categories have fixed wording, others keep the finding's own
 * name or explanation. Package downloads and application caches also look at the finding's
 * breakdowns, whose display names are mapped to tools.
 */
#include "tools/developer/screens/DeveloperToolPresentation.h"

#include "cleanup/rules/DeveloperCleanupCategory.h"
#include "platform/foundation/CountPhrase.h"
#include "tools/scanning/ScanFinding.h"

#include <QStringList>

namespace corvane {

// Lists each tool once, in the order the breakdowns first name it. Names that match no tool add
// generic, and no breakdowns give an empty list. Every breakdown's name is tested, so the cost
// grows with the number of places.
QList<DeveloperTool> detectedTools(const ScanFinding& finding)
{
    QList<DeveloperTool> tools;
    for (const DeveloperCleanupBreakdown& breakdown : finding.breakdowns) {
        const DeveloperTool tool = developerToolForBreakdownName(breakdown.displayName);
        if (!tools.contains(tool))
            tools.append(tool);
    }
    return tools;
}

QString projectCountPhrase(qsizetype count)
{
    return countedNoun(count, QStringLiteral("project"), QStringLiteral("projects"));
}

namespace {

DeveloperToolPresentation packagePresentation(const QList<DeveloperTool>& detected)
{
    if (detected.isEmpty())
        return {QStringLiteral("Package downloads"),
                QStringLiteral("Downloaded packages your tools fetch again when needed."),
                {DeveloperTool::npm}};
    // The sentence names three tools at most, while the returned list keeps them all: npm, Yarn,
    // pnpm and Cargo read "npm, Yarn, pnpm: …" with four tools attached.
    QStringList named;
    for (qsizetype index = 0; index < detected.size() && index < 3; ++index)
        named << title(detected[index]);
    // A single tool gives its own title however many places it has, so five npm folders are headed
    // "npm". Taking the first is valid because the empty list returned above.
    return {detected.size() == 1 ? title(detected.first()) : QStringLiteral("Package downloads"),
            named.join(QStringLiteral(", "))
                + QStringLiteral(": downloaded packages fetched again on the next install."),
            detected};
}

} // namespace

DeveloperToolPresentation DeveloperToolPresentation::make(const ScanFinding& finding)
{
    const QString& rule = finding.ruleIdentifier;
    const auto is = [&rule](DeveloperCleanupCategory category) { return rule == ruleIdentifier(category); };
    // For categories without wording of their own here: the finding's name and explanation go
    // through unchanged, and only the tool is chosen.
    const auto own = [&finding](DeveloperTool tool) {
        return DeveloperToolPresentation{finding.name, finding.explanation, {tool}};
    };

    if (is(DeveloperCleanupCategory::xcodeDerivedData))
        return {QStringLiteral("Xcode build data"),
                QStringLiteral("Build leftovers for ") + projectCountPhrase(finding.breakdowns.size())
                    + QStringLiteral(". Xcode makes them again on the next build."),
                {DeveloperTool::xcode}};
    if (is(DeveloperCleanupCategory::xcodeCache))
        return {QStringLiteral("Xcode caches"),
                QStringLiteral("Module, index and simulator caches Xcode regenerates as needed."),
                {DeveloperTool::xcode}};
    if (is(DeveloperCleanupCategory::packageDownloadCache))
        return packagePresentation(detectedTools(finding));
    if (is(DeveloperCleanupCategory::xcodeArchive))
        return {QStringLiteral("Xcode Archives"),
                QStringLiteral("Builds you archived. Keep any you might need to debug or ship."),
                {DeveloperTool::archives}};
    if (is(DeveloperCleanupCategory::simulatorData))
        return {QStringLiteral("Simulator data"),
                QStringLiteral("Old simulator devices, including any test data inside them."),
                {DeveloperTool::simulator}};
    if (is(DeveloperCleanupCategory::deviceBackup))
        return {QStringLiteral("iPhone & iPad backups"),
                QStringLiteral("Local device backups older than 30 days."),
                {DeveloperTool::backups}};
    if (is(DeveloperCleanupCategory::oldLogs) || is(DeveloperCleanupCategory::diagnostics))
        return own(DeveloperTool::logs);
    if (is(DeveloperCleanupCategory::browserCache))
        return {finding.name,
                QStringLiteral("Temporary website files. Passwords, cookies and history stay."),
                {DeveloperTool::browser}};
    // One breakdown recognised as Docker is enough to show the whole finding as Docker, whatever
    // the others are.
    if (is(DeveloperCleanupCategory::applicationCache))
        return own(detectedTools(finding).contains(DeveloperTool::docker) ? DeveloperTool::docker
                                                                          : DeveloperTool::appCache);
    if (is(DeveloperCleanupCategory::trash))
        return {QStringLiteral("Trash"), finding.explanation, {DeveloperTool::trash}};
    if (is(DeveloperCleanupCategory::knownTemporaryResource))
        return own(DeveloperTool::system);
    // Also reached by a rule identifier that matches none of the categories above, so every
    // finding gets a presentation.
    return own(DeveloperTool::generic);
}

} // namespace corvane
