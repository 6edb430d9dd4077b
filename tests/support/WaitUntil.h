#pragma once

#include "support/TestConstants.h"

#include <QTest>

#include <functional>

namespace corvane::test {

// Runs the event loop until the condition holds; false when it did not within the guard.
[[nodiscard]] inline bool waitUntil(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, waitMs);
}

} // namespace corvane::test
