#pragma once

#include "app/shell/ToolValues.h"

#include <functional>

namespace corvane::test {

// A change to the idle values of every tool, to write cases as the one thing that differs.
using ToolEdit = std::function<void(ToolValues&)>;

inline ToolValues toolValues(const ToolEdit& edit)
{
    ToolValues values;
    if (edit)
        edit(values);
    return values;
}

} // namespace corvane::test
