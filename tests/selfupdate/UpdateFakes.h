#pragma once

#include "selfupdate/UpdateFramework.h"
#include "selfupdate/UpdateNotices.h"

#include <QList>

namespace corvane::test {

// The notice centre's update part, remembering what the banners would show.
class FakeUpdateNotices final : public UpdateNotices {
public:
    UpdateState update() const override { return state_; }
    void setUpdate(const UpdateState& state) override
    {
        published.append(state);
        if (state_ == state)
            return;
        state_ = state;
        Q_EMIT updateChanged();
    }
    const UpdateActions& updateActions() const override { return actions_; }
    void setUpdateActions(UpdateActions actions) override { actions_ = std::move(actions); }
    void closeUpdateReadyNotice() override { readyClosed = true; }

    void later() const
    {
        const auto action = actions_.later;
        if (action)
            action();
    }

    QList<UpdateState> published; // every publish, repeated ones too
    bool readyClosed = false;

private:
    UpdateState state_;
    UpdateActions actions_;
};

// An updater that records what the application asks of it.
class FakeUpdateFramework final : public UpdateFramework {
public:
    std::optional<QString> start() override
    {
        ++starts;
        return startError;
    }
    bool automaticallyChecksForUpdates() const override { return automatic; }
    void setAutomaticallyChecksForUpdates(bool checks) override
    {
        automatic = checks;
        automaticWrites.append(checks);
    }
    bool canCheckForUpdates() const override { return canCheck; }
    void observeCanCheckForUpdates(std::function<void(bool)> observer) override
    {
        this->observer = std::move(observer);
        this->observer(canCheck);
    }
    void checkForUpdates() override
    {
        ++checks;
        if (onCheck)
            onCheck();
    }
    bool installsUpdates() const override { return installs; }

    void setCanCheck(bool value)
    {
        canCheck = value;
        if (observer)
            observer(value);
    }

    int starts = 0;
    int checks = 0;
    std::optional<QString> startError;
    bool automatic = false;
    QList<bool> automaticWrites;
    bool canCheck = false;
    bool installs = false;
    std::function<void(bool)> observer;
    std::function<void()> onCheck;
};

} // namespace corvane::test
