/*
 * Builds a routed finding's identity from its category and cleaned path.
 */
#include "tools/leftovers/RoutedLeftoverFinding.h"

#include <QDir>

namespace corvane {

QString RoutedLeftoverFinding::id() const
{
    return toString(category) + QLatin1Char(':') + QDir::cleanPath(url);
}

} // namespace corvane
