#pragma once

#include "access/FullDiskAccessSettingsOpening.h"

#include <QString>
#include <QStringList>

#include <functional>

class QUrl;

namespace corvane {

// Opens the Full Disk Access settings through the desktop's link handling, falling back to opening
// the settings application. Main thread. This host's desktop handles neither, so by default nothing
// is tried, the answer is false and canOpenSettings says so; the links stay here for a desktop
// that can take them.
class MacFullDiskAccessSettingsOpener final : public FullDiskAccessSettingsOpening {
public:
    using OpenURL = std::function<bool(const QUrl&)>;
    using OpenApplication = std::function<void(const QString& applicationPath)>;

    MacFullDiskAccessSettingsOpener();
    MacFullDiskAccessSettingsOpener(OpenURL openURL, OpenApplication openApplication);

    // The settings links, most specific first.
    static QStringList fullDiskAccessLinks();
    static QString settingsApplicationPath();

    bool openFullDiskAccessSettings() override;
    bool canOpenSettings() const override { return canOpen_; }

private:
    OpenURL openURL_;
    OpenApplication openApplication_;
    bool canOpen_ = true;
};

} // namespace corvane
