// The passes that turn one place of an AI tool into items.

#include "tools/aiclutter/AIClutterScanner.h"

#include "platform/foundation/DecimalInteger.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/UuidText.h"
#include "platform/fs/FolderOwnership.h"
#include "platform/fs/PathLookup.h"
#include "tools/aiclutter/AIClutterPageTexts.h"
#include "tools/aiclutter/AIClutterSizeTally.h"

#include <QHash>

#include <algorithm>

namespace corvane {

namespace {

// Turns the places one AI tool fills into clutter items. A pass lists folders through children(),
// picks entries by name, age or version, and hands the chosen paths to makeItem, which measures
// them and fills in the item. The passes read shared scan state without changing it: home, now,
// openTools and, while a scan runs, tally. A pass that finds nothing returns an empty result, so
// callers need no error path. Size plays no part here; the minimum is applied later, in scan.
QString fileName(const QString& path)
{
    // Without a slash, lastIndexOf gives -1, so mid(0) returns the whole text.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

bool isUuidName(const QString& name)
{
    return uuidFromText(name).has_value();
}

void sortByPath(QStringList& paths)
{
    // Plain QString order ignores the locale, so the same set of paths comes out in the same order
    // on any machine.
    std::sort(paths.begin(), paths.end());
}

} // namespace

QString AIClutterScanner::homePath(const QString& relative) const
{
    // Accepts home with or without its final slash: "/Users/me" and "/Users/me/" give the same
    // path. A doubled slash would matter, because mergedByIdentifier compares paths as text when
    // it has no file identity. The relative part must not start with a slash.
    return home.endsWith(QLatin1Char('/')) ? home + relative : home + QLatin1Char('/') + relative;
}

bool AIClutterScanner::isHeldOpen(AITool tool) const
{
    // Reads the set filled before the scan, so a tool opened while the scan runs does not change
    // the answer.
    return openTools.contains(tool);
}

AIClutterScanner::Measured AIClutterScanner::measure(const QStringList& paths) const
{
    // Stays empty when no tally is set, as in a direct call of a pass; measuring then works
    // without running totals.
    BytesHandler onBytes;
    if (tally)
        onBytes = [tally = tally.get()](qint64 bytes) { tally->add(bytes); };
    // The two lists stay parallel to paths, one entry per path in the same order.
    // mergedByIdentifier relies on this when it looks up a location's bytes and identity by the
    // index of its url.
    Measured measured;
    measured.identities.reserve(paths.size());
    measured.locationBytes.reserve(paths.size());
    for (const QString& path : paths) {
        FileIdentity identity;
        const qint64 bytes = measureLocation(path, &identity, onBytes);
        // Tests the room left before adding, since signed overflow is undefined. With 5 bytes of
        // room and 10 to add, the sum becomes the maximum instead of wrapping to a negative size.
        measured.bytes = bytes > std::numeric_limits<qint64>::max() - measured.bytes
            ? std::numeric_limits<qint64>::max()
            : measured.bytes + bytes;
        measured.identities.append(identity);
        measured.locationBytes.append(bytes);
    }
    return measured;
}

AIClutterItem AIClutterScanner::makeItem(AITool tool, AIClutterKind kind, const QString& key, QString title,
                                         QString detail, QStringList urls, bool heldOpen) const
{
    // Must run before urls is moved into the item below, or it would measure an empty list.
    Measured measured = measure(urls);
    AIClutterItem item;
    // The id is built from the key as given, not from the shown title, so two projects both titled
    // "atlas" can still be told apart.
    item.id = aiClutterItemIdentifier(tool, kind, key);
    item.tool = tool;
    item.kind = kind;
    // Titles and details may hold names read from the disk.
    item.title = shownPathText(title);
    item.detail = shownPathText(detail);
    item.urls = std::move(urls);
    item.bytes = measured.bytes;
    item.locationBytes = std::move(measured.locationBytes);
    item.isHeldOpen = heldOpen;
    item.locationIdentities = std::move(measured.identities);
    return item;
}

std::optional<AIClutterItem> AIClutterScanner::fixedPlaceItem(AITool tool, AIClutterKind kind, const QString& title,
                                                              const QString& detail, const QStringList& paths,
                                                              bool marksHeldOpen) const
{
    // Keeps the catalog order and drops places that are absent, so an application that has only
    // two of its listed cache folders yields an item with two urls.
    QStringList existing;
    for (const QString& path : paths) {
        const QString place = homePath(path);
        // Follows links, as the existence test of the places always has.
        if (somethingExistsAt(pathBytes(place).constData()))
            existing.append(place);
    }
    if (existing.isEmpty())
        return std::nullopt;
    // The title doubles as the key. Two rows of one tool and kind with the same title would
    // therefore get one id and be merged by itemsFor.
    return makeItem(tool, kind, title, title, detail, std::move(existing), marksHeldOpen && isHeldOpen(tool));
}

std::optional<QList<qint64>> AIClutterScanner::versionNumbers(const QString& name)
{
    QList<qint64> numbers;
    // "2.0.14" gives 2, 0, 14, and "2..1" gives 2, 1 because empty pieces are skipped. One piece
    // that is not a number rejects the whole name.
    for (QStringView piece : QStringView(name).split(u'.', Qt::SkipEmptyParts)) {
        const std::optional<qint64> number = decimalInteger(piece);
        if (!number)
            return std::nullopt;
        numbers.append(*number);
    }
    // A lone number such as "2024" is not taken for a version, which keeps plainly numbered
    // folders out of oldVersionItems.
    if (numbers.size() < 2)
        return std::nullopt;
    return numbers;
}

bool AIClutterScanner::isOlderVersion(const QString& name, const QString& other)
{
    // A name that does not parse becomes an empty list and so compares like all zeros.
    const QList<qint64> left = versionNumbers(name).value_or(QList<qint64>{});
    const QList<qint64> right = versionNumbers(other).value_or(QList<qint64>{});
    const qsizetype length = std::max(left.size(), right.size());
    // The first difference decides: "1.9" is older than "1.10" because 9 < 10, where text order
    // would say the opposite. "1.2" and "1.2.0" differ nowhere, so neither is older; the sort
    // needs this false for equal versions.
    for (qsizetype index = 0; index < length; ++index) {
        const qint64 a = index < left.size() ? left[index] : 0;
        const qint64 b = index < right.size() ? right[index] : 0;
        if (a != b)
            return a < b;
    }
    return false;
}

void AIClutterScanner::sortByVersion(QStringList& paths)
{
    // Compares only the last path component, as dots in parent folders would spoil the version
    // numbers.
    std::stable_sort(paths.begin(), paths.end(), [](const QString& left, const QString& right) {
        return isOlderVersion(fileName(left), fileName(right));
    });
}

QList<AIClutterItem> AIClutterScanner::oldVersionItems(AITool tool, const QString& folder, const QString& title) const
{
    QStringList versions;
    for (const Child& child : children(homePath(folder), false)) {
        if (versionNumbers(child.name))
            versions.append(child.path);
    }
    // A single version is the one in use, so there is nothing to offer.
    if (versions.size() < 2)
        return {};
    // The sort must come before removeLast, which relies on the newest being at the end. From
    // 2.0.14, 2.1.0 and 2.0.9 the items are 2.0.9 and 2.0.14.
    sortByVersion(versions);
    versions.removeLast(); // the newest stays

    QList<AIClutterItem> items;
    for (const QString& path : versions) {
        const QString name = fileName(path);
        items.append(makeItem(tool, AIClutterKind::oldVersions, name, title + QLatin1Char(' ') + name,
                              QStringLiteral("Replaced by a newer version"), {path}, isHeldOpen(tool)));
    }
    return items;
}

std::optional<AIClutterItem> AIClutterScanner::staleEntriesItem(AITool tool, AIClutterKind kind, const QString& title,
                                                                const QString& folder, StaleEntriesDetail detail) const
{
    const FileTimestamp oldest = cutoff();
    QStringList stale;
    for (const Child& child : children(homePath(folder), true)) {
        // An entry whose date cannot be read carries distantFuture and so never passes this test.
        if (child.modificationDate < oldest)
            stale.append(child.path);
    }
    if (stale.isEmpty())
        return std::nullopt;

    // Taken before stale is moved into makeItem, since the detail text needs it.
    const qsizetype count = stale.size();
    QString text;
    switch (detail) {
    case StaleEntriesDetail::undoCopies:
        text = QStringLiteral("Undo copies from ") + countedNoun(count, QStringLiteral("session"));
        break;
    case StaleEntriesDetail::itemsOlderThanADay:
        text = countedNoun(count, QStringLiteral("item")) + QStringLiteral(" older than a day");
        break;
    case StaleEntriesDetail::olderThanADay:
        text = QString::number(count) + QStringLiteral(" older than a day");
        break;
    }
    // The folder is the key, so rows of one tool and kind that read different folders stay
    // separate items.
    return makeItem(tool, kind, folder, title, text, std::move(stale), false);
}

QString AIClutterScanner::projectTitle(const QString& name)
{
    // A name made only of dashes leaves no pieces; it is returned unchanged, because last() needs
    // a non-empty list.
    const QStringList pieces = name.split(QLatin1Char('-'), Qt::SkipEmptyParts);
    return pieces.isEmpty() ? name : pieces.last();
}

QList<AIClutterItem> AIClutterScanner::claudeProjectSessionItems() const
{
    QList<AIClutterItem> items;
    for (const Child& project : children(homePath(QStringLiteral(".claude/projects")), false)) {
        if (std::optional<AIClutterItem> item = projectSessionItem(project.path))
            items.append(std::move(*item));
    }
    return items;
}

std::optional<AIClutterItem> AIClutterScanner::projectSessionItem(const QString& projectFolder) const
{
    // A transcript "<uuid>.jsonl" and a folder "<uuid>" belong to one session.
    struct Session {
        QStringList paths;
        bool isOld = true;
    };
    const FileTimestamp oldest = cutoff();
    QHash<QString, Session> sessions;
    for (const Child& child : children(projectFolder, true)) {
        QString key = child.name;
        // The suffix ".jsonl" is six characters long, so a transcript and its folder end up with
        // the same key.
        if (key.endsWith(QLatin1String(".jsonl")))
            key.chop(6);
        if (!isUuidName(key))
            continue;
        Session& session = sessions[key];
        session.paths.append(child.path);
        // One recent part keeps the whole session: a transcript three days old stays if its folder
        // changed an hour ago. Otherwise a session still in use could be offered in halves.
        if (!(child.modificationDate < oldest))
            session.isOld = false;
    }

    QStringList urls;
    qsizetype oldSessions = 0;
    for (const Session& session : std::as_const(sessions)) {
        if (!session.isOld)
            continue;
        // Counts sessions, not paths. Two old sessions, one with a transcript and a folder and one
        // with only a transcript, give three urls but the text "2 sessions".
        ++oldSessions;
        urls.append(session.paths);
    }
    if (oldSessions == 0)
        return std::nullopt;
    // QHash has no fixed iteration order; sorting gives the item the same url order in each scan.
    sortByPath(urls);
    const QString name = fileName(projectFolder);
    return makeItem(AITool::claudeCode, AIClutterKind::sessions, name, projectTitle(name),
                    countedNoun(oldSessions, QStringLiteral("session")) + QStringLiteral(" older than a day"),
                    std::move(urls), false);
}

QList<AIClutterItem> AIClutterScanner::claudeScratchItems() const
{
    if (!claudeTemp)
        return {};
    // A supplied predicate replaces the ownership check entirely. On a false answer the folder is
    // not even listed.
    const bool trusted = isTrustedClaudeTemp ? isTrustedClaudeTemp(*claudeTemp)
                                             : isOwnFolderClosedToOthers(pathBytes(*claudeTemp).constData());
    if (!trusted)
        return {};
    QList<AIClutterItem> items;
    for (const Child& project : children(*claudeTemp, false)) {
        if (std::optional<AIClutterItem> item = scratchItem(project.path))
            items.append(std::move(*item));
    }
    return items;
}

std::optional<AIClutterItem> AIClutterScanner::scratchItem(const QString& projectFolder) const
{
    const QDateTime since = now.addSecs(-secondsPerDay);
    QStringList kept;
    for (const Child& child : children(projectFolder, false)) {
        // Looks at everything below the session folder, because writing to a nested file does not
        // update the date of the folders above it.
        if (isUuidName(child.name) && !hasRecentContent(child.path, since))
            kept.append(child.path);
    }
    if (kept.isEmpty())
        return std::nullopt;
    sortByPath(kept);
    const QString name = fileName(projectFolder);
    const qsizetype count = kept.size();
    return makeItem(AITool::claudeCode, AIClutterKind::tempFiles, name, projectTitle(name),
                    QStringLiteral("Scratch files from ") + countedNoun(count, QStringLiteral("session")),
                    std::move(kept), false);
}

std::optional<AIClutterItem> AIClutterScanner::codexSessionDaysItem() const
{
    // Here age comes from the year/month/day folder names, not from modification dates.
    const qint64 cutoffMilliseconds = now.addSecs(-secondsPerDay).toMSecsSinceEpoch();
    QStringList oldDays;
    for (const Child& year : children(homePath(QStringLiteral(".codex/sessions")), false)) {
        for (const Child& month : children(year.path, false)) {
            for (const Child& day : children(month.path, false)) {
                const std::optional<qint64> y = decimalInteger(year.name);
                const std::optional<qint64> m = decimalInteger(month.name);
                const std::optional<qint64> d = decimalInteger(day.name);
                // The year must fit an int before the casts below, which would otherwise change
                // its value.
                if (!y || !m || !d || *y < std::numeric_limits<int>::min() || *y > std::numeric_limits<int>::max()
                    || *m < 1 || *m > 12 || *d < 1 || *d > 31)
                    continue;
                const QDate date(static_cast<int>(*y), static_cast<int>(*m), static_cast<int>(*d));
                // Rejects dates that pass the simple ranges but do not exist, such as 30 February.
                if (!date.isValid())
                    continue;
                // Local midnight, or the first moment of the day where a clock change skips it.
                const QDateTime start = date.startOfDay();
                if (!start.isValid())
                    continue;
                const QDateTime end = start.addSecs(secondsPerDay);
                // The day must have ended before the cutoff. At noon on 10 March the cutoff is
                // noon on 9 March: 8 March ended at midnight and is old, while 9 March ended after
                // the cutoff and is left out.
                if (end.isValid() && end.toMSecsSinceEpoch() < cutoffMilliseconds)
                    oldDays.append(day.path);
            }
        }
    }
    if (oldDays.isEmpty())
        return std::nullopt;
    sortByPath(oldDays);
    const qsizetype count = oldDays.size();
    return makeItem(AITool::codex, AIClutterKind::sessions, QStringLiteral("days"), QStringLiteral("Sessions"),
                    QStringLiteral("From ") + countedNoun(count, QStringLiteral("day"))
                        + QStringLiteral(", older than a day"),
                    std::move(oldDays), false);
}

QList<AIClutterItem> AIClutterScanner::publisherModelItems(AITool tool, const QString& folder) const
{
    QList<AIClutterItem> items;
    for (const Child& publisher : children(homePath(folder), false)) {
        for (const Child& model : children(publisher.path, false)) {
            // The publisher is part of the key, so models of the same name from two publishers
            // stay apart, while the same pair found under two roots gets one id.
            items.append(makeItem(tool, AIClutterKind::models, publisher.name + QLatin1Char('/') + model.name,
                                  model.name, QStringLiteral("From ") + publisher.name, {model.path},
                                  isHeldOpen(tool)));
        }
    }
    return items;
}

QList<AIClutterItem> AIClutterScanner::hubModelItems(AITool tool, AIClutterKind kind, const QString& folder,
                                                     const QString& detail, bool marksHeldOpen) const
{
    static const QString prefix = QStringLiteral("models--");
    QList<AIClutterItem> items;
    for (const Child& child : children(homePath(folder), false)) {
        // The hub folder can hold other entries, such as datasets; only model folders become
        // items.
        if (!child.name.startsWith(prefix))
            continue;
        QString title = child.name.mid(prefix.size());
        // "models--acme--tiny-7b" is shown as "acme/tiny-7b"; the single dash stays. The key keeps
        // the full folder name.
        title.replace(QStringLiteral("--"), QStringLiteral("/"));
        items.append(makeItem(tool, kind, child.name, title, detail, {child.path}, marksHeldOpen && isHeldOpen(tool)));
    }
    return items;
}

} // namespace corvane
