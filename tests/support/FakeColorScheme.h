#pragma once

#include "ui/SystemColorScheme.h"

#include <optional>

namespace corvane::test {

// The desktop's colour-scheme preference as the test sets it; each set announces a change.
class FakeColorScheme final : public SystemColorScheme {
public:
    std::optional<bool> prefersDark() const override { return value; }
    void set(std::optional<bool> prefers)
    {
        value = prefers;
        Q_EMIT changed();
    }
    std::optional<bool> value;
};

} // namespace corvane::test
