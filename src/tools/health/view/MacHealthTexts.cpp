/*
 * Puts counts, states and dates into the words of the Mac Health page and its checklist picture.
 * The functions are free and keep no state: what they need, the current time included, comes in as
 * arguments. The summary, the pills and the checklist follow one order of importance: what needs
 * the user comes first, then what could not be read, and praise comes last. Enum switches leave
 * their last case to the return after the switch, so an unexpected value still gets a text.
 */
#include "tools/health/view/MacHealthTexts.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/CountPhrase.h"
#include "platform/foundation/RelativeDateTimePhrase.h"
#include "tools/performance/PerformanceSnapshot.h"
#include "ui/RelativeDayPhrase.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// "1 thing" or "3 things".
QString macHealthThings(int count)
{
    return countedNoun(count, QStringLiteral("thing"));
}

} // namespace

QList<MacHealthSentencePiece> macHealthSummaryPieces(bool hasResults, int needCount, MacHealthReadingExtent extent)
{
    using Style = MacHealthSentencePiece::Style;
    // Before the first result the count and the extent mean nothing yet, so neither is looked at.
    if (!hasResults)
        return {{QStringLiteral("Checking your Mac…"), Style::muted}};
    if (needCount <= 0) {
        switch (extent) {
        case MacHealthReadingExtent::everything:
            return {{QStringLiteral("Everything looks "), Style::plain},
                    {QStringLiteral("good"), Style::serif},
                    {QStringLiteral("."), Style::plain}};
        case MacHealthReadingExtent::part:
            return {{QStringLiteral("Nothing needs you. "), Style::plain},
                    {QStringLiteral("Some things couldn’t be checked."), Style::muted}};
        case MacHealthReadingExtent::nothing:
            break;
        }
        return {{QStringLiteral("Corvane couldn’t read your Mac’s settings."), Style::plain}};
    }
    // The verb takes its "s" from the count: "1 thing needs you. " but "3 things need you. ". The
    // trailing space belongs to this piece, because the pieces that follow begin without one.
    QList<MacHealthSentencePiece> pieces{
        {macHealthThings(needCount), Style::attention},
        {QStringLiteral(" need") + (needCount == 1 ? QStringLiteral("s") : QString()) + QStringLiteral(" you. "),
         Style::plain}};
    switch (extent) {
    case MacHealthReadingExtent::everything:
        return pieces
            + QList<MacHealthSentencePiece>{{QStringLiteral("Everything else looks "), Style::muted},
                                            {QStringLiteral("good"), Style::serif},
                                            {QStringLiteral("."), Style::muted}};
    case MacHealthReadingExtent::part:
        return pieces << MacHealthSentencePiece{QStringLiteral("Some things couldn’t be checked."), Style::muted};
    case MacHealthReadingExtent::nothing:
        break;
    }
    return pieces << MacHealthSentencePiece{QStringLiteral("Nothing else could be checked."), Style::muted};
}

MacHealthPill macHealthCountPill(int count, const QString& noun)
{
    // Zero and negative counts both read as good, and the noun is then unused.
    if (count <= 0)
        return {QStringLiteral("All good"), true};
    return {groupedCount(count) + QLatin1Char(' ') + noun, false};
}

namespace {

// What needs the user first, else how many readings failed; "All good" only when every one was read.
MacHealthPill readingPill(int count, const QString& noun, int unreadCount, int readingCount)
{
    // The order of these tests ranks the news. Out of 6 readings, 2 to fix and 1 unread give "2 to
    // fix"; none to fix and 1 unread give "1 unread"; none to fix and all 6 unread give "Couldn’t
    // read".
    if (count > 0 || unreadCount <= 0)
        return macHealthCountPill(count, noun);
    if (unreadCount >= readingCount)
        return {QStringLiteral("Couldn’t read"), false};
    return {groupedCount(unreadCount) + QStringLiteral(" unread"), false};
}

} // namespace

MacHealthPill macHealthSecurityPill(int fixCount, int unreadCount, int checkCount)
{
    return readingPill(fixCount, QStringLiteral("to fix"), unreadCount, checkCount);
}

MacHealthPill macHealthStartupPill(int lookCount, int unreadCount, int findingCount)
{
    return readingPill(lookCount, QStringLiteral("to look at"), unreadCount, findingCount);
}

QString macHealthStartupCountText(int count)
{
    if (count <= 0)
        return {};
    // The verb is part of the counted noun, so it changes along with it: "helper starts", "helpers
    // start".
    return countedNoun(count, QStringLiteral("helper starts"), QStringLiteral("helpers start"))
        + QStringLiteral(" with your Mac");
}

QString macHealthSettledCountText(int signedCount, int unreadCount)
{
    const auto items = [](int count) { return count == 1 ? QStringLiteral(" item") : QStringLiteral(" items"); };
    // With no signature read, the items are counted without calling them signed or unread: 3
    // unread give "3 items". With 5 signed and 2 unread the text is "5 signed items, 2 unread".
    if (signedCount <= 0)
        return groupedCount(unreadCount) + items(unreadCount);
    QString text = groupedCount(signedCount) + QStringLiteral(" signed") + items(signedCount);
    if (unreadCount > 0)
        text += QStringLiteral(", ") + groupedCount(unreadCount) + QStringLiteral(" unread");
    return text;
}

QString macHealthSignerList(const QList<StartupFinding>& settled)
{
    // A default signature supplies the label to leave out, so its wording need not be repeated
    // here.
    const QString unknownLabel = StartupFinding::Signature{}.label();
    QStringList labels;
    QSet<QString> seen;
    // The set finds duplicates while the list keeps the order of first appearance, so a developer
    // with several helpers is named once.
    for (const StartupFinding& finding : settled) {
        const QString label = finding.signature.label();
        if (label == unknownLabel || seen.contains(label))
            continue;
        seen.insert(label);
        labels.append(label);
    }
    // Nothing read is no sign of a known developer.
    if (labels.isEmpty())
        return settled.isEmpty() ? QString() : QStringLiteral("Their signatures couldn’t be read.");
    constexpr int shownSigners = 4;
    if (labels.size() <= shownSigners)
        return labels.join(QStringLiteral(", "));
    // Six different signers give the first four names and " and 2 more".
    return labels.mid(0, shownSigners).join(QStringLiteral(", ")) + QStringLiteral(" and ")
        + groupedCount(labels.size() - shownSigners) + QStringLiteral(" more");
}

MacHealthStartupDetail macHealthStartupDetail(const StartupFinding& finding, const QDateTime& now,
                                              const QString& homePath)
{
    QString lead = finding.signature.label();
    if (finding.addedAt && finding.addedAt->isValid())
        lead += QStringLiteral(" · added ") + relativeDateTimePhrase(*finding.addedAt, now);
    // The lead ends in a separator because the folder is handed over as a text of its own, to be
    // shown after it.
    lead += QStringLiteral(" · ");
    QString folder = QFileInfo(finding.record.plistURL.toLocalFile()).path();
    // Only the home folder itself: "/Users/ann" inside "/Users/anna" is another user's folder.
    const QString home = QDir::cleanPath(homePath);
    // An empty home must be kept out: the prefix would be a bare "/", which matches every absolute
    // path and would turn "/Library/LaunchDaemons" into "~/Library/LaunchDaemons". A home of "/"
    // would shorten the root folder itself to "~".
    if (!homePath.isEmpty() && home != QLatin1String("/")) {
        if (folder == home)
            folder = QStringLiteral("~");
        else if (folder.startsWith(home + QLatin1Char('/')))
            folder = QStringLiteral("~") + folder.mid(home.size());
    }
    return {lead, folder};
}

std::optional<MacHealthSettingsLink> macHealthSettingsLink(SecurityCheckKind kind)
{
    const QString turnOn = QStringLiteral("Turn on");
    const QString update = QStringLiteral("Update");
    const QUrl softwareUpdate(QStringLiteral("x-apple.systempreferences:com.apple.Software-Update-Settings.extension"));
    switch (kind) {
    case SecurityCheckKind::firewall:
        return MacHealthSettingsLink{
            turnOn, QUrl(QStringLiteral("x-apple.systempreferences:com.apple.Network-Settings.extension?Firewall"))};
    case SecurityCheckKind::fileVault:
        return MacHealthSettingsLink{
            turnOn,
            QUrl(QStringLiteral("x-apple.systempreferences:com.apple.settings.PrivacySecurity.extension?FileVault"))};
    case SecurityCheckKind::gatekeeper:
        return MacHealthSettingsLink{
            turnOn,
            QUrl(QStringLiteral("x-apple.systempreferences:com.apple.settings.PrivacySecurity.extension?Security"))};
    // This kind has no link, so the page model gives it neither a button title nor anything to
    // open.
    case SecurityCheckKind::systemIntegrity:
        return std::nullopt;
    // Both kinds lead to the Software Update pane, where the remedy is an update and not a switch
    // to turn on.
    case SecurityCheckKind::xprotect:
    case SecurityCheckKind::macOSUpdates:
        break;
    }
    return MacHealthSettingsLink{update, softwareUpdate};
}

QString macHealthStateBadgeLabel(HealthCheckState state)
{
    switch (state) {
    case HealthCheckState::checking:
        return QStringLiteral("Checking");
    case HealthCheckState::good:
        return QStringLiteral("Good");
    case HealthCheckState::needsFix:
        return QStringLiteral("Needs fixing");
    case HealthCheckState::unknown:
        break;
    }
    return QStringLiteral("Unknown");
}

MacHealthPill macHealthPerformancePill(PerformanceHealth health)
{
    switch (health) {
    case PerformanceHealth::excellent:
        return {QStringLiteral("Excellent"), true};
    case PerformanceHealth::good:
        return {QStringLiteral("Good"), true};
    case PerformanceHealth::limited:
        return {QStringLiteral("Limited"), false};
    case PerformanceHealth::stressed:
        break;
    }
    return {QStringLiteral("Stressed"), false};
}

QString macHealthCPUText(double averageCPUPercent)
{
    // std::round takes halves away from zero.
    const double rounded = std::isfinite(averageCPUPercent) ? std::round(averageCPUPercent) : 0.0;
    return QString::number(qint64(rounded)) + QLatin1Char('%');
}

QString macHealthMemoryPressureWord(MemoryPressureLevel level)
{
    switch (level) {
    case MemoryPressureLevel::normal:
        return QStringLiteral("Normal");
    case MemoryPressureLevel::warning:
        return QStringLiteral("Raised");
    case MemoryPressureLevel::critical:
        break;
    }
    return QStringLiteral("High");
}

QString macHealthTopAppLine(const PerformanceSnapshot& snapshot)
{
    const PerformanceAppObservation* top = nullptr;
    for (const PerformanceAppObservation& app : snapshot.applications) {
        // The strict comparison keeps the first of several apps with equal memory. The pointer
        // refers into the caller's snapshot, so nothing is copied.
        if (!top || app.residentBytes > top->residentBytes)
            top = &app;
    }
    if (!top)
        return {};
    return top->name + QStringLiteral(" uses the most · ")
        + formatByteCount(top->residentBytes, {ByteCountStyle::memory, true});
}

QString macHealthLastTuneUpText(const std::optional<QDateTime>& lastTunedAt, const QDateTime& now,
                                const QTimeZone& zone)
{
    // A date that is present but invalid counts as never run, too.
    if (!lastTunedAt || !lastTunedAt->isValid())
        return QStringLiteral("never run");
    return QStringLiteral("last run ") + relativeDayPhrase(*lastTunedAt, now, zone);
}

QString macHealthTuneUpStatusText(const std::optional<QString>& runningFixTitle)
{
    if (!runningFixTitle)
        return QStringLiteral(
            "Restart stuck parts of macOS and rebuild the “Open With” list, Quick Look previews and more.");
    return QStringLiteral("Running: ") + *runningFixTitle + QStringLiteral("…");
}

QString checklistPhaseKey(ChecklistPhase phase, int needsYou)
{
    switch (phase) {
    case ChecklistPhase::idle:
        return QStringLiteral("idle");
    case ChecklistPhase::checking:
        return QStringLiteral("checking");
    case ChecklistPhase::done:
        break;
    }
    // The count is part of the key, so going from "done-3" to "done-2" changes it although the
    // phase stays the same. The other two phases ignore the count.
    return QStringLiteral("done-") + QString::number(needsYou);
}

// Has no full stop, unlike the summary sentence, because it serves as a label and a note: "1 thing
// needs you", "3 things need you".
QString checklistCountSentence(int needsYou)
{
    return macHealthThings(needsYou) + QStringLiteral(" need") + (needsYou == 1 ? QStringLiteral("s") : QString())
        + QStringLiteral(" you");
}

QString checklistSpokenLabel(ChecklistPhase phase, int needsYou, MacHealthReadingExtent extent)
{
    switch (phase) {
    case ChecklistPhase::idle:
        return QStringLiteral("Mac Health checklist");
    case ChecklistPhase::checking:
        return QStringLiteral("Checking your Mac");
    case ChecklistPhase::done:
        break;
    }
    if (needsYou >= 1)
        return checklistCountSentence(needsYou);
    // Part and nothing share one wording. The page model reports idle when nothing was read and
    // nothing needs the user, so that pair does not arrive here from its phase.
    return extent == MacHealthReadingExtent::everything
        ? QStringLiteral("Everything looks good")
        : QStringLiteral("Nothing needs you; some things couldn’t be checked");
}

QString checklistNoteText(ChecklistPhase phase, int needsYou, MacHealthReadingExtent extent)
{
    // Idle and checking have no note, whatever the count.
    if (phase != ChecklistPhase::done)
        return {};
    if (needsYou >= 1)
        return checklistCountSentence(needsYou);
    return extent == MacHealthReadingExtent::everything ? QStringLiteral("all good")
                                                        : QStringLiteral("nothing needs you");
}

int checklistTickCount(int needsYou, MacHealthReadingExtent extent, int readFine, int readings)
{
    // A picture that shows something needing the user gives up one row, which must stay without a
    // tick.
    const int rows = checklistRowCount - (needsYou >= 1 ? 1 : 0);
    switch (extent) {
    case MacHealthReadingExtent::everything:
        return rows;
    case MacHealthReadingExtent::nothing:
        return 0;
    case MacHealthReadingExtent::part:
        break;
    }
    // Also keeps the division below from a zero divisor.
    if (readFine <= 0 || readings <= 0)
        return 0;
    // The product is taken in 64 bits so that it cannot overflow, and the division rounds down:
    // with 5 rows and 5 of 9 readings fine, 25 / 9 gives 2 ticks.
    const int share = int(qint64(rows) * readFine / readings);
    // At least one tick, since something was read and found fine, and at least one row unticked,
    // since something was not read. std::clamp needs its lower bound not to exceed the upper, so
    // rows must be 2 or more; as one row can be given up above, checklistRowCount must not drop
    // below 3.
    return std::clamp(share, 1, rows - 1);
}

} // namespace corvane
