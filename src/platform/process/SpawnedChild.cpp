/*
 * Spawns a child with its output on given descriptors and follows it through a pidfd until it is
 * reaped. The constructor either leaves a running child with an open pidfd or throws with none
 * left behind. reaped_ steers everything afterwards: once it is set, signals and further reaping
 * do nothing, and the status and signal are final. endSpawnedChild() builds on this to end a child
 * politely, then by force, within a bounded wait.
 */
#include "platform/process/SpawnedChild.h"

#include "platform/process/ProcessPosixError.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <thread>
#include <vector>

extern char** environ;

namespace corvane::process_internal {

namespace {

// Keeps the encoded strings alive while the child is spawned.
class CStringVector {
public:
    // False when a text holds a NUL, which would silently cut it short.
    bool append(const QString& text)
    {
        QByteArray bytes = text.toUtf8();
        if (bytes.contains('\0'))
            return false;
        storage_.push_back(std::move(bytes));
        return true;
    }

    // Rebuilds the null-terminated array that exec expects. The pointers lead into storage_, so
    // call this after the last append() and keep the object alive until the spawn has returned.
    char** pointers()
    {
        pointers_.clear();
        for (QByteArray& bytes : storage_)
            pointers_.push_back(bytes.data());
        pointers_.push_back(nullptr);
        return pointers_.data();
    }

private:
    std::vector<QByteArray> storage_;
    std::vector<char*> pointers_;
};

// Ties the init and destroy calls to a scope, so the throws in the constructor below leak nothing.
// Copying is off because the C object must be destroyed once.
class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&actions_); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

// The same scope guard for the spawn attributes.
class SpawnAttributes {
public:
    SpawnAttributes() { posix_spawnattr_init(&attributes_); }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    posix_spawnattr_t* get() { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
};

int pidfdOpen(pid_t pid)
{
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

} // namespace

SpawnedChild::SpawnedChild(const QString& executable, const QStringList& arguments,
                           const std::optional<QStringList>& environment, int standardOutput, int standardError)
{
    CStringVector argv;
    // Each text is checked before anything is started, and a single NUL in any of them refuses the
    // launch with EINVAL.
    bool textsAreValid = argv.append(executable);
    for (const QString& argument : arguments)
        textsAreValid = argv.append(argument) && textsAreValid;
    CStringVector envp;
    if (environment) {
        for (const QString& entry : *environment)
            textsAreValid = envp.append(entry) && textsAreValid;
    }
    if (!textsAreValid)
        throw ProcessLaunchError(executable, EINVAL);

    FileActions actions;
    // The actions run in the child in the order they are added. Standard input reads as empty,
    // both outputs are put in place, and closing from 3 up has to come last because it also closes
    // the descriptors that were duplicated.
    int rc = posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (rc == 0)
        rc = posix_spawn_file_actions_adddup2(actions.get(), standardOutput, STDOUT_FILENO);
    if (rc == 0)
        rc = posix_spawn_file_actions_adddup2(actions.get(), standardError, STDERR_FILENO);
    // A tool must not inherit descriptors that happen to lack close-on-exec elsewhere in the application.
    if (rc == 0)
        rc = posix_spawn_file_actions_addclosefrom_np(actions.get(), STDERR_FILENO + 1);

    // Start the tool with no blocked signals and default dispositions, whatever the calling
    // thread masks or the application ignores (an ignored SIGPIPE would survive exec).
    SpawnAttributes attributes;
    sigset_t noSignals;
    sigemptyset(&noSignals);
    sigset_t everySignal;
    sigfillset(&everySignal);
    // The dispositions of SIGKILL and SIGSTOP cannot be changed, so they are left out of the set.
    sigdelset(&everySignal, SIGKILL);
    sigdelset(&everySignal, SIGSTOP);
    if (rc == 0)
        rc = posix_spawnattr_setsigmask(attributes.get(), &noSignals);
    if (rc == 0)
        rc = posix_spawnattr_setsigdefault(attributes.get(), &everySignal);
    // Without these flags the mask and the signal set stored above would be ignored.
    if (rc == 0)
        rc = posix_spawnattr_setflags(attributes.get(), POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    // The posix_spawn family returns its error number instead of setting errno, hence rc in the
    // exceptions.
    if (rc != 0)
        throw ProcessLaunchError(executable, rc);

    const QByteArray path = executable.toUtf8();
    // An environment that is given but empty starts the child with no variables at all; only an
    // absent one inherits ours.
    char** environmentPointers = environment ? envp.pointers() : environ;
    pid_t pid = -1;
    // posix_spawn takes the path as it is and does not search PATH.
    rc = posix_spawn(&pid, path.constData(), actions.get(), attributes.get(), argv.pointers(), environmentPointers);
    if (rc != 0)
        throw ProcessLaunchError(executable, rc);
    processIdentifier_ = pid;

    // Until it is reaped the pid cannot be reused, so opening the pidfd now is race-free.
    const int pidDescriptor = pidfdOpen(pid);
    // A constructor that throws gets no destructor call, so the child just started has to be
    // killed and collected here.
    if (pidDescriptor < 0) {
        // Saved first, as kill and waitpid may overwrite errno.
        const int error = errno;
        ::kill(pid, SIGKILL);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
        reaped_ = true;
        throw ProcessPosixError(error, QStringLiteral("Watching \"%1\"").arg(executable));
    }
    pidDescriptor_.reset(pidDescriptor);
}

// Blocks until a child that is still running has died from the SIGKILL.
SpawnedChild::~SpawnedChild()
{
    if (!reaped_) {
        sendSignal(SIGKILL);
        reap();
    }
}

void SpawnedChild::sendSignal(int signalNumber) noexcept
{
    if (reaped_)
        return;
    // A failure means the child is already exiting; the pidfd will report it.
    ::syscall(SYS_pidfd_send_signal, pidDescriptor_.get(), signalNumber, nullptr, 0);
}

// Waits for the end, however long that takes, and collects the status; callers that must not block
// wait until the pidfd is readable first.
void SpawnedChild::reap() noexcept
{
    if (reaped_)
        return;
    siginfo_t info{};
    int rc = 0;
    do {
        rc = ::waitid(P_PIDFD, static_cast<id_t>(pidDescriptor_.get()), &info, WEXITED);
    } while (rc < 0 && errno == EINTR);
    // Set on failure too, so that a child whose status is lost is not waited for again.
    reaped_ = true;
    if (rc < 0) {
        // Someone else collected the child; its status is lost, so report a failure rather than success.
        terminationStatus_ = -1;
        return;
    }
    // An exit with 3 gives status 3. A death by signal 9 gives terminating signal 9 and status 128
    // + 9 = 137, as shells report it.
    if (info.si_code == CLD_EXITED) {
        terminationStatus_ = info.si_status;
    } else {
        terminatingSignal_ = info.si_status;
        terminationStatus_ = 128 + info.si_status;
    }
}

// True once the child has ended and been reaped, false when the moment passes first. A moment
// already in the past still polls once without waiting, so an exit that has happened is noticed.
bool SpawnedChild::waitForExitUntil(std::chrono::steady_clock::time_point moment)
{
    for (;;) {
        if (reaped_)
            return true;
        const auto remaining = moment - std::chrono::steady_clock::now();
        const auto milliseconds = remaining <= std::chrono::steady_clock::duration::zero()
            ? 0
            : std::chrono::ceil<std::chrono::milliseconds>(remaining).count();
        pollfd watched{pidDescriptor_.get(), POLLIN, 0};
        const int ready = ::poll(&watched, 1, milliseconds > INT_MAX ? INT_MAX : static_cast<int>(milliseconds));
        if (ready > 0) {
            reap();
            return true;
        }
        if (ready < 0 && errno != EINTR)
            throw ProcessPosixError(errno, QStringLiteral("Waiting for a tool"));
        // Only a zero timeout proves the moment has passed. After a longer wait, or one cut down
        // to INT_MAX, the loop computes the remainder again.
        if (ready == 0 && milliseconds == 0)
            return false;
    }
}

// Takes over the child and may hold the caller for up to about twice the grace time: with 500 ms,
// half a second after SIGTERM and another half after SIGKILL.
void endSpawnedChild(std::unique_ptr<SpawnedChild> child, std::chrono::milliseconds grace)
{
    child->sendSignal(SIGTERM);
    if (child->waitForExitUntil(std::chrono::steady_clock::now() + grace))
        return;
    child->sendSignal(SIGKILL);
    // The detached thread takes the child with it, and the blocking reap in the destructor then
    // happens there instead of on the caller's thread.
    if (!child->waitForExitUntil(std::chrono::steady_clock::now() + grace)) {
        // Stuck in the kernel; whoever waits for it must not be held up.
        std::thread([stuck = std::move(child)] {}).detach();
    }
}

} // namespace corvane::process_internal
