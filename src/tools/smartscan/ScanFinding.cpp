/*
 * Answers questions about a finding from its rule identifier, through the shared prefixes and the
 * chat media ages, so no extra field has to be kept in step.
 */
#include "tools/smartscan/ScanFinding.h"

#include "tools/smartscan/SelectionIdentifier.h"
#include "tools/smartscan/chatmedia/ChatMediaAge.h"
#include "tools/smartscan/chatmedia/ChatMediaScanner.h"

namespace corvane {

std::optional<QString> ScanFinding::chatAppBundleIdentifier() const
{
    if (std::optional<QString> app = selectionIdentifierRest(ruleIdentifier, selection_prefix::chatApp))
        return app;
    if (chatMediaAgeFromRuleIdentifier(ruleIdentifier))
        return ChatMediaScanner::telegramBundleIdentifier();
    // A held app counts only when its owner is a chat app; any other owner gives none.
    if (std::optional<QString> owner = selectionIdentifierRest(ruleIdentifier, selection_prefix::held))
        return ChatMediaScanner::chatApp(owner);
    return std::nullopt;
}

bool ScanFinding::hasInsideList() const
{
    return !opens && !ruleIdentifier.startsWith(selection_prefix::held)
        && !chatMediaAgeFromRuleIdentifier(ruleIdentifier) && !ruleIdentifier.startsWith(selection_prefix::chatApp);
}

} // namespace corvane
