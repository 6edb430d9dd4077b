/*
 * Owns one POSIX file descriptor, with -1 standing for none. Moves hand it over and leave the
 * source empty, copying is disabled, and destruction goes through reset, so a descriptor passes
 * from one owner to the next.
 */
#pragma once

#include <unistd.h>

#include <utility>

namespace corvane {

// Closes its descriptor exactly once.
class UniqueDescriptor {
public:
    UniqueDescriptor() = default;
    explicit UniqueDescriptor(int descriptor)
        : descriptor_(descriptor)
    {
    }
    UniqueDescriptor(UniqueDescriptor&& other) noexcept
        : descriptor_(std::exchange(other.descriptor_, -1))
    {
    }
    UniqueDescriptor& operator=(UniqueDescriptor&& other) noexcept
    {
        if (this != &other)
            reset(std::exchange(other.descriptor_, -1));
        return *this;
    }
    UniqueDescriptor(const UniqueDescriptor&) = delete;
    UniqueDescriptor& operator=(const UniqueDescriptor&) = delete;
    ~UniqueDescriptor() { reset(); }

    int get() const { return descriptor_; }
    bool isOpen() const { return descriptor_ >= 0; }
    // Hands the descriptor over, for a caller that must see close()'s result.
    int release() { return std::exchange(descriptor_, -1); }

    // Passing the descriptor already held would close it and keep its number, so a caller must
    // hand in a different one.
    void reset(int descriptor = -1)
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        descriptor_ = descriptor;
    }

private:
    int descriptor_ = -1;
};

} // namespace corvane
