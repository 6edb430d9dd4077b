/*
 * Handles one connection's requests strictly in turn on the caller's thread: the next frame is
 * read only after the previous reply went out. The socket is not closed here.
 */
#include "helper/MaintenanceConnection.h"

#include "helper/MaintenanceHelperService.h"
#include "platform/ipc/MaintenanceHelperProtocol.h"
#include "platform/ipc/MessageFrames.h"

#include <QJsonObject>

#include <optional>

namespace corvane {

void serveMaintenanceConnection(int socket, MaintenanceHelperService& service)
{
    for (;;) {
        const MessageFrameReceipt receipt = receiveMessageFrame(socket);
        if (receipt.status != MessageFrameReceipt::Status::message)
            return;
        const std::optional<MaintenanceRequestMessage> request = MaintenanceRequestMessage::fromJson(receipt.message);
        if (!request)
            return;
        // When the reply cannot be sent, its request has run already.
        if (sendMessageFrame(socket, service.handle(*request).toJson()) != 0)
            return;
    }
}

} // namespace corvane
