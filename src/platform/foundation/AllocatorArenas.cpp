#include "platform/foundation/AllocatorArenas.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace corvane {

void limitAllocatorArenas()
{
#if defined(M_ARENA_MAX)
    // Four keep the lock free enough for eight threads at a few megabytes more than one.
    mallopt(M_ARENA_MAX, 4);
#endif
}

void releaseFreedMemory()
{
#if defined(M_ARENA_MAX)
    malloc_trim(0);
#endif
}

} // namespace corvane
