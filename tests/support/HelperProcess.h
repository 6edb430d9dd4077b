#pragma once

#include "platform/foundation/UniqueDescriptor.h"
#include "platform/ipc/MaintenanceHelperProtocol.h"
#include "platform/ipc/MessageFrames.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>

namespace corvane::test {

// The built helper run in its test mode as a child of the test, unprivileged: system paths under
// `root`, listening at `socketPath`, serving the processes that run `clientExecutable`. The root
// holds the private runtime folder the service manager makes in production (HelperTestRoot does).
// `options` are the test mode's others ("--system-owner", "--test-authorization").
class HelperProcess {
public:
    HelperProcess(const QString& root, const QString& socketPath, const QString& clientExecutable,
                  const QStringList& options = {});
    ~HelperProcess();
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    // False when the helper did not come up; the reason is in log().
    bool isListening() const { return listening_; }
    qint64 processId() const { return process_.processId(); }

    // A new connection; not open when connecting failed.
    UniqueDescriptor connect() const;
    // Sends one request and waits for its reply; none when the connection ended without one.
    static std::optional<MaintenanceReply> ask(int socket, MaintenanceRequest request,
                                               const std::optional<QByteArray>& data = std::nullopt);
    // Waits for what comes next on the connection.
    static MessageFrameReceipt receive(int socket);
    // True when the helper ended the connection without a reply.
    static bool wasClosedWithoutReply(int socket);

    // Stops the helper and returns every line it logged.
    QStringList stopAndReadLog();

private:
    QProcess process_;
    QString socketPath_;
    QString log_;
    bool listening_ = false;
};

// The test program itself: the executable the accepted clients run.
QString testProgramPath();

// Why the helper would serve no one from this test program, or nothing: it serves only an
// application file no one else may rewrite. A program that cannot be examined fails the test.
std::optional<std::string> whyTheHelperServesNoOne();

} // namespace corvane::test
