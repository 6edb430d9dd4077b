#pragma once

#include "tools/tuneup/TuneUpExecuting.h"

#include <QCoreApplication>
#include <QPromise>

#include <deque>
#include <memory>

namespace corvane::test {

// Holds each fix's run until the test ends it.
class HeldTuneUpExecutor final : public TuneUpExecuting {
public:
    QFuture<TuneUpRun> run(TuneUpFix) const override
    {
        auto promise = std::make_shared<QPromise<TuneUpRun>>();
        promise->start();
        pending.push_back(promise);
        return promise->future();
    }
    // Ends the oldest run; the model takes its result (and starts the next fix) at once.
    void finishNext(TuneUpRun ran)
    {
        std::shared_ptr<QPromise<TuneUpRun>> promise = pending.front();
        pending.pop_front();
        promise->addResult(std::move(ran));
        promise->finish();
        QCoreApplication::processEvents();
    }
    void finishNext(TuneUpOutcome::Kind kind, QString text = QStringLiteral("ended"), TuneUpMeasure measure = {})
    {
        finishNext(TuneUpRun{TuneUpOutcome{kind, std::move(text)}, measure});
    }
    void finishAll()
    {
        while (!pending.empty())
            finishNext(TuneUpOutcome::Kind::done);
    }

    mutable std::deque<std::shared_ptr<QPromise<TuneUpRun>>> pending;
};

} // namespace corvane::test
