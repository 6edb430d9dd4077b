/*
 * Classifies a finding for the review by its risk, the tool it opens and the form of its rule
 * identifier.
 */
#include "tools/smartscan/FindingSelectionReading.h"

#include "tools/scanning/ScanFinding.h"
#include "tools/smartscan/SelectionIdentifier.h"
#include "tools/smartscan/chatmedia/ChatMediaAge.h"
#include "tools/smartscan/chatmedia/ChatMediaScanner.h"

namespace corvane {

bool isTickedByDefault(const ScanFinding& finding)
{
    return finding.risk == CleanupRisk::low && !finding.opens;
}

std::optional<QString> chatAppBundleIdentifier(const ScanFinding& finding)
{
    const QString& ruleIdentifier = finding.ruleIdentifier;
    // The first matching form decides. What follows the chat app prefix is itself the bundle
    // identifier, whereas the rest of a held identifier names an owner that still has to be mapped
    // to a chat app.
    if (std::optional<QString> app = selectionIdentifierRest(ruleIdentifier, selection_prefix::chatApp))
        return app;
    if (chatMediaAgeFromRuleIdentifier(ruleIdentifier))
        return ChatMediaScanner::telegramBundleIdentifier();
    if (std::optional<QString> owner = selectionIdentifierRest(ruleIdentifier, selection_prefix::held))
        return ChatMediaScanner::chatApp(owner);
    return std::nullopt;
}

bool hasInsideList(const ScanFinding& finding)
{
    const QString& ruleIdentifier = finding.ruleIdentifier;
    // The three identifier forms excluded here are the ones chatAppBundleIdentifier recognises, so
    // a new form there needs a decision here too.
    return !finding.opens && !ruleIdentifier.startsWith(selection_prefix::held)
        && !chatMediaAgeFromRuleIdentifier(ruleIdentifier) && !ruleIdentifier.startsWith(selection_prefix::chatApp);
}

} // namespace corvane
