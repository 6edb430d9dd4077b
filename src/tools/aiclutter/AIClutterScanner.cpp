// The catalog of AI clutter places and the scan that walks it tool by tool.

#include "tools/aiclutter/AIClutterScanner.h"

#include "platform/concurrency/Clock.h"
#include "platform/foundation/Logging.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/fs/FolderOwnership.h"
#include "tools/aiclutter/AIClutterLogging.h"
#include "tools/aiclutter/AIClutterSizeTally.h"

#include <QHash>

namespace corvane {

namespace {

using Detail = AIClutterScanner::StaleEntriesDetail;

// The cache folders of an application folder ("Library/Application Support/Cursor/"),
// followed by the row's further places.
QStringList cacheFoldersOf(const QString& folder, const QStringList& further = {})
{
    // The folder must end with a slash, since the cache names are simply joined to it. Nothing is
    // checked on disk here; fixedPlaceItem drops the places that do not exist.
    QStringList places;
    for (const QString& cache : AIClutterScanner::electronCacheFolders())
        places.append(folder + cache);
    places.append(further);
    return places;
}

void append(QList<AIClutterItem>& items, std::optional<AIClutterItem> item)
{
    // An empty optional adds nothing, so itemsFor can list its rows without testing each result.
    if (item)
        items.append(std::move(*item));
}

} // namespace

const QStringList& AIClutterScanner::electronCacheFolders()
{
    // Built once on first use and kept until the program ends, so the returned reference stays
    // valid. The entries are relative, without a leading slash, as cacheFoldersOf requires.
    static const QStringList folders{
        QStringLiteral("Cache"),
        QStringLiteral("Code Cache"),
        QStringLiteral("GPUCache"),
        QStringLiteral("DawnGraphiteCache"),
        QStringLiteral("DawnWebGPUCache"),
        QStringLiteral("GraphiteDawnCache"),
        QStringLiteral("CachedData"),
        QStringLiteral("CachedProfilesData"),
        QStringLiteral("CachedExtensionVSIXs"),
        QStringLiteral("component_crx_cache"),
        QStringLiteral("Default/Cache"),
        QStringLiteral("Default/Code Cache"),
        QStringLiteral("Default/GPUCache"),
        QStringLiteral("Default/DawnGraphiteCache"),
        QStringLiteral("Default/DawnWebGPUCache"),
        QStringLiteral("Default/Service Worker/CacheStorage"),
        QStringLiteral("Default/Service Worker/ScriptCache"),
    };
    return folders;
}

QString AIClutterScanner::defaultClaudeTemp(const SystemLocations& locations)
{
    // For user id 501 this ends in "/private/tmp/claude-501". The id keeps the folders of
    // different users apart.
    return locations.path(u"/private/tmp") + QStringLiteral("/claude-") + QString::number(currentUserIdentifier());
}

QList<AIClutterItem> AIClutterScanner::itemsFor(AITool tool) const
{
    // These labels are more than display text: fixedPlaceItem uses the title as the item's key, so
    // changing one also changes the key the id is built from.
    const QString caches = QStringLiteral("Caches");
    const QString logs = QStringLiteral("Logs");
    const QString webCaches = QStringLiteral("Web and code caches");
    const QString notes = QStringLiteral("Troubleshooting notes");
    const QString rebuilt = QStringLiteral("Rebuilt as you use it");
    QList<AIClutterItem> items;

    // Row order is the order of the result, and it also decides which item survives a merge, as
    // the first one with an id absorbs the later ones.
    switch (tool) {
    case AITool::claude:
        append(items,
               fixedPlaceItem(tool, AIClutterKind::caches, caches, webCaches,
                              cacheFoldersOf(QStringLiteral("Library/Application Support/Claude/"),
                                             {QStringLiteral("Library/Caches/com.anthropic.claudefordesktop"),
                                              QStringLiteral("Library/Caches/com.anthropic.claudefordesktop.ShipIt")}),
                              true));
        append(items,
               fixedPlaceItem(tool, AIClutterKind::logs, logs, notes, {QStringLiteral("Library/Logs/Claude")}, false));
        // The tool passed on is the desktop application, so these old versions are marked held
        // open when that application is open, not when the command-line tool is.
        items.append(oldVersionItems(tool, QStringLiteral("Library/Application Support/Claude/claude-code"),
                                     QStringLiteral("Claude Code")));
        break;
    case AITool::claudeCode:
        items.append(claudeProjectSessionItems());
        items.append(claudeScratchItems());
        // The last argument only chooses the wording of the detail; which entries count as stale
        // is the same for all three wordings.
        append(items,
               staleEntriesItem(tool, AIClutterKind::madeFiles, QStringLiteral("File history"),
                                QStringLiteral(".claude/file-history"), Detail::undoCopies));
        append(items,
               fixedPlaceItem(tool, AIClutterKind::caches, caches, rebuilt,
                              {QStringLiteral("Library/Caches/claude-cli-nodejs")}, false));
        break;
    case AITool::cursor:
        append(items,
               fixedPlaceItem(tool, AIClutterKind::caches, caches, webCaches,
                              cacheFoldersOf(QStringLiteral("Library/Application Support/Cursor/")), true));
        append(items,
               fixedPlaceItem(tool, AIClutterKind::logs, logs, notes,
                              {QStringLiteral("Library/Application Support/Cursor/logs")}, false));
        break;
    case AITool::codex:
        append(items,
               fixedPlaceItem(tool, AIClutterKind::caches, caches, QStringLiteral("Temporary files and caches"),
                              cacheFoldersOf(QStringLiteral("Library/Application Support/Codex/"),
                                             {QStringLiteral(".codex/cache"), QStringLiteral(".codex/.tmp"),
                                              QStringLiteral("Library/Caches/com.openai.codex")}),
                              true));
        // Log rows pass false, so they are not marked held open even while the tool is open,
        // unlike the cache row above.
        append(items, fixedPlaceItem(tool, AIClutterKind::logs, logs, notes, {QStringLiteral(".codex/log")}, false));
        append(items, codexSessionDaysItem());
        append(items,
               staleEntriesItem(tool, AIClutterKind::madeFiles, QStringLiteral("Generated images"),
                                QStringLiteral(".codex/generated_images"), Detail::itemsOlderThanADay));
        break;
    case AITool::chatGPT:
        append(items,
               fixedPlaceItem(tool, AIClutterKind::caches, caches, rebuilt,
                              {QStringLiteral("Library/Caches/com.openai.chat")}, true));
        break;
    case AITool::gemini:
        append(items,
               fixedPlaceItem(tool, AIClutterKind::caches, caches, webCaches,
                              cacheFoldersOf(QStringLiteral("Library/Application Support/Antigravity/"),
                                             {QStringLiteral("Library/Caches/com.google.antigravity"),
                                              QStringLiteral("Library/Caches/com.google.antigravity.ShipIt")}),
                              true));
        append(items,
               fixedPlaceItem(tool, AIClutterKind::logs, logs, notes,
                              {QStringLiteral("Library/Application Support/Antigravity/logs")}, false));
        // The three conversation folders share tool and kind, but each folder is its own key, so
        // they stay three rows instead of being merged into one.
        append(items,
               staleEntriesItem(tool, AIClutterKind::sessions, QStringLiteral("Conversations"),
                                QStringLiteral(".gemini/antigravity/conversations"), Detail::olderThanADay));
        append(items,
               staleEntriesItem(tool, AIClutterKind::sessions, QStringLiteral("Conversations in the editor"),
                                QStringLiteral(".gemini/antigravity-ide/conversations"), Detail::olderThanADay));
        append(items,
               staleEntriesItem(tool, AIClutterKind::sessions, QStringLiteral("Conversations, backup copy"),
                                QStringLiteral(".gemini/antigravity-backup/conversations"), Detail::olderThanADay));
        break;
    case AITool::windsurf:
        append(items,
               fixedPlaceItem(tool, AIClutterKind::caches, caches, webCaches,
                              cacheFoldersOf(QStringLiteral("Library/Application Support/Windsurf/")), true));
        append(items,
               fixedPlaceItem(tool, AIClutterKind::logs, logs, notes,
                              {QStringLiteral("Library/Application Support/Windsurf/logs")}, false));
        break;
    case AITool::ollama:
        append(items,
               fixedPlaceItem(tool, AIClutterKind::models, QStringLiteral("Models"),
                              QStringLiteral("Everything Ollama has downloaded"), {QStringLiteral(".ollama/models")},
                              true));
        append(items, fixedPlaceItem(tool, AIClutterKind::logs, logs, notes, {QStringLiteral(".ollama/logs")}, false));
        break;
    case AITool::lmStudio:
        // Both roots build keys as publisher/model. If one root is a link to the other, each model
        // is found twice under one id, and the merge below keeps its folder once. If they are
        // separate folders holding the same model, the two locations join in one item.
        items.append(publisherModelItems(tool, QStringLiteral(".lmstudio/models")));
        items.append(publisherModelItems(tool, QStringLiteral(".cache/lm-studio/models")));
        break;
    case AITool::huggingFace:
        items.append(hubModelItems(tool, AIClutterKind::models, QStringLiteral(".cache/huggingface/hub"),
                                   QStringLiteral("Downloaded again when needed"), false));
        break;
    }
    // Merging comes before the size filter in scan, so the filter sees the joined total. Two
    // locations of 600,000 bytes under one id make 1,200,000 and pass the standard minimum, though
    // neither would alone.
    return mergedByIdentifier(std::move(items));
}

QList<AIClutterItem> AIClutterScanner::scan(const Progress& progress, std::stop_token stop) const
{
    IntervalLogger interval(aiClutterLogger(), QStringLiteral("AI clutter scan"));
    // This method is const and works on a copy: the tally set on it reaches measure through the
    // copy's passes, while the caller's value stays unchanged.
    AIClutterScanner scanner = *this;
    scanner.tally = std::make_shared<AIClutterSizeTally>(progress, clock != nullptr ? *clock : Clock::system());

    QList<AIClutterItem> kept;
    for (std::size_t position = 0; position < allAITools.size(); ++position) {
        // Checked only between tools. A stop requested while a tool is being measured takes effect
        // after that tool is finished, and its items are still kept.
        if (stop.stop_requested())
            break;
        const AITool tool = allAITools[position];
        // The fraction counts the tools already done: with ten tools, the third starts at 2 / 10 =
        // 0.2. Without the casts, integer division would give 0 for each tool. begin must precede
        // itemsFor so that the bytes measured there are reported under the right name.
        scanner.tally->begin(displayName(tool), static_cast<double>(position) / static_cast<double>(allAITools.size()));
        for (AIClutterItem& item : scanner.itemsFor(tool)) {
            // The first test matters when minimumBytes is 0: places that exist but take up no
            // space are still left out.
            if (item.bytes > 0 && item.bytes >= minimumBytes)
                kept.append(std::move(item));
        }
    }

    // The total covers kept items only, so it can be lower than the last running total, which also
    // counted items below the minimum. After a stop this report is still sent, with fraction 1.0.
    if (progress) {
        qint64 total = 0;
        for (const AIClutterItem& item : std::as_const(kept))
            total += item.bytes;
        progress(AIClutterScanProgress{1.0, QString(), total});
    }
    // The stop state is read again here, so a request that arrives during the last tool is logged
    // as "yes" although no tool was skipped.
    qCInfo(aiClutterLogger).noquote() << QStringLiteral("scan complete items=%1 stopped=%2")
                                             .arg(kept.size())
                                             .arg(stop.stop_requested() ? QStringLiteral("yes") : QStringLiteral("no"));
    return kept;
}

QList<AIClutterItem> AIClutterScanner::scan(std::stop_token stop) const
{
    // The empty handler selects the other overload; its final report is then skipped, while the
    // filtering and the result stay the same.
    return scan(Progress{}, stop);
}

QList<AIClutterItem> AIClutterScanner::mergedByIdentifier(QList<AIClutterItem> items) const
{
    QList<AIClutterItem> merged;
    // Maps an id to an index in merged rather than to a pointer, because appending to the list may
    // move its elements.
    QHash<QString, qsizetype> positions;
    for (AIClutterItem& item : items) {
        const auto found = positions.constFind(item.id);
        if (found == positions.cend()) {
            // The id and the index must be recorded before the append: the move empties the item,
            // and the size is the new item's index only until the list grows.
            positions.insert(item.id, merged.size());
            merged.append(std::move(item));
            continue;
        }
        // This reference stays valid because merged does not grow in the rest of the loop body.
        AIClutterItem& first = merged[*found];
        qsizetype added = 0;
        qint64 addedBytes = 0;
        for (qsizetype index = 0; index < item.urls.size(); ++index) {
            // value() gives a default identity when there is none at that index, which sends the
            // test below to the path comparison.
            const FileIdentity identity = item.locationIdentities.value(index);
            // Identity finds the same folder behind two different paths, which text cannot. A
            // default identity says nothing about the file, and comparing it would make all
            // unidentified locations look alike, so the path decides instead. Locations added
            // earlier in this loop are seen too, so a repeat within the later item is also
            // dropped.
            const bool held = identity != FileIdentity{} ? first.locationIdentities.contains(identity)
                                                         : first.urls.contains(item.urls[index]);
            if (held)
                continue;
            const qint64 bytes = item.locationBytes.value(index);
            // The three lists must grow together, as they are matched by index.
            first.urls.append(item.urls[index]);
            first.locationIdentities.append(identity);
            first.locationBytes.append(bytes);
            ++added;
            // If the first item holds A with 5 MB and a later one has A with 5 MB and B with 2 MB,
            // only B is added. One of two urls is new, so the sum grows by 2 MB to 7 MB and A is
            // not counted twice.
            addedBytes += bytes;
        }
        // Only the new locations count, each with the bytes it was measured with.
        first.bytes += added == item.urls.size() ? item.bytes : addedBytes;
        // One held-open part is enough to mark the merged item, since it now stands for both sets
        // of locations.
        first.isHeldOpen = first.isHeldOpen || item.isHeldOpen;
    }
    return merged;
}

} // namespace corvane
