#pragma once

#include "platform/foundation/CountPhrase.h"
#include "tools/aiclutter/AIClutterKind.h"
#include "tools/aiclutter/AITool.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane {

struct AIClutterReceipt;

// The words and figures of the AI Clutter page, its review desk and its detail pane.

// A size as these pages show it: the file-style count, "Zero KB" below one byte.
QString aiClutterSizeText(qint64 bytes);

// The kind list's row title ("Local models") and one-line summary.
QString kindTitle(AIClutterKind kind);
QString kindSummary(AIClutterKind kind);
// What the detail pane's header says of the kind.
QString kindExplanation(AIClutterKind kind);
// The kind list's section of a safety: "Rebuilds itself" or "Your call".
QString safetySectionTitle(AIClutterSafety safety);

// The kind the desk shows: the one in focus while the result has it, else the result's first;
// none for a result without kinds.
std::optional<AIClutterKind> resolvedFocusedKind(const QList<AIClutterKind>& presentKinds,
                                                 std::optional<AIClutterKind> focused);

// Under the found figure: "in 3 AI tools · 4.2 MB of it rebuilds itself".
QString foundCaption(qsizetype toolCount, qint64 rebuildsBytes);
// "1.2 MB in one click"; none while nothing is ticked.
std::optional<QString> foundNote(qint64 tickedBytes);

// How the found total splits in the breakdown bar. Ticked counts the held items ticked to be
// cleaned after their tool quits; neither other part ever goes below 0.
struct AIClutterBreakdown {
    qint64 ticked = 0;
    qint64 toolIsOpen = 0;
    qint64 yourCall = 0;

    bool operator==(const AIClutterBreakdown&) const = default;
};
AIClutterBreakdown aiClutterBreakdown(qint64 totalBytes, qint64 selectedBytes, qint64 quitTickedBytes,
                                      qint64 heldOpenBytes);

// The action bar: " selected · 2 items" after the size, and the button's "Clean 4.2 MB"
// ("Clean" while nothing is ticked).
QString selectionCountText(qsizetype count);
QString cleanButtonTitle(qsizetype count, qint64 bytes);

// The remove dialog's "Remove 2 items?" and "From 1 AI tool".
QString removeDialogTitle(qsizetype selectedCount);
QString removeDialogDetail(qsizetype toolCount);

// The done page's line after the freed size: where the space went, and what could not go and why.
QString receiptDetail(const AIClutterReceipt& receipt);

// The scanning hero's place line: "Looking inside Cursor", or "Looking for AI tools…" before
// the first tool.
QString scanningLocation(const QString& currentTool);

// The detail pane's "of 1.2 GB ticked".
QString kindTickedSecondary(qint64 kindBytes);
// Beside the "Open" tag of an item whose tool has no application to quit from here:
// "Quit Claude Code, then it unlocks here"; none for a tool that can be quit.
std::optional<QString> heldItemNote(AITool tool);

// Accessibility labels of the kind checkbox, the item checkboxes and the reveal button.
QString kindCheckboxLabel(AIClutterKind kind);
QString quitCheckboxLabel(AITool tool, const QString& itemTitle);
QString includeCheckboxLabel(AITool tool, const QString& itemTitle);
QString revealButtonLabel(const QString& itemTitle);

} // namespace corvane
