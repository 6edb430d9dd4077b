/*
 * Hands out futures that stay unresolved until the test settles them: each call adds its promise
 * and a copy of its report at the same index, which succeed or fail then takes.
 */
#pragma once

#include "settings/support/SupportReport.h"
#include "settings/support/SupportSendModel.h"
#include "settings/support/SupportSender.h"

#include <QList>
#include <QPromise>

#include <memory>

namespace corvane::test {

// A send the test finishes by hand, keeping every report it was asked to send.
struct ManualSupportSend {
    QList<std::shared_ptr<QPromise<QString>>> pending;
    QList<SupportReport> reports;

    SupportSendModel::Send function()
    {
        // The lambda keeps a bare pointer to this struct, so the struct must stay in place while
        // the function can still be called.
        return [this](const SupportReport& report) {
            auto promise = std::make_shared<QPromise<QString>>();
            promise->start();
            pending.append(promise);
            reports.append(report);
            return promise->future();
        };
    }

    void succeed(qsizetype index, const QString& id)
    {
        pending[index]->addResult(id);
        pending[index]->finish();
    }

    void fail(qsizetype index, const SupportSendFailure& failure)
    {
        // The exception has to be stored before finish, because a finished promise ignores later
        // results and exceptions.
        pending[index]->setException(std::make_exception_ptr(failure));
        pending[index]->finish();
    }
};

} // namespace corvane::test
