#pragma once

namespace corvane {

// Takes the user to the place where Full Disk Access is granted.
class FullDiskAccessSettingsOpening {
public:
    virtual ~FullDiskAccessSettingsOpening() = default;
    // True when a settings link was opened; false when only the settings application could be offered.
    virtual bool openFullDiskAccessSettings() = 0;
    // False where this system has no such place, so opening it could do nothing at all.
    virtual bool canOpenSettings() const { return true; }
};

} // namespace corvane
