#pragma once

#include "tools/junk/JunkCleanupViewModel.h"

namespace corvane {

// The page's category enumeration mirrors the engine's, value for value.
inline JunkCleanupCategory engineCategory(JunkCleanupViewModel::Category category)
{
    return static_cast<JunkCleanupCategory>(category);
}

} // namespace corvane
