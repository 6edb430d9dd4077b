/*
 * Checks that throwIfStopped stays quiet until a stop has been requested and then throws
 * CancellationError. Each row of the table builds its own stop source, so a stop requested in one
 * row cannot reach the next.
 */
#include "platform/concurrency/StopToken.h"

#include "platform/foundation/AppError.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(StopTokenTest, ThrowsOnlyOnceStopIsRequested)
{
    struct Case {
        const char* name;
        bool hasState;
        bool stopRequested;
        bool throws;
    };
    const Case cases[] = {
        {"token without a source", false, false, false},
        {"source not stopped", true, false, false},
        {"source stopped", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::stop_source source;
        if (c.stopRequested)
            source.request_stop();
        // A default-constructed token has no stop state, so no stop can ever be requested through
        // it.
        const std::stop_token token = c.hasState ? source.get_token() : std::stop_token();
        if (c.throws)
            EXPECT_THROW(throwIfStopped(token), CancellationError);
        else
            EXPECT_NO_THROW(throwIfStopped(token));
    }
}

} // namespace
} // namespace corvane
