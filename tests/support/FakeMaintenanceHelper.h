/*
 * Plays the helper's side of the socket protocol on its own thread. The constructor listens and
 * starts the thread, which accepts one connection and runs the test's script on it. The script
 * uses the receive and answer methods, and what it records may be read once waitUntilDone has
 * returned.
 */
#pragma once

#include "platform/foundation/UniqueDescriptor.h"
#include "platform/ipc/MaintenanceHelperProtocol.h"
#include "platform/ipc/MessageFrames.h"
#include "platform/ipc/UnixSockets.h"
#include "support/HelperTestRoot.h"
#include "support/TestConstants.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <poll.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace corvane::test {

// The helper's socket path under the fixture's root, its folder made.
inline QString helperSocketUnder(const test::HelperTestRoot& root)
{
    // mid(1) drops the leading slash, so an absolute path such as /run/x becomes run/x under the
    // root.
    const QString socket = root.filePath(QString::fromUtf16(maintenanceHelperSocketPath).mid(1));
    QDir().mkpath(QFileInfo(socket).absolutePath());
    return socket;
}

// A stand-in helper at the fixture's socket: takes one connection and plays `script` on it.
class FakeMaintenanceHelper {
public:
    using Script = std::function<void(int connection)>;

    FakeMaintenanceHelper(const QString& socketPath, Script script)
    {
        // Listening starts before the thread does, so a client may connect as soon as the
        // constructor returns. On failure there is no thread, hence the joinable checks.
        if (listenOnUnixSocket(socketPath, &listening_) != 0) {
            ADD_FAILURE() << "cannot listen at " << socketPath.toStdString();
            return;
        }
        thread_ = std::thread([this, script = std::move(script)] {
            pollfd watched{listening_.get(), POLLIN, 0};
            UniqueDescriptor connection;
            // The wait is bounded: if no client connects, the thread ends without running the
            // script and the join does not hang.
            if (::poll(&watched, 1, test::waitMs) == 1 && acceptUnixConnection(listening_.get(), &connection) == 0)
                script(connection.get());
        });
    }
    ~FakeMaintenanceHelper()
    {
        // The thread uses this object, so it has to end before the members are destroyed.
        if (thread_.joinable())
            thread_.join();
    }
    FakeMaintenanceHelper(const FakeMaintenanceHelper&) = delete;
    FakeMaintenanceHelper& operator=(const FakeMaintenanceHelper&) = delete;

    // Ends the script; what it recorded may be read afterwards.
    void waitUntilDone()
    {
        if (thread_.joinable())
            thread_.join();
    }

    // The next request on the connection, recorded; none when something else came.
    std::optional<MaintenanceRequestMessage> receiveRequest(int connection)
    {
        const MessageFrameReceipt receipt =
            receiveMessageFrame(connection, std::chrono::steady_clock::now() + std::chrono::milliseconds(test::waitMs));
        std::optional<MaintenanceRequestMessage> request = receipt.status == MessageFrameReceipt::Status::message
            ? MaintenanceRequestMessage::fromJson(receipt.message)
            : std::nullopt;
        // No lock guards these fields: the script's thread writes them and the test reads them
        // after the join. A message that does not parse as a request leaves the status message in
        // afterLastRequest.
        if (request)
            received.push_back(*request);
        else
            afterLastRequest = receipt.status;
        return request;
    }
    static void answer(int connection, const MaintenanceReply& reply) { sendMessageFrame(connection, reply.toJson()); }
    // Version "3", then `reply` to the request.
    void answerRequestWith(int connection, const MaintenanceReply& reply)
    {
        // Two requests are expected: the first is answered with the version whatever it asks, the
        // second with reply.
        if (!receiveRequest(connection))
            return;
        answer(connection, MaintenanceReply::versionReply("3"));
        if (receiveRequest(connection))
            answer(connection, reply);
    }

    std::vector<MaintenanceRequestMessage> received;
    std::optional<MessageFrameReceipt::Status> afterLastRequest;

private:
    UniqueDescriptor listening_;
    std::thread thread_;
};

} // namespace corvane::test
