/*
 * Builds the wording and flags of the start page from the model as it stands, without changing it.
 * of() walks the groups in order, adding a row for each group and, in a separate list, a row for
 * each of its fixes, then fills in the memory figures, the run summary and the tag for the last
 * tune-up. What is ticked or can run is asked of the model, so the texts agree with what run()
 * would start by default. The result is a snapshot and has to be built again when the model
 * changes.
 */
#include "tools/tuneup/TuneUpStartTexts.h"

#include "ui/RelativeDayPhrase.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

QString tuneUpGroupTitle(TuneUpGroup group)
{
    switch (group) {
    case TuneUpGroup::glitches:
        return QStringLiteral("Fix glitches");
    case TuneUpGroup::opening:
        return QStringLiteral("Opening things");
    case TuneUpGroup::password:
        return QStringLiteral("Needs your password");
    case TuneUpGroup::memory:
        return QStringLiteral("When memory is tight");
    }
    // Reached only for a value outside the four groups.
    return {};
}

// The memory fix is not needed while the pressure is normal, whatever the helper's state.
bool tuneUpFixIsNotNeeded(TuneUpFix fix, const TuneUpMemoryReading& memory)
{
    return fix == TuneUpFix::memory && memory.level == MemoryPressureLevel::normal;
}

// Picks the note by the first rule that applies, and needs row.fix and row.canRun to be set
// already. The memory fix shows all three stages: "not offered" at normal pressure, "password"
// under pressure while it cannot run, and "lasts a moment" once it can.
void setTuneUpFixNote(TuneUpStartFixRow& row, bool notNeeded)
{
    const auto set = [&row](QString note, TuneUpNoteStyle style) {
        row.note = std::move(note);
        row.noteStyle = style;
    };
    if (notNeeded)
        return set(QStringLiteral("not offered"), TuneUpNoteStyle::greyPill);
    // Other password fixes keep this note even when they can run; only a runnable memory fix goes
    // on to its own note.
    if (needsPassword(row.fix) && !(row.fix == TuneUpFix::memory && row.canRun))
        return set(QStringLiteral("password"), TuneUpNoteStyle::greyPill);
    switch (row.fix) {
    case TuneUpFix::dock:
    case TuneUpFix::menuBar:
        return set(QStringLiteral("blinks once"), TuneUpNoteStyle::amberPill);
    case TuneUpFix::finder:
        return set(QStringLiteral("windows reopen"), TuneUpNoteStyle::amberPill);
    case TuneUpFix::memory:
        return set(QStringLiteral("lasts a moment"), TuneUpNoteStyle::amberPill);
    // Fixes with no side effect to announce show how long they take.
    default:
        return set(durationLabel(row.fix), TuneUpNoteStyle::plain);
    }
}

TuneUpStartFixRow tuneUpStartFixRow(const TuneUpModel& model, TuneUpFix fix, bool isFirstRow)
{
    TuneUpStartFixRow row;
    row.fix = fix;
    row.title = title(fix);
    const bool notNeeded = tuneUpFixIsNotNeeded(fix, model.memory());
    row.detail = notNeeded ? QStringLiteral("Not needed: your Mac has room") : symptom(fix);
    // isTicked() already takes canRun() into account, so a row that cannot run is never shown as
    // ticked.
    row.isTicked = model.isTicked(fix);
    row.canRun = model.canRun(fix);
    row.hasDivider = !isFirstRow;
    // Called only now because it reads the fix and canRun from the row.
    setTuneUpFixNote(row, notNeeded);
    // The symptom is read out even while the row says the fix is not needed.
    row.accessibilityLabel = row.title + QStringLiteral(", ") + symptom(fix);
    row.accessibilityValue = row.isTicked ? QStringLiteral("Ticked") : QStringLiteral("Not ticked");
    return row;
}

TuneUpStartGroupRow tuneUpStartGroupRow(const TuneUpModel& model, TuneUpGroup group)
{
    TuneUpStartGroupRow row;
    row.group = group;
    row.title = tuneUpGroupTitle(group);
    switch (group) {
    case TuneUpGroup::glitches:
        row.subtitleLead = QStringLiteral("Dock, Finder, menu bar, Notification Center, input menu");
        break;
    case TuneUpGroup::opening:
        row.subtitleLead = QStringLiteral("\u201COpen With\u201D list, Quick Look previews");
        break;
    case TuneUpGroup::password:
        // helperMessage() returns an empty string when there is none, so hasHelperMessage() is
        // asked first to tell "no message" from a message.
        row.subtitleLead = TuneUpStartTexts::passwordSubtitle(
            model.helperStatus(), model.hasHelperMessage() ? std::optional(model.helperMessage()) : std::nullopt);
        // Only these two states have a step the user can take here; in the others the button has
        // no title. The choice ignores the message, so after a failed attempt the button stays
        // beside the error.
        if (model.helperStatus() == MaintenanceHelperStatus::notRegistered)
            row.helperButtonTitle = QStringLiteral("Turn on");
        else if (model.helperStatus() == MaintenanceHelperStatus::requiresApproval)
            row.helperButtonTitle = QStringLiteral("Approve");
        break;
    case TuneUpGroup::memory:
        // The level word is kept apart from the text around it: under warning the three parts read
        // "Free up memory · pressure is high right now".
        row.subtitleLead = QStringLiteral("Free up memory \u00B7 pressure is ");
        row.subtitleLevel = TuneUpStartTexts::levelWord(model.memory().level).toLower();
        row.subtitleTail = QStringLiteral(" right now");
        break;
    }
    const QList<TuneUpFix> members = fixes(group);
    qsizetype ticked = 0;
    for (const TuneUpFix fix : members) {
        ticked += model.isTicked(fix) ? 1 : 0;
        // One fix that cannot run blocks the whole group, the same condition under which
        // toggleGroup() does nothing.
        row.isBlocked = row.isBlocked || !model.canRun(fix);
    }
    row.tickState = model.tickState(group);
    // Counts ticks that can run now, so a fix ticked but not runnable lowers the first number and
    // not the second: "2 of 5".
    row.count = QStringLiteral("%1 of %2").arg(ticked).arg(members.size());
    row.tickAccessibilityLabel = row.title + QStringLiteral(", all %1").arg(members.size());
    return row;
}

} // namespace

TuneUpStartTexts TuneUpStartTexts::of(const TuneUpModel& model, const QDateTime& now, const QTimeZone& zone)
{
    TuneUpStartTexts texts;
    for (const TuneUpGroup group : allTuneUpGroups()) {
        texts.groups.append(tuneUpStartGroupRow(model, group));
        // The memory group's list opens with the pressure row, so its fix has a divider.
        bool isFirstRow = group != TuneUpGroup::memory;
        // Qualified because this class has a member named `fixes`, which would hide the function
        // inside a member function.
        for (const TuneUpFix fix : corvane::fixes(group)) {
            texts.fixes.append(tuneUpStartFixRow(model, fix, isFirstRow));
            isFirstRow = false;
        }
    }

    const TuneUpMemoryReading& memory = model.memory();
    texts.memory.levelWord = levelWord(memory.level);
    texts.memory.isNormal = memory.level == MemoryPressureLevel::normal;
    // Goes through memoryBarFraction() so that the bar has a length even when the fraction could
    // not be read.
    texts.memory.barFraction = memoryBarFraction(memory);
    texts.memory.accessibilityLabel = QStringLiteral("Memory pressure: ") + texts.memory.levelWord;

    // The same list run() takes when it is given none, so the number on the button is the number
    // of fixes that start.
    const QList<TuneUpFix> runList = model.runnableTicked();
    const qsizetype count = runList.size();
    // One fix gives "Run 1 fix", three give "Run 3 fixes"; for zero the word is not used, as both
    // texts have their own wording.
    const QString fixWord = count == 1 ? QStringLiteral(" fix") : QStringLiteral(" fixes");
    texts.canStartRun = count > 0;
    texts.summary = count > 0 ? QString::number(count) + fixWord + QStringLiteral(" ticked \u00B7 ")
            + estimatePhrase(QSet<TuneUpFix>(runList.cbegin(), runList.cend()))
                              : QStringLiteral("No fixes ticked");
    // Looks at the fixes that would run, so the warning appears only when Finder is really going
    // to be restarted.
    texts.summaryDetail = runList.contains(TuneUpFix::finder)
        ? QStringLiteral("Save your work in Finder first: its windows close and reopen.")
        : QStringLiteral("None of your files are touched.");
    texts.runTitle =
        count > 0 ? QStringLiteral("Run ") + QString::number(count) + fixWord : QStringLiteral("Nothing ticked");

    const QDateTime lastTunedAt = model.lastTunedAt();
    // The model reports "no tune-up yet" as an invalid date, which is turned back into an absent
    // one here.
    texts.idleTag = idleTagFor(lastTunedAt.isValid() ? std::optional(lastTunedAt) : std::nullopt, now, zone);
    return texts;
}

QString TuneUpStartTexts::passwordSubtitle(MaintenanceHelperStatus status, const std::optional<QString>& helperMessage)
{
    // A message from the last attempt to turn the helper on takes the place of the status line,
    // whatever the status is.
    if (helperMessage)
        return *helperMessage;
    switch (status) {
    case MaintenanceHelperStatus::notRegistered:
        return QStringLiteral("Turn on Corvane\u2019s helper first");
    case MaintenanceHelperStatus::requiresApproval:
        return QStringLiteral("Approve Corvane in Login Items first");
    case MaintenanceHelperStatus::enabled:
        return QStringLiteral("Spotlight index, DNS cache, Time Machine snapshots");
    case MaintenanceHelperStatus::requiresInstallation:
        return QStringLiteral("Move Corvane to Applications first");
    // Neither state leaves the user a step to take, so both share the closing line.
    case MaintenanceHelperStatus::notFound:
    case MaintenanceHelperStatus::unavailable:
        break;
    }
    return QStringLiteral("Not available in this copy of Corvane");
}

QString TuneUpStartTexts::levelWord(MemoryPressureLevel level)
{
    switch (level) {
    case MemoryPressureLevel::normal:
        break;
    case MemoryPressureLevel::warning:
        return QStringLiteral("High");
    case MemoryPressureLevel::critical:
        return QStringLiteral("Very high");
    }
    // Also the answer for a value outside the three levels.
    return QStringLiteral("Normal");
}

double TuneUpStartTexts::memoryBarFraction(const TuneUpMemoryReading& reading)
{
    // Without a figure the bar follows the level alone: 0.3 at normal pressure, 0.85 at warning
    // and critical alike.
    if (!reading.usedFraction)
        return reading.level == MemoryPressureLevel::normal ? 0.3 : 0.85;
    const double used = *reading.usedFraction;
    // Clamping would let NaN through, so it is tested for first and gives an empty bar, as
    // infinity does. A finite 1.2 is cut to 1.
    return std::isfinite(used) ? std::clamp(used, 0.0, 1.0) : 0.0;
}

QString TuneUpStartTexts::idleTagFor(const std::optional<QDateTime>& lastTunedAt, const QDateTime& now,
                                     const QTimeZone& zone)
{
    // relativeDayPhrase() needs a date, so the absent one is answered before it; otherwise its
    // phrase follows "tuned ".
    if (!lastTunedAt)
        return QStringLiteral("never tuned");
    return QStringLiteral("tuned ") + relativeDayPhrase(*lastTunedAt, now, zone);
}

} // namespace corvane
