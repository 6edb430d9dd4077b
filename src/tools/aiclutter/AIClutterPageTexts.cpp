/*
 * Builds the texts and figures of the AI Clutter pages from plain values, without keeping any
 * state. Sizes go through aiClutterSizeText() and counted nouns through countedNoun(), so a figure
 * reads alike wherever it is shown. Functions that return an optional give none when the page has
 * nothing to say there. Most texts are put together from parts, so spaces and separators belong to
 * the literals and must be kept when the words change.
 */
#include "tools/aiclutter/AIClutterPageTexts.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/CountPhrase.h"
#include "platform/foundation/NotRemovedPhrase.h"
#include "tools/aiclutter/AIClutterReceipt.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace corvane {

QString aiClutterSizeText(qint64 bytes)
{
    // A negative count is shown as zero.
    return formatByteCount(std::max<qint64>(bytes, 0));
}

QString kindTitle(AIClutterKind kind)
{
    // No default case, so that a compiler can warn when a kind is added without a title; the
    // return below serves values outside the enum. The two switches that follow are built the same
    // way.
    switch (kind) {
    case AIClutterKind::caches:
        return QStringLiteral("Caches");
    case AIClutterKind::oldVersions:
        return QStringLiteral("Old versions");
    case AIClutterKind::logs:
        return QStringLiteral("Logs");
    case AIClutterKind::tempFiles:
        return QStringLiteral("Temporary files");
    case AIClutterKind::sessions:
        return QStringLiteral("Sessions and history");
    case AIClutterKind::madeFiles:
        return QStringLiteral("Files the tools made");
    case AIClutterKind::models:
        return QStringLiteral("Local models");
    }
    return {};
}

QString kindSummary(AIClutterKind kind)
{
    switch (kind) {
    case AIClutterKind::caches:
        return QStringLiteral("Rebuilt as you use the tools");
    case AIClutterKind::oldVersions:
        return QStringLiteral("Earlier copies of the tools");
    case AIClutterKind::logs:
        return QStringLiteral("Records of what the tools did");
    case AIClutterKind::tempFiles:
        return QStringLiteral("Scratch work from finished sessions");
    case AIClutterKind::sessions:
        return QStringLiteral("Can\u2019t be resumed once removed");
    case AIClutterKind::madeFiles:
        return QStringLiteral("Images and undo copies");
    case AIClutterKind::models:
        return QStringLiteral("Many gigabytes to download again");
    }
    return {};
}

QString kindExplanation(AIClutterKind kind)
{
    switch (kind) {
    case AIClutterKind::caches:
        return QStringLiteral("Copies the tools keep to start faster. They make them again as you work.");
    case AIClutterKind::oldVersions:
        return QStringLiteral("Versions from before the one in use now. The newest is always kept.");
    case AIClutterKind::logs:
        return QStringLiteral("Notes the tools write for troubleshooting. New ones start straight away.");
    // The day named here and in the next two texts has to agree with AIClutterScanner::cutoff(),
    // which lies one day before now.
    case AIClutterKind::tempFiles:
        return QStringLiteral(
            "Scratch files and saved command output from coding sessions that ended over a day "
            "ago. macOS clears these itself after a few days.");
    case AIClutterKind::sessions:
        return QStringLiteral(
            "Past conversations with coding assistants, older than a day. Removing one means it "
            "can\u2019t be picked up again.");
    case AIClutterKind::madeFiles:
        return QStringLiteral("Things the tools produced along the way, older than a day. Keep any you still want.");
    case AIClutterKind::models:
        return QStringLiteral("Models that run on this Mac. Removing one means downloading it again to use it.");
    }
    return {};
}

QString safetySectionTitle(AIClutterSafety safety)
{
    // Any safety other than rebuilds falls under "Your call", so a new safety would need its own
    // branch here.
    return safety == AIClutterSafety::rebuilds ? QStringLiteral("Rebuilds itself") : QStringLiteral("Your call");
}

std::optional<AIClutterKind> resolvedFocusedKind(const QList<AIClutterKind>& presentKinds,
                                                 std::optional<AIClutterKind> focused)
{
    // Focus is kept only while its kind is still present. If logs is in focus and a new result has
    // caches and models, the desk moves to caches.
    if (focused && presentKinds.contains(*focused))
        return focused;
    if (presentKinds.isEmpty())
        return std::nullopt;
    return presentKinds.first();
}

QString foundCaption(qsizetype toolCount, qint64 rebuildsBytes)
{
    // Two separate figures: toolCount is a number of tools, while rebuildsBytes is only the part
    // of the found size that rebuilds itself.
    return QStringLiteral("in ") + countedNoun(toolCount, QStringLiteral("AI tool")) + QStringLiteral(" \u00B7 ")
        + aiClutterSizeText(rebuildsBytes) + QStringLiteral(" of it rebuilds itself");
}

std::optional<QString> foundNote(qint64 tickedBytes)
{
    if (tickedBytes < 1)
        return std::nullopt;
    return aiClutterSizeText(tickedBytes) + QStringLiteral(" in one click");
}

// Splits the total into parts that do not overlap. With 100 in total, 30 selected, 10 ticked to
// quit and 25 held open, ticked is 40, toolIsOpen 15 and yourCall 45, which add up to 100 again.
AIClutterBreakdown aiClutterBreakdown(qint64 totalBytes, qint64 selectedBytes, qint64 quitTickedBytes,
                                      qint64 heldOpenBytes)
{
    AIClutterBreakdown parts;
    // selectedBytes must not already include the held items ticked to quit, or they would count
    // twice.
    parts.ticked = selectedBytes + quitTickedBytes;
    // Held items ticked to quit are part of heldOpenBytes and have just been counted as ticked, so
    // they are taken out here.
    parts.toolIsOpen = std::max<qint64>(0, heldOpenBytes - quitTickedBytes);
    // The rest after the other two parts, so this has to be worked out last. It holds whatever is
    // neither ticked nor held, whatever its safety.
    parts.yourCall = std::max<qint64>(0, totalBytes - parts.ticked - parts.toolIsOpen);
    return parts;
}

QString selectionCountText(qsizetype count)
{
    // Starts with a space because the size stands right before it.
    return QStringLiteral(" selected \u00B7 ") + countedNoun(count, QStringLiteral("item"));
}

QString cleanButtonTitle(qsizetype count, qint64 bytes)
{
    // The count decides, not the size: ticked items that hold 0 bytes still give the button a
    // size.
    return count > 0 ? QStringLiteral("Clean ") + aiClutterSizeText(bytes) : QStringLiteral("Clean");
}

QString removeDialogTitle(qsizetype selectedCount)
{
    return QStringLiteral("Remove ") + countedNoun(selectedCount, QStringLiteral("item")) + QLatin1Char('?');
}

QString removeDialogDetail(qsizetype toolCount)
{
    return QStringLiteral("From ") + countedNoun(toolCount, QStringLiteral("AI tool"));
}

QString receiptDetail(const AIClutterReceipt& receipt)
{
    // Up to three phrases in a fixed order: where the space went, what was already gone, what was
    // left behind. Two items moved to the Trash and one found gone give the Trash phrase and then
    // "1 already gone"; none removed and two gone give only "2 already gone".
    QStringList phrases;
    // Nothing was removed and some were found gone: no space went anywhere to speak of.
    if (receipt.removedCount > 0 || receipt.goneIdentifiers.isEmpty())
        phrases.append(receipt.method == LFRemovalMethod::deletePermanently
                           ? QStringLiteral("freed and available right away")
                           : QStringLiteral("moved to the Trash \u00B7 empty it to free the space"));
    // Every ticked item is accounted for, also those nothing was done to.
    if (!receipt.goneIdentifiers.isEmpty())
        phrases.append(groupedCount(receipt.goneIdentifiers.size()) + QStringLiteral(" already gone"));
    // The reasons are passed along with the count, so the phrase can say why items stayed.
    if (receipt.failedCount > 0)
        phrases.append(notRemovedPhrase(receipt.failedCount, receipt.failureReasons));
    return phrases.join(QStringLiteral(" \u00B7 "));
}

QString scanningLocation(const QString& currentTool)
{
    // An empty name means that no tool has been reached yet.
    return currentTool.isEmpty() ? QStringLiteral("Looking for AI tools\u2026")
                                 : QStringLiteral("Looking inside ") + currentTool;
}

QString kindTickedSecondary(qint64 kindBytes)
{
    return QStringLiteral("of ") + aiClutterSizeText(kindBytes) + QStringLiteral(" ticked");
}

std::optional<QString> heldItemNote(AITool tool)
{
    // Such a tool's held items show a lock, so the note tells the user how to free them. For a
    // tool with an application the quit checkbox does that job.
    if (hasApp(tool))
        return std::nullopt;
    return QStringLiteral("Quit ") + displayName(tool) + QStringLiteral(", then it unlocks here");
}

QString kindCheckboxLabel(AIClutterKind kind)
{
    return QStringLiteral("Select ") + kindTitle(kind);
}

QString quitCheckboxLabel(AITool tool, const QString& itemTitle)
{
    // Names both things the tick leads to, since it also closes the tool and not only removes the
    // item.
    return QStringLiteral("Quit ") + displayName(tool) + QStringLiteral(" and clean ") + itemTitle;
}

QString includeCheckboxLabel(AITool tool, const QString& itemTitle)
{
    // The tool's name comes first because items of different tools can share a title.
    return QStringLiteral("Include ") + displayName(tool) + QLatin1Char(' ') + itemTitle;
}

QString revealButtonLabel(const QString& itemTitle)
{
    return QStringLiteral("Show ") + itemTitle + QStringLiteral(" in Finder");
}

} // namespace corvane
