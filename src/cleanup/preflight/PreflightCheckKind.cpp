/*
 * Keeps the stored names and display titles of the preflight checks in one constexpr table, from
 * which the text conversions, the list of all kinds and the titles are drawn. The order of the
 * rows carries meaning, since titles are found by position.
 */
#include "cleanup/preflight/PreflightCheckKind.h"

#include "platform/foundation/EnumText.h"

namespace corvane {

namespace {

struct KindTexts {
    PreflightCheckKind kind;
    const char16_t* storedValue;
    const char16_t* title;
};

// Row order must equal the enum's declaration order, because title() uses the enum's number as the
// index. A kind added in the middle of the enum but at the end here would shift the titles without
// a compile error.
constexpr std::array<KindTexts, 16> table{{
    {PreflightCheckKind::rule, u"rule", u"Validated rule"},
    {PreflightCheckKind::supportedSystem, u"supportedSystem", u"Supported macOS"},
    {PreflightCheckKind::lowRisk, u"lowRisk", u"Risk classification"},
    {PreflightCheckKind::recoverability, u"recoverability", u"Recovery method"},
    {PreflightCheckKind::authorization, u"authorization", u"Folder authorization"},
    {PreflightCheckKind::boundary, u"boundary", u"Authorized boundary"},
    {PreflightCheckKind::symlinkSafety, u"symlinkSafety", u"Symbolic-link safety"},
    {PreflightCheckKind::allowedPath, u"allowedPath", u"Allowed rule path"},
    {PreflightCheckKind::fileAvailability, u"fileAvailability", u"File availability"},
    {PreflightCheckKind::processConflict, u"processConflict", u"Running applications"},
    {PreflightCheckKind::identity, u"identity", u"File identity"},
    {PreflightCheckKind::size, u"size", u"File size"},
    {PreflightCheckKind::modification, u"modification", u"Modification state"},
    {PreflightCheckKind::contentType, u"contentType", u"Content type"},
    {PreflightCheckKind::fileExtension, u"fileExtension", u"File extension"},
    {PreflightCheckKind::minimumAge, u"minimumAge", u"Minimum age"},
}};

constexpr auto storedValues = enumTexts(table, &KindTexts::kind, &KindTexts::storedValue);
constexpr auto allKinds = storedValues.values();

} // namespace

const std::array<PreflightCheckKind, 16>& allPreflightCheckKinds()
{
    return allKinds;
}

QString toString(PreflightCheckKind kind)
{
    return storedValues.text(kind);
}

std::optional<PreflightCheckKind> preflightCheckKindFromString(QStringView text)
{
    return storedValues.value(text);
}

QString title(PreflightCheckKind kind)
{
    // For example, lowRisk has the number 2, and row 2 holds "Risk classification". at() throws
    // std::out_of_range for a number past the last row.
    return QString::fromUtf16(table.at(static_cast<std::size_t>(kind)).title);
}

} // namespace corvane
