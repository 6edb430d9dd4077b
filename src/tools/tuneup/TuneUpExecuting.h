#pragma once

#include "tools/tuneup/TuneUpFix.h"
#include "tools/tuneup/TuneUpResult.h"

#include <QFuture>

namespace corvane {

// Runs one tune-up fix off the calling thread. The future always finishes with a run: every
// error becomes a failed outcome carrying its sentence.
class TuneUpExecuting {
public:
    virtual ~TuneUpExecuting() = default;

    virtual QFuture<TuneUpRun> run(TuneUpFix fix) const = 0;
};

} // namespace corvane
