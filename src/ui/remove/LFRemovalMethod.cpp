#include "ui/remove/LFRemovalMethod.h"

#include <array>
#include <utility>

namespace corvane {
namespace {

const std::array<std::pair<LFRemovalMethod, const char*>, 2> kNames = {{
    {LFRemovalMethod::moveToTrash, "moveToTrash"},
    {LFRemovalMethod::deletePermanently, "deletePermanently"},
}};

} // namespace

QString toString(LFRemovalMethod method)
{
    for (const auto& [value, name] : kNames) {
        if (value == method)
            return QString::fromLatin1(name);
    }
    return {};
}

std::optional<LFRemovalMethod> removalMethodFromString(const QString& text)
{
    for (const auto& [value, name] : kNames) {
        if (text == QLatin1String(name))
            return value;
    }
    return std::nullopt;
}

} // namespace corvane
