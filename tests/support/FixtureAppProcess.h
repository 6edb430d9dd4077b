#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace corvane::test {

class FakeToolSignal;

// How a fixture application's script answers SIGTERM.
enum class OnTerminate { quit, ignore };

// A script for a fixture bundle that, once its TERM handling is set up, writes its process
// identifier as a line into the pipe at signalPath and then runs until it is stopped.
QByteArray fixtureAppScript(const QString& signalPath, OnTerminate onTerminate);

// A process started for a test, held by a pidfd and killed (SIGKILL) when this goes away.
class FixtureAppProcess {
public:
    // Starts program with arguments, detached as the application starts apps, and waits until
    // it reports its process identifier on the signal. Throws std::runtime_error when it does not.
    FixtureAppProcess(const QString& program, const QStringList& arguments, FakeToolSignal& signal);
    // Takes a process that reported itself on the signal without being started here.
    explicit FixtureAppProcess(FakeToolSignal& signal);
    ~FixtureAppProcess();
    FixtureAppProcess(const FixtureAppProcess&) = delete;
    FixtureAppProcess& operator=(const FixtureAppProcess&) = delete;

    qint64 processIdentifier() const { return processIdentifier_; }
    // The word before the identifier when the process reported "<tag> <pid>"; else empty.
    QByteArray tag() const { return tag_; }
    bool hasExited() const;
    // Waits for the process to end; false when it still runs after the timeout.
    bool waitForExit(int timeoutMilliseconds = 10'000) const;
    // The target of /proc/<pid>/exe, once it differs from `previous` (or the timeout passes).
    QString waitForExecutableOtherThan(const QString& previous, int timeoutMilliseconds = 10'000) const;
    QString executable() const;

private:
    void adopt(FakeToolSignal& signal);

    qint64 processIdentifier_ = 0;
    QByteArray tag_;
    int pidDescriptor_ = -1;
};

} // namespace corvane::test
