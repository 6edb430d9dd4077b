/*
 * Turns the view mode into the text kept in the user defaults and back.
 */
#include "DuplicateViewMode.h"

#include "platform/foundation/EnumText.h"

namespace corvane {
namespace {

// One table serves both directions, so a text written by toString reads back as the same mode.
constexpr auto duplicateViewModeTexts = enumTexts<DuplicateViewMode>({
    {DuplicateViewMode::folders, u"folders"},
    {DuplicateViewMode::files, u"files"},
});

} // namespace

QString toString(DuplicateViewMode mode)
{
    return duplicateViewModeTexts.text(mode);
}

std::optional<DuplicateViewMode> duplicateViewModeFromString(QStringView text)
{
    return duplicateViewModeTexts.value(text);
}

DuplicateViewMode storedDuplicateViewMode(const std::optional<QString>& stored)
{
    // Both a missing and an unknown text end in folders.
    return stored ? duplicateViewModeFromString(*stored).value_or(DuplicateViewMode::folders)
                  : DuplicateViewMode::folders;
}

} // namespace corvane
