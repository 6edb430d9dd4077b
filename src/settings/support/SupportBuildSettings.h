#pragma once

#include <QByteArray>
#include <QString>

namespace corvane {

// What the build says about this copy of the application and where support reaches its maker.
struct SupportBuildSettings {
    QString version; // empty when the build sets none
    QString build; // empty when the build sets none
    QString supportAddress;
    QString reportHost;
    // PEM certificates this build trusts for the report host besides the system's; usually none.
    QByteArray reportAuthority;

    static SupportBuildSettings fromBuild();
};

} // namespace corvane
