#pragma once

#include "helper/SharedItemAuthorization.h"

#include <QString>

#include <optional>

class QDBusMessage;

namespace corvane {

// Asks polkit, the system's authorization service, on the system bus: CheckAuthorization of
// the shared-item removal action for the client as a "unix-process" subject (process number,
// start time and user), letting polkit ask an administrator. The policy gives the action
// auth_admin_keep.
class PolkitSharedItemAuthority final : public SharedItemAuthorizing {
public:
    // The system bus; tests give the address of a bus of their own.
    explicit PolkitSharedItemAuthority(QString busAddress = QString());

    bool authorizesSharedItemRemoval(const MaintenanceClientProcess& client,
                                     std::chrono::milliseconds timeLimit) const override;

    // The CheckAuthorization call for the client; none when its start time is unknown.
    static std::optional<QDBusMessage> checkAuthorizationCall(const MaintenanceClientProcess& client);
    // Whether polkit's reply says the subject is authorized; an error or anything else is no.
    static bool isAuthorizedReply(const QDBusMessage& reply);

private:
    QString busAddress_;
};

} // namespace corvane
