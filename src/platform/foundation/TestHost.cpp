/*
 * Checks the environment anew on each call, caching no answer.
 */
#include "platform/foundation/TestHost.h"

#include <QtGlobal>

namespace corvane {

bool isHostedByTestRunner()
{
    return qEnvironmentVariableIsSet("CORVANE_TEST_HOST");
}

} // namespace corvane
