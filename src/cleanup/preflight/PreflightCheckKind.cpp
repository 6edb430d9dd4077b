#include "cleanup/preflight/PreflightCheckKind.h"

namespace corvane {

namespace {

struct KindTexts {
    PreflightCheckKind kind;
    const char16_t* storedValue;
    const char16_t* title;
};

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

} // namespace

const std::array<PreflightCheckKind, 16>& allPreflightCheckKinds()
{
    static const std::array<PreflightCheckKind, 16> all = [] {
        std::array<PreflightCheckKind, 16> kinds{};
        for (std::size_t index = 0; index < table.size(); ++index)
            kinds[index] = table[index].kind;
        return kinds;
    }();
    return all;
}

QString toString(PreflightCheckKind kind)
{
    return QString::fromUtf16(table.at(static_cast<std::size_t>(kind)).storedValue);
}

std::optional<PreflightCheckKind> preflightCheckKindFromString(QStringView text)
{
    for (const KindTexts& entry : table) {
        if (text == QStringView(entry.storedValue))
            return entry.kind;
    }
    return std::nullopt;
}

QString title(PreflightCheckKind kind)
{
    return QString::fromUtf16(table.at(static_cast<std::size_t>(kind)).title);
}

} // namespace corvane
