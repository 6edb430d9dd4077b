#pragma once

#include "platform/fs/BulkDirectoryListing.h"

#include <cstddef>
#include <cstdint>

namespace corvane {

// Collects the entries of one listing: an array grown geometrically and one
// block for all names. Whatever is not handed over is freed with the builder,
// so a failed listing leaves nothing behind. A builder kept for many listings in a
// row allocates only when one is larger than all before it.
class ListingBuilder {
public:
    ListingBuilder() = default;
    ListingBuilder(const ListingBuilder&) = delete;
    ListingBuilder& operator=(const ListingBuilder&) = delete;
    ~ListingBuilder();

    // A zeroed entry (link count 1) carrying a copy of the name, valid until the
    // next append; null when memory runs out.
    BulkDirectoryEntry* append(const char* name, std::size_t length);

    // Moves everything into the listing and points each entry at its name.
    void handOver(BulkDirectoryListing* listing);

    // Points each entry at its name and lends the entries out; valid until the next
    // append, clear or hand-over.
    BulkDirectoryListing view();

    // Forgets the entries, keeping the memory for the next listing.
    void clear();

    // Bytes held for entries and names.
    std::size_t capacityBytes() const;

private:
    BulkDirectoryEntry* entries_ = nullptr;
    std::int64_t count_ = 0;
    std::int64_t capacity_ = 0;
    char* names_ = nullptr;
    std::size_t namesUsed_ = 0;
    std::size_t namesCapacity_ = 0;
};

} // namespace corvane
