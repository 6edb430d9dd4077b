/*
 * Gives the filter choices their texts, reads them back and tests a record against one. A single
 * compile-time table feeds the list of cases, the writing and the parsing, so a text is changed in
 * one place. matches stands apart from it and compares the record's kind.
 */
#include "tools/startup/BackgroundItemFilter.h"

#include "platform/foundation/EnumText.h"
#include "tools/startup/BackgroundItemRecord.h"

namespace corvane {

namespace {

constexpr auto backgroundItemFilterTexts = enumTexts<BackgroundItemFilter>({
    {BackgroundItemFilter::all, u"all"},
    {BackgroundItemFilter::userAgent, u"userAgent"},
    {BackgroundItemFilter::sharedAgent, u"sharedAgent"},
    {BackgroundItemFilter::systemDaemon, u"systemDaemon"},
});

} // namespace

const std::array<BackgroundItemFilter, 4>& allBackgroundItemFilters()
{
    static constexpr std::array<BackgroundItemFilter, 4> filters = backgroundItemFilterTexts.values();
    return filters;
}

QString toString(BackgroundItemFilter filter)
{
    return backgroundItemFilterTexts.text(filter);
}

std::optional<BackgroundItemFilter> backgroundItemFilterFromString(QStringView text)
{
    return backgroundItemFilterTexts.value(text);
}

bool matches(BackgroundItemFilter filter, const BackgroundItemRecord& record)
{
    // Without a default the compiler can warn when a new filter has no branch here; a value
    // outside the enum falls through and matches nothing.
    switch (filter) {
    case BackgroundItemFilter::all:
        return true;
    case BackgroundItemFilter::userAgent:
        return record.kind == BackgroundItemKind::userAgent;
    case BackgroundItemFilter::sharedAgent:
        return record.kind == BackgroundItemKind::sharedAgent;
    case BackgroundItemFilter::systemDaemon:
        return record.kind == BackgroundItemKind::systemDaemon;
    }
    return false;
}

} // namespace corvane
