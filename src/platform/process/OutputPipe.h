#pragma once

#include "platform/foundation/UniqueDescriptor.h"

namespace corvane::process_internal {

// A pipe for a child's output: both ends close-on-exec and numbered above the standard
// descriptors, so that the child's copy of the write end can land on 1 or 2; only our reading
// end is non-blocking, the tool writes to an ordinary blocking pipe.
struct OutputPipe {
    UniqueDescriptor readEnd;
    UniqueDescriptor writeEnd;
};

// Throws ProcessPosixError when it cannot be made.
OutputPipe makeOutputPipe();

} // namespace corvane::process_internal
