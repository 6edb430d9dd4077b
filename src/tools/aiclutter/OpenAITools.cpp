/*
 * Works out which AI tools are open and picks a tool's own instances out of the running
 * applications. Detection takes its two sources as functions, so it can run against the host or
 * against substitutes, and an empty function counts as a source with nothing to report. A running
 * application settles the matter first; the process name is a fallback for the tools that have
 * one.
 */
#include "tools/aiclutter/OpenAITools.h"

#include "platform/apps/RunningBundleIdentifiers.h"
#include "platform/foundation/AppPaths.h"
#include "platform/system/ProcessTable.h"

#include <algorithm>

namespace corvane {

OpenAIToolReaders OpenAIToolReaders::host()
{
    return {&readRunningBundleIdentifiers, [] { return runningProcessNames(); }};
}

std::optional<QString> processName(AITool tool)
{
    switch (tool) {
    case AITool::ollama:
        return QStringLiteral("ollama");
    case AITool::codex:
        return QStringLiteral("codex");
    default:
        return std::nullopt;
    }
}

QSet<AITool> detectOpenAITools(const OpenAIToolReaders& readers)
{
    // An unreadable table means no application is known to run, not that every tool is open.
    const QSet<QString> running = readers.runningBundleIdentifiers
        ? readers.runningBundleIdentifiers().value_or(QSet<QString>())
        : QSet<QString>();
    // Stays unset until a tool with a process name turns up without a running application. If the
    // applications of both ollama and codex run, the names are not read at all.
    std::optional<QStringList> processes;

    QSet<AITool> open;
    for (const AITool tool : allAITools) {
        const QStringList identifiers = bundleIdentifiers(tool);
        const bool appRuns = std::any_of(identifiers.cbegin(), identifiers.cend(),
                                         [&](const QString& identifier) { return running.contains(identifier); });
        if (appRuns) {
            open.insert(tool);
            continue;
        }
        const std::optional<QString> name = processName(tool);
        if (!name || !readers.processNames)
            continue;
        if (!processes)
            processes = readers.processNames();
        // Compares whole names and case: "ollama" matches, "ollama-helper" does not.
        if (processes->contains(*name))
            open.insert(tool);
    }
    return open;
}

QStringList runningProcessNames(const QString& procRoot)
{
    QStringList names;
    for (const qint64 identifier : listProcessIdentifiers(procRoot)) {
        // A process can end between the listing and this read, so an absent record only drops that
        // entry.
        const std::optional<ProcessRecord> record = readProcessRecord(identifier, procRoot);
        if (record && !record->name.isEmpty())
            names.append(record->name);
    }
    return names;
}

RunningApplicationInstances runningApplicationsOf(AITool tool, const RunningApplicationInstances& running)
{
    const QStringList identifiers = bundleIdentifiers(tool);
    const QString own = AppPaths::bundleIdentifier();
    RunningApplicationInstances found;
    for (const RunningApplicationInstancePtr& instance : running) {
        // A null instance gives no identifier and is passed over like one that has none to report.
        const std::optional<QString> identifier = instance ? instance->bundleIdentifier() : std::nullopt;
        if (identifier && *identifier != own && identifiers.contains(*identifier))
            found.append(instance);
    }
    return found;
}

} // namespace corvane
