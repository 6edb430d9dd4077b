#pragma once

#include "platform/apps/RunningApplicationInstance.h"
#include "tools/aiclutter/AITool.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace corvane {

// What tells that an AI tool is open: the bundle identifiers of the running applications and
// the names of the running processes. Each is asked at most once per detection.
struct OpenAIToolReaders {
    // None when the process table cannot be read.
    std::function<std::optional<QSet<QString>>()> runningBundleIdentifiers;
    std::function<QStringList()> processNames;

    // This host's: the running applications' identifiers and the names under /proc.
    static OpenAIToolReaders host();
};

// The process name that also means the tool is open ("ollama", "codex"); none for the others.
std::optional<QString> processName(AITool tool);

// The open tools: those with one of their applications running, else, for the tools that have
// one, with a process of exactly that name. Any thread; it reads the process table.
QSet<AITool> detectOpenAITools(const OpenAIToolReaders& readers);

// The short names ("comm") of the processes under procRoot, in process-identifier order;
// processes without a readable name are left out.
QStringList runningProcessNames(const QString& procRoot = QStringLiteral("/proc"));

// Of the running instances, in their order, those of the tool's own applications, never this
// application itself.
RunningApplicationInstances runningApplicationsOf(AITool tool, const RunningApplicationInstances& running);

} // namespace corvane
