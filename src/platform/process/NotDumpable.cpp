/*
 * Clears the process's dumpable flag through prctl and returns a failure as an errno value.
 */
#include "platform/process/NotDumpable.h"

#include <sys/prctl.h>

#include <cerrno>

namespace corvane {

int markNotDumpable()
{
    return ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0 ? 0 : errno;
}

} // namespace corvane
