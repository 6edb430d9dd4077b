#pragma once

#include <QString>

namespace corvane {

// Whether an identifier may be handed to the simulator tool as one argument: not empty and not
// beginning with "-", which the tool would read as an option.
inline bool isPassableToolArgument(const QString& identifier)
{
    return !identifier.isEmpty() && !identifier.startsWith(QLatin1Char('-'));
}

} // namespace corvane
