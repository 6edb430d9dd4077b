#pragma once

#include "platform/system/DisplaySleepInhibitor.h"

#include <QStringList>

#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace corvane::test {

// Answers as the desktop's services would be told to, records every call, and hands out the
// write end of a pipe as logind's lock, so a test sees the lock closed as the pipe's hang-up.
class FakeSleepInhibitorBus final : public SleepInhibitorBus {
public:
    Outcome screenSaverAnswer = Outcome::granted;
    bool loginManagerGrants = true;
    quint32 nextCookie = 41;

    std::vector<QStringList> screenSaverCalls;
    std::vector<QStringList> loginManagerCalls;
    std::vector<quint32> unInhibitedCookies;

    ScreenSaverInhibition screenSaverInhibit(const QString& application, const QString& reason) override
    {
        screenSaverCalls.push_back({application, reason});
        if (screenSaverAnswer != Outcome::granted)
            return {screenSaverAnswer};
        return {Outcome::granted, nextCookie++};
    }
    void screenSaverUnInhibit(quint32 cookie) override { unInhibitedCookies.push_back(cookie); }
    UniqueDescriptor loginManagerInhibit(const QString& what, const QString& who, const QString& why,
                                         const QString& mode) override
    {
        loginManagerCalls.push_back({what, who, why, mode});
        int ends[2] = {-1, -1};
        if (!loginManagerGrants || pipe2(ends, O_CLOEXEC) != 0)
            return {};
        lockReadEnd_.reset(ends[0]);
        return UniqueDescriptor(ends[1]);
    }

    // True once the last lock handed out was closed by its holder.
    bool lockClosed() const
    {
        pollfd watched{lockReadEnd_.get(), POLLIN, 0};
        return poll(&watched, 1, 0) == 1 && (watched.revents & POLLHUP);
    }

private:
    UniqueDescriptor lockReadEnd_;
};

} // namespace corvane::test
