/*
 * Keeps two texts for each kind side by side in one table and builds two lookups from it at
 * compile time. The case name works both ways, from kind to text and back; the title is looked up
 * from the kind alone. Both lookups read the same rows, so a row edited here changes them
 * together.
 */
#include "tools/health/SecurityCheckKind.h"

#include "platform/foundation/EnumText.h"

namespace corvane {

namespace {

struct SecurityCheckKindRow {
    SecurityCheckKind kind;
    const char16_t* text;
    const char16_t* title;
};

constexpr SecurityCheckKindRow securityCheckKindRows[] = {
    {SecurityCheckKind::firewall, u"firewall", u"Firewall"},
    {SecurityCheckKind::fileVault, u"fileVault", u"FileVault"},
    {SecurityCheckKind::gatekeeper, u"gatekeeper", u"Gatekeeper"},
    {SecurityCheckKind::systemIntegrity, u"systemIntegrity", u"System Integrity Protection"},
    {SecurityCheckKind::xprotect, u"xprotect", u"Malware protection"},
    {SecurityCheckKind::macOSUpdates, u"macOSUpdates", u"macOS"},
};

constexpr auto securityCheckKindTexts =
    enumTexts(securityCheckKindRows, &SecurityCheckKindRow::kind, &SecurityCheckKindRow::text);
constexpr auto securityCheckKindTitles =
    enumTexts(securityCheckKindRows, &SecurityCheckKindRow::kind, &SecurityCheckKindRow::title);

} // namespace

QString toString(SecurityCheckKind kind)
{
    return securityCheckKindTexts.text(kind);
}

// Searches the case names, not the titles: "fileVault" gives a kind, while the title "FileVault"
// gives none.
std::optional<SecurityCheckKind> securityCheckKindFromString(QStringView text)
{
    return securityCheckKindTexts.value(text);
}

QString title(SecurityCheckKind kind)
{
    return securityCheckKindTitles.text(kind);
}

} // namespace corvane
