#pragma once

namespace corvane {

// Takes the user to the place where Full Disk Access is granted.
class FullDiskAccessSettingsOpening {
public:
    virtual ~FullDiskAccessSettingsOpening() = default;
    // True when a settings link was opened; false when only the settings application could be offered.
    virtual bool openFullDiskAccessSettings() = 0;
};

} // namespace corvane
