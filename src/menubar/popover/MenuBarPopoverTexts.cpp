/*
 * Turns system readings, storage figures and health results into short display texts. Absent input
 * is answered first, by a fallback phrase, a neutral value or std::nullopt, before an optional is
 * dereferenced. Where thresholds or flags choose the wording, the tests run in order and the first
 * match returns. The disk tag builds on the free fraction, and the written and spoken fact lines
 * share one list, so both name the same facts in the same order.
 */
#include "menubar/popover/MenuBarPopoverTexts.h"

#include "platform/ipc/BackgroundItemKind.h"
#include "tools/health/SecurityCheckKind.h"

#include <QStringList>

#include <cmath>

namespace corvane {

QString shortUptimeText(qint64 secondsSinceStart)
{
    // A negative uptime counts as zero and so reads "1 min".
    const qint64 seconds = std::max<qint64>(secondsSinceStart, 0);
    const qint64 hours = seconds / 3600;
    if (hours < 1)
        return QStringLiteral("%1 min").arg(std::max<qint64>(seconds / 60, 1));
    if (hours < 48)
        return QStringLiteral("%1 h").arg(hours);
    // Division drops the remainder, so 71 hours still read "2 d"; the first value shown in days is
    // "2 d", at 48 hours.
    return QStringLiteral("%1 d").arg(hours / 24);
}

// The order of the tests sets the precedence. A missing score wins over any verdict, then one open
// need outweighs even a score of 95. An unreadable check replaces only "Good": a score of 70 stays
// "Okay" although nothing was read. The verdict's other fields count only while hasResults is set.
MenuBarHealthLabel menuBarHealthLabel(std::optional<int> score, const MacHealthVerdict& verdict)
{
    const MenuBarHealthLabel needsCare{QStringLiteral("Needs care"), MenuBarHealthLabel::Tone::needsCare};
    if (!score)
        return {QStringLiteral("Not read yet"), MenuBarHealthLabel::Tone::unread};
    if (verdict.hasResults && verdict.needCount >= 1)
        return needsCare;
    if (*score < 60)
        return needsCare;
    if (*score < 80)
        return {QStringLiteral("Okay"), MenuBarHealthLabel::Tone::okay};
    if (verdict.hasResults && verdict.extent == MacHealthReadingExtent::nothing)
        return {QStringLiteral("Couldn\u2019t read"), MenuBarHealthLabel::Tone::unread};
    return {QStringLiteral("Good"), MenuBarHealthLabel::Tone::good};
}

// A missing or zero total gives 1, so unknown space is never taken for low space, and the division
// can't be by zero. Both figures become doubles first, since an integer division would lose the
// fraction.
double popoverFreeFraction(const std::optional<StorageCapacitySnapshot>& snapshot)
{
    if (!snapshot || snapshot->totalBytes < 1)
        return 1;
    return double(snapshot->availableBytes) / double(snapshot->totalBytes);
}

// Checks come before findings: the text names the first check if there is one, otherwise the first
// finding. Past the count test, an empty check list means that there is at least one finding, so
// first() has an element in either branch.
std::optional<MacHealthLine> macHealthLine(const QList<SecurityCheck>& checksNeedingFix,
                                           const QList<StartupFinding>& findingsNeedingLook)
{
    const qsizetype count = checksNeedingFix.size() + findingsNeedingLook.size();
    if (count < 1)
        return std::nullopt;
    MacHealthLine line;
    if (!checksNeedingFix.isEmpty()) {
        const SecurityCheck& first = checksNeedingFix.first();
        line.text = title(first.kind) + QStringLiteral(": ") + first.detail;
    } else {
        // A system service starts with the computer, before anyone logs in.
        const BackgroundItemRecord& record = findingsNeedingLook.first().record;
        line.text = record.displayName
            + (record.kind == BackgroundItemKind::systemDaemon
                   ? QStringLiteral(" starts with the system and needs a look")
                   : QStringLiteral(" starts at login and needs a look"));
    }
    // The count spans both lists: two checks and one finding give "+2 more".
    if (count - 1 >= 1)
        line.more = QStringLiteral("+%1 more").arg(count - 1);
    return line;
}

// Each bound belongs to the busier side: 25 is already "Working" and 60 already "Busy". The name
// is that of the first entry in topProcesses; its order is taken as given and not checked here.
QString popoverCpuCaption(const std::optional<SystemStatsReading>& reading)
{
    if (!reading)
        return QStringLiteral("Measuring…");
    if (reading->cpuPercent < 25)
        return QStringLiteral("Quiet");
    if (reading->cpuPercent < 60)
        return QStringLiteral("Working");
    if (reading->topProcesses.isEmpty())
        return QStringLiteral("Busy");
    return QStringLiteral("Busy · ") + reading->topProcesses.first().name + QStringLiteral(" is working hard");
}

std::optional<MenuBarTagText> thermalTag(const std::optional<SystemStatsReading>& reading)
{
    if (!reading)
        return std::nullopt;
    switch (reading->thermalState) {
    case ThermalState::nominal:
        return MenuBarTagText{QStringLiteral("Cool"), MenuBarTagStyle::neutral};
    case ThermalState::fair:
        return MenuBarTagText{QStringLiteral("Warm"), MenuBarTagStyle::warning};
    case ThermalState::serious:
        return MenuBarTagText{QStringLiteral("Hot"), MenuBarTagStyle::warning};
    case ThermalState::critical:
        return MenuBarTagText{QStringLiteral("Very hot"), MenuBarTagStyle::alert};
    }
    // Reached only by a value outside the enumerators, as each case returns; the same holds for
    // the memory pressure below.
    return std::nullopt;
}

std::optional<MenuBarTagText> pressureTag(const std::optional<SystemStatsReading>& reading)
{
    if (!reading)
        return std::nullopt;
    switch (reading->memoryPressure) {
    case MemoryPressureLevel::normal:
        return MenuBarTagText{QStringLiteral("Normal"), MenuBarTagStyle::good};
    case MemoryPressureLevel::warning:
        return MenuBarTagText{QStringLiteral("Tight"), MenuBarTagStyle::warning};
    case MemoryPressureLevel::critical:
        return MenuBarTagText{QStringLiteral("Strained"), MenuBarTagStyle::alert};
    }
    return std::nullopt;
}

std::optional<MenuBarTagText> diskTag(const std::optional<StorageCapacitySnapshot>& snapshot)
{
    // This test can't be left to popoverFreeFraction, whose 1 for a missing snapshot would show as
    // "100% left".
    if (!snapshot)
        return std::nullopt;
    const double fraction = popoverFreeFraction(snapshot);
    // std::round takes halves away from zero.
    const auto percent = qint64(std::round(fraction * 100));
    // The style follows the unrounded fraction: 0.146 reads "15% left" in lowSpace, while exactly
    // 0.15 reads the same in neutral.
    return MenuBarTagText{QStringLiteral("%1% left").arg(percent),
                          fraction < 0.15 ? MenuBarTagStyle::lowSpace : MenuBarTagStyle::neutral};
}

std::optional<MenuBarTagText> batteryTag(const std::optional<SystemStatsReading>& reading)
{
    // Evaluation stops at the first absent level, so the nested optionals are reached only once
    // their owner is known to exist.
    if (!reading || !reading->battery || !reading->battery->healthPercent)
        return std::nullopt;
    return MenuBarTagText{QStringLiteral("Health %1%").arg(*reading->battery->healthPercent), MenuBarTagStyle::neutral};
}

std::optional<MenuBarTagText> gpuTag(const MachineFacts& machine)
{
    if (!machine.gpuCores)
        return std::nullopt;
    return MenuBarTagText{QStringLiteral("%1 cores").arg(*machine.gpuCores), MenuBarTagStyle::neutral};
}

std::optional<ProcessUsage> memoryLeader(const std::optional<SystemStatsReading>& reading)
{
    if (!reading || reading->topProcesses.isEmpty())
        return std::nullopt;
    const ProcessUsage* leader = &reading->topProcesses.first();
    for (const ProcessUsage& process : reading->topProcesses) {
        // Strictly greater, so an equal later process doesn't displace the earlier one. The
        // pointer refers into the reading's own list, and the return copies the entry out.
        if (process.memoryBytes > leader->memoryBytes)
            leader = &process;
    }
    return *leader;
}

QString cameraAndMicrophoneText(bool cameraInUse, bool microphoneInUse)
{
    // Both flags are tested together first; otherwise the camera's own text would hide the
    // microphone.
    if (cameraInUse && microphoneInUse)
        return QStringLiteral("Camera & mic in use");
    if (cameraInUse)
        return QStringLiteral("Camera in use");
    if (microphoneInUse)
        return QStringLiteral("Microphone in use");
    return QStringLiteral("Camera & mic not in use");
}

// The single source of the facts and their order for both lines below. An empty fact isn't
// dropped, so its separator would still appear when the list is joined.
static QStringList popoverFactTexts(const MachineFacts& machine, qint64 secondsSinceStart)
{
    return {machine.chip, machine.memory, machine.system, QStringLiteral("up ") + shortUptimeText(secondsSinceStart)};
}

QString machineFactsLine(const MachineFacts& machine, qint64 secondsSinceStart)
{
    return popoverFactTexts(machine, secondsSinceStart).join(QStringLiteral(" · "));
}

QString healthHeadlineSpoken(const QString& label, const MachineFacts& machine, qint64 secondsSinceStart)
{
    // Joined by commas instead of the dots of the written line, and with the label put in front.
    return QStringLiteral("Mac Health: ") + label + QStringLiteral(". Your Mac, ")
        + popoverFactTexts(machine, secondsSinceStart).join(QStringLiteral(", "));
}

} // namespace corvane
