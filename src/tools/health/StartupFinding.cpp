/*
 * Words a signature verdict for display: a developer's name as stored, otherwise a fixed text,
 * with "Unknown" also covering values outside the enumeration.
 */
#include "tools/health/StartupFinding.h"

namespace corvane {

QString StartupFinding::Signature::label() const
{
    switch (kind) {
    case Kind::developer:
        return developerName;
    case Kind::apple:
        return QStringLiteral("Apple");
    case Kind::unsigned_:
        return QStringLiteral("Not signed");
    case Kind::missingProgram:
        return QStringLiteral("Program is missing");
    case Kind::unknown:
        break;
    }
    return QStringLiteral("Unknown");
}

} // namespace corvane
