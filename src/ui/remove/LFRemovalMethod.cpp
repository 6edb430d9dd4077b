/*
 * Converts a removal method to text and back through one shared table, so the text in the dialog's
 * option rows is what pick() reads back.
 */
#include "ui/remove/LFRemovalMethod.h"

#include "platform/foundation/EnumText.h"

namespace corvane {
namespace {

constexpr auto kNames = enumTexts<LFRemovalMethod>({
    {LFRemovalMethod::moveToTrash, u"moveToTrash"},
    {LFRemovalMethod::deletePermanently, u"deletePermanently"},
});

} // namespace

QString toString(LFRemovalMethod method)
{
    return kNames.text(method);
}

std::optional<LFRemovalMethod> removalMethodFromString(const QString& text)
{
    return kNames.value(text);
}

} // namespace corvane
