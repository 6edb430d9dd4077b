#pragma once

#include "platform/foundation/AppError.h"

#include <QString>

namespace corvane {

// Why chosen permissions could not be taken back.
class ApplicationPermissionRevokeError final : public AppError {
public:
    enum class Case { resetFailed, unsupportedClient, toolMissing };

    // `service` is the kind's title ("Camera"), `bundleIdentifier` as the record stores it.
    static ApplicationPermissionRevokeError resetFailed(QString service, QString bundleIdentifier);
    static ApplicationPermissionRevokeError unsupportedClient();
    // The reset tool is not on this computer.
    static ApplicationPermissionRevokeError toolMissing();

    Case errorCase() const { return case_; }
    const QString& service() const { return service_; }
    const QString& bundleIdentifier() const { return bundleIdentifier_; }

    QString description() const override;

    bool operator==(const ApplicationPermissionRevokeError& other) const;

private:
    ApplicationPermissionRevokeError(Case errorCase, QString service, QString bundleIdentifier);

    Case case_;
    QString service_;
    QString bundleIdentifier_;
};

} // namespace corvane
