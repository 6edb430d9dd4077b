#pragma once

#include "tools/health/SecurityCheck.h"

#include <ostream>

namespace corvane {

// Failure messages name the kind, the state and the sentence instead of bytes.
inline void PrintTo(const SecurityCheck& check, std::ostream* out)
{
    const char* states[] = {"checking", "good", "needsFix", "unknown"};
    *out << toString(check.kind).toStdString() << " " << states[static_cast<int>(check.state)] << " \""
         << check.detail.toStdString() << "\"";
}

} // namespace corvane
