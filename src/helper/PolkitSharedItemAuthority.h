#pragma once

#include "helper/SharedItemAuthorization.h"

#include <QString>

#include <optional>

class QDBusMessage;

namespace corvane {

// Asks polkit, the system's authorization service, on the system bus: CheckAuthorization of an
// action for the client as a "unix-process" subject (process number, start time and user),
// letting polkit ask an administrator where the policy wants one. The policy gives shared-item
// removal auth_admin_keep, and the system-wide maintenance acts yes for an active local session.
class PolkitSharedItemAuthority final : public SharedItemAuthorizing {
public:
    // The system bus; tests give the address of a bus of their own.
    explicit PolkitSharedItemAuthority(QString busAddress = QString());

    bool authorizes(QStringView action, const MaintenanceClientProcess& client,
                    std::chrono::milliseconds timeLimit) const override;

    // The CheckAuthorization call of the action for the client; none when its start time is unknown.
    static std::optional<QDBusMessage> checkAuthorizationCall(QStringView action,
                                                              const MaintenanceClientProcess& client);
    // Whether polkit's reply says the subject is authorized; an error or anything else is no.
    static bool isAuthorizedReply(const QDBusMessage& reply);

private:
    QString busAddress_;
};

} // namespace corvane
