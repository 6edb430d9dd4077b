/*
 * Builds and takes apart the identifiers that tie a finding to the module cleaning it. The junk
 * helpers and the family test share the same prefixes, so an identifier built here is recognised
 * here.
 */
#include "tools/smartscan/SelectionIdentifier.h"

#include "tools/smartscan/chatmedia/ChatMediaAge.h"

namespace corvane {

// An identifier equal to the prefix gives an empty string, not none, so callers can tell a bare
// prefix from a mismatch.
std::optional<QString> selectionIdentifierRest(const QString& identifier, QStringView prefix)
{
    if (!identifier.startsWith(prefix))
        return std::nullopt;
    return identifier.mid(prefix.size());
}

std::optional<JunkCleanupCategory> junkCategoryOfSelectionIdentifier(const QString& identifier)
{
    const std::optional<QString> rest = selectionIdentifierRest(identifier, selection_prefix::junk);
    return rest ? junkCleanupCategoryFromString(*rest) : std::nullopt;
}

QString junkSelectionIdentifier(JunkCleanupCategory category)
{
    return selection_prefix::junk.toString() + toString(category);
}

SelectionIdentifierFamily selectionIdentifierFamily(const QString& identifier)
{
    // Asks for a known category, not just the prefix: "junk." with unknown text passes no later
    // test either and ends as developerFiles.
    if (junkCategoryOfSelectionIdentifier(identifier))
        return SelectionIdentifierFamily::junkCategory;
    if (identifier.startsWith(selection_prefix::trash))
        return SelectionIdentifierFamily::trashFinds;
    if (identifier.startsWith(selection_prefix::held))
        return SelectionIdentifierFamily::heldByOpenApp;
    if (chatMediaAgeFromRuleIdentifier(identifier))
        return SelectionIdentifierFamily::chatMedia;
    if (identifier.startsWith(selection_prefix::chatApp))
        return SelectionIdentifierFamily::chatAppCaches;
    if (identifier.startsWith(selection_prefix::leftover))
        return SelectionIdentifierFamily::appLeftovers;
    return SelectionIdentifierFamily::developerFiles;
}

} // namespace corvane
