/*
 * Gives a file descriptor a single owner that can be moved but not copied, with -1 standing for
 * none. Closing goes through reset(), which the destructor and move assignment share.
 */
#pragma once

#include <unistd.h>

#include <utility>

namespace corvane::process_internal {

// Closes its descriptor exactly once; a close failure is ignored because nothing can be done about it.
class OwnedDescriptor {
public:
    OwnedDescriptor() = default;
    explicit OwnedDescriptor(int descriptor)
        : descriptor_(descriptor)
    {
    }
    // The source is left at -1, so its destructor closes nothing.
    OwnedDescriptor(OwnedDescriptor&& other) noexcept
        : descriptor_(std::exchange(other.descriptor_, -1))
    {
    }
    OwnedDescriptor& operator=(OwnedDescriptor&& other) noexcept
    {
        // Without this check a self-move would end up holding -1 and lose the descriptor.
        if (this != &other)
            reset(std::exchange(other.descriptor_, -1));
        return *this;
    }
    OwnedDescriptor(const OwnedDescriptor&) = delete;
    OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;
    ~OwnedDescriptor() { reset(); }

    int get() const { return descriptor_; }
    bool isOpen() const { return descriptor_ >= 0; }

    void reset(int descriptor = -1)
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        descriptor_ = descriptor;
    }

private:
    int descriptor_ = -1;
};

} // namespace corvane::process_internal
