#pragma once

namespace corvane {

// Whether the application may read the user's protected data.
class FullDiskAccessChecking {
public:
    virtual ~FullDiskAccessChecking() = default;
    virtual bool hasFullDiskAccess() const = 0;
};

} // namespace corvane
