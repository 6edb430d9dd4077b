#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace corvane {

// Puts a downloaded, verified update in place of the running application and relaunches it.
// This host has none, so updates are offered for their information link only.
class UpdateInstaller {
public:
    virtual ~UpdateInstaller() = default;

    // None when the installation is under way (the application is about to end), else why not.
    virtual std::optional<QString> installAndRelaunch(const QByteArray& verifiedUpdate, const QString& version) = 0;
};

} // namespace corvane
