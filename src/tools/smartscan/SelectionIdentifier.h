#pragma once

#include "tools/junk/JunkCleanupCategory.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace corvane {

// The module that cleans a Smart Scan finding, told by its selection identifier (its
// `ruleIdentifier`). An identifier belongs to the first family in this order whose test it
// passes; developer rules take whatever is left.
enum class SelectionIdentifierFamily : std::uint8_t {
    junkCategory, // "junk." and a junk category's text
    trashFinds, // "trash." ...
    heldByOpenApp, // "held." and the owner's bundle identifier
    chatMedia, // "chat.telegram.old" or "chat.telegram.recent"
    chatAppCaches, // "chatapp." and the chat app's bundle identifier
    appLeftovers, // "leftover." and the removed app's bundle identifier
    developerFiles, // a developer cleanup rule's identifier
};

namespace selection_prefix {
inline constexpr QStringView junk = u"junk.";
inline constexpr QStringView trash = u"trash.";
inline constexpr QStringView held = u"held.";
inline constexpr QStringView chatApp = u"chatapp.";
inline constexpr QStringView leftover = u"leftover.";
} // namespace selection_prefix

SelectionIdentifierFamily selectionIdentifierFamily(const QString& identifier);

// The category of a junk identifier; none for "junk." followed by anything else.
std::optional<JunkCleanupCategory> junkCategoryOfSelectionIdentifier(const QString& identifier);

// "junk." followed by the category's text.
QString junkSelectionIdentifier(JunkCleanupCategory category);

// What follows `prefix`, when the identifier begins with it.
std::optional<QString> selectionIdentifierRest(const QString& identifier, QStringView prefix);

} // namespace corvane
