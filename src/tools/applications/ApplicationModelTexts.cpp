// The stored texts of the model's smaller enumerations: each case's name.

#include "tools/applications/ApplicationCodeSignatureStatus.h"
#include "tools/applications/ApplicationExclusivityLevel.h"
#include "tools/applications/ApplicationRemovalSupport.h"
#include "tools/applications/ApplicationResidueCoverage.h"
#include "tools/applications/ApplicationUninstallAdvisoryKind.h"

#include "platform/foundation/EnumText.h"

namespace corvane {

namespace {

// One table per enumeration serves both directions: `toString` looks a case up to get its text,
// and the matching `...FromString` looks a text up to get its case. Because these texts are what
// gets stored, changing one here means a value stored under the old text no longer finds its case.
constexpr auto exclusivityTexts = enumTexts<ApplicationExclusivityLevel>({
    {ApplicationExclusivityLevel::unknown, u"unknown"},
    {ApplicationExclusivityLevel::exclusive, u"exclusive"},
    {ApplicationExclusivityLevel::shared, u"shared"},
});

constexpr auto removalSupportTexts = enumTexts<ApplicationRemovalSupport>({
    {ApplicationRemovalSupport::supported, u"supported"},
    {ApplicationRemovalSupport::vendorFlowRequired, u"vendorFlowRequired"},
    {ApplicationRemovalSupport::unsupported, u"unsupported"},
});

// The enumerator carries a trailing underscore because `unsigned` is a C++ keyword. The stored
// text does not: `unsigned_` is written as "unsigned", and that text is read back as `unsigned_`.
constexpr auto signatureTexts = enumTexts<ApplicationCodeSignatureStatus>({
    {ApplicationCodeSignatureStatus::valid, u"valid"},
    {ApplicationCodeSignatureStatus::unsigned_, u"unsigned"},
    {ApplicationCodeSignatureStatus::invalid, u"invalid"},
    {ApplicationCodeSignatureStatus::unavailable, u"unavailable"},
});

constexpr auto advisoryKindTexts = enumTexts<ApplicationUninstallAdvisoryKind>({
    {ApplicationUninstallAdvisoryKind::packageReceipt, u"packageReceipt"},
    {ApplicationUninstallAdvisoryKind::launchdJob, u"launchdJob"},
    {ApplicationUninstallAdvisoryKind::privilegedHelper, u"privilegedHelper"},
    {ApplicationUninstallAdvisoryKind::systemExtension, u"systemExtension"},
});

constexpr auto coverageTexts = enumTexts<ApplicationResidueCoverage>({
    {ApplicationResidueCoverage::inspected, u"inspected"},
    {ApplicationResidueCoverage::excluded, u"excluded"},
    {ApplicationResidueCoverage::unavailable, u"unavailable"},
});

// Each table must have as many rows as its enumeration's list of cases, or the build stops. A
// fourth exclusivity level added to its list but not to the table gives 3 against 4. Only the
// counts are compared, so a new case has to go into the enumeration, its list and the table
// together.
static_assert(exclusivityTexts.rows().size() == allApplicationExclusivityLevels.size());
static_assert(removalSupportTexts.rows().size() == allApplicationRemovalSupports.size());
static_assert(signatureTexts.rows().size() == allApplicationCodeSignatureStatuses.size());
static_assert(advisoryKindTexts.rows().size() == allApplicationUninstallAdvisoryKinds.size());
static_assert(coverageTexts.rows().size() == allApplicationResidueCoverages.size());

} // namespace

QString toString(ApplicationExclusivityLevel level)
{
    return exclusivityTexts.text(level);
}

// An optional lets the caller tell an unrecognized text apart from a stored "unknown", which is a
// real case of this enumeration and comes back as a value.
std::optional<ApplicationExclusivityLevel> applicationExclusivityLevelFromString(const QString& rawValue)
{
    return exclusivityTexts.value(rawValue);
}

QString toString(ApplicationRemovalSupport support)
{
    return removalSupportTexts.text(support);
}

std::optional<ApplicationRemovalSupport> applicationRemovalSupportFromString(const QString& rawValue)
{
    return removalSupportTexts.value(rawValue);
}

QString toString(ApplicationCodeSignatureStatus status)
{
    return signatureTexts.text(status);
}

// Expects the stored spelling, so "unsigned" is found while the enumerator's own spelling
// "unsigned_" is not.
std::optional<ApplicationCodeSignatureStatus> applicationCodeSignatureStatusFromString(const QString& rawValue)
{
    return signatureTexts.value(rawValue);
}

QString toString(ApplicationUninstallAdvisoryKind kind)
{
    return advisoryKindTexts.text(kind);
}

std::optional<ApplicationUninstallAdvisoryKind> applicationUninstallAdvisoryKindFromString(const QString& rawValue)
{
    return advisoryKindTexts.value(rawValue);
}

QString toString(ApplicationResidueCoverage coverage)
{
    return coverageTexts.text(coverage);
}

// As with the other readers, a text with no row gives nullopt instead of a default coverage,
// leaving the caller to decide what stands in for it.
std::optional<ApplicationResidueCoverage> applicationResidueCoverageFromString(const QString& rawValue)
{
    return coverageTexts.value(rawValue);
}

} // namespace corvane
