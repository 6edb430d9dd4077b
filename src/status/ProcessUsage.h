#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace corvane {

// One app group of a statistics reading: the processes of one app bundle, or of one program
// outside any bundle, with their processor and memory use together.
struct ProcessUsage {
    QString id; // the bundle's path, the program's path, or "process:" and the kernel's name
    QString name; // the app's name without ".app", or the program's name
    std::optional<QString> detail; // the busiest process told apart from the app, lower case
    double cpuPercent = 0; // the processes' loads summed, each in percent of one core
    qint64 memoryBytes = 0; // resident memory summed
    std::optional<qint64> quittablePID; // the app's own process, when it may be asked to quit

    bool operator==(const ProcessUsage&) const = default;
};

// The three lists of one reading.
struct ProcessUsageLists {
    QList<ProcessUsage> topProcesses; // at most 3, busiest first
    QList<ProcessUsage> heaviestApps; // at most 3, most memory first
    QList<ProcessUsage> processes; // every group, busiest first

    bool operator==(const ProcessUsageLists&) const = default;
};

// What the busiest process adds to the group's name: its name with every occurrence of the
// group's name taken out, trimmed of white space and punctuation, in lower case ("Mail Web
// Content" in "Mail" gives "web content"). None when nothing is left or the names are equal.
std::optional<QString> processUsageDetail(const QString& busiestName, const QString& groupName);

} // namespace corvane
