#pragma once

#include "platform/apps/RunningApplicationInstance.h"
#include "ui/remove/LFAppQuitter.h"
#include "ui/remove/LFHeldApp.h"

#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace corvane::test {

// An application instance that quits when asked, or not, as the test says.
class FakeRunningApplication final : public RunningApplicationInstance {
public:
    FakeRunningApplication(QString bundlePath, std::optional<QString> bundleIdentifier,
                           ActivationPolicy policy = ActivationPolicy::regular)
        : bundlePath_(std::move(bundlePath))
        , bundleIdentifier_(std::move(bundleIdentifier))
        , policy_(policy)
    {
    }

    bool quitsWhenAsked = false;
    bool terminated = false;
    std::optional<QString> name; // the localized name; the identifier when unset
    int terminateCount = 0;

    qint64 processIdentifier() const override { return 4242; }
    std::optional<QString> bundlePath() const override
    {
        if (bundlePath_.isEmpty())
            return std::nullopt;
        return bundlePath_;
    }
    std::optional<QString> bundleIdentifier() const override { return bundleIdentifier_; }
    QString localizedName() const override
    {
        return name ? *name : bundleIdentifier_.value_or(QStringLiteral("Unnamed"));
    }
    ActivationPolicy activationPolicy() const override { return policy_; }
    bool isTerminated() const override { return terminated; }
    bool terminate() override
    {
        ++terminateCount;
        if (quitsWhenAsked)
            terminated = true;
        return true;
    }

private:
    QString bundlePath_;
    std::optional<QString> bundleIdentifier_;
    ActivationPolicy policy_;
};

using FakeApp = std::shared_ptr<FakeRunningApplication>;

inline FakeApp fakeInstance(
    const QString& id, bool quitsWhenAsked,
    RunningApplicationInstance::ActivationPolicy policy = RunningApplicationInstance::ActivationPolicy::regular)
{
    auto instance =
        std::make_shared<FakeRunningApplication>(QStringLiteral("/Applications/%1.app").arg(id), id, policy);
    instance->quitsWhenAsked = quitsWhenAsked;
    return instance;
}

inline LFHeldApp heldApp(const QString& id, qint64 bytes, bool ticked, QList<FakeApp> instances,
                         std::optional<QString> note = std::nullopt)
{
    LFHeldApp app;
    app.id = id;
    app.name = id;
    app.bytes = bytes;
    app.isTicked = ticked;
    app.note = std::move(note);
    app.runningApplications = [instances] {
        RunningApplicationInstances list;
        for (const FakeApp& instance : instances)
            list.append(instance);
        return list;
    };
    return app;
}

// A clock and a poll scheduler that move only when the test says so.
class ManualTime {
public:
    void install(LFAppQuitter& quitter)
    {
        quitter.setClock([this] { return now; });
        quitter.setScheduler([this](LFAppQuitter::Duration delay, std::function<void()> wake) {
            pending.emplace_back(delay, std::move(wake));
        });
    }

    // Moves the clock on by the next wake's delay and runs it; false when none is waiting.
    bool runNext()
    {
        if (pending.empty())
            return false;
        auto [delay, wake] = std::move(pending.front());
        pending.erase(pending.begin());
        now += delay;
        wake();
        return true;
    }

    LFAppQuitter::Duration now{1'000'000};
    std::vector<std::pair<LFAppQuitter::Duration, std::function<void()>>> pending;
};

} // namespace corvane::test
