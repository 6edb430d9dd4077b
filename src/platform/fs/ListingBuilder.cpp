/*
 * Gathers a listing in two growing heap blocks, one for entries and one for NUL-terminated names
 * laid end to end. Appending stores only a name's length, and view() later derives the pointers by
 * walking those lengths, so entries and names must stay in the same order. After clear() the
 * blocks are reused; after handOver() the builder is empty and owns nothing.
 */
#include "platform/fs/ListingBuilder.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace corvane {

namespace {

constexpr std::size_t firstNamesCapacity = 4096;

} // namespace

ListingBuilder::~ListingBuilder()
{
    std::free(entries_);
    std::free(names_);
}

BulkDirectoryEntry* ListingBuilder::append(const char* name, std::size_t length)
{
    // The length is stored in 16 bits, so 65535 is the longest name accepted.
    if (length > std::numeric_limits<std::uint16_t>::max())
        return nullptr;

    if (count_ == capacity_) {
        std::int64_t next = 0;
        if (!nextListingCapacity(capacity_, &next))
            return nullptr;
        void* grown = std::realloc(entries_, static_cast<std::size_t>(next) * sizeof(BulkDirectoryEntry));
        if (grown == nullptr)
            return nullptr;
        // Stored at once because realloc has released the old block; if growing the names then
        // fails, the count is unchanged and the builder stays consistent.
        entries_ = static_cast<BulkDirectoryEntry*>(grown);
        capacity_ = next;
    }

    const std::size_t needed = length + 1;
    // With 4090 of 4096 bytes used, a 10-byte name needs 11 but 6 are free, so the block doubles
    // to 8192.
    if (namesCapacity_ - namesUsed_ < needed) {
        std::size_t next = namesCapacity_ == 0 ? firstNamesCapacity : namesCapacity_;
        while (next - namesUsed_ < needed) {
            if (next > std::numeric_limits<std::size_t>::max() / 2)
                return nullptr;
            next *= 2;
        }
        void* grown = std::realloc(names_, next);
        if (grown == nullptr)
            return nullptr;
        names_ = static_cast<char*>(grown);
        namesCapacity_ = next;
    }
    std::memcpy(names_ + namesUsed_, name, length);
    names_[namesUsed_ + length] = '\0';
    namesUsed_ += needed;

    BulkDirectoryEntry* entry = &entries_[count_++];
    std::memset(entry, 0, sizeof *entry);
    entry->linkCount = 1;
    entry->nameLength = static_cast<std::uint16_t>(length);
    return entry;
}

BulkDirectoryListing ListingBuilder::view()
{
    // Names were laid down in entry order, so each starts right after the previous NUL;
    // pointers are set only now because the block may have moved while growing.
    std::size_t offset = 0;
    for (std::int64_t index = 0; index < count_; ++index) {
        entries_[index].name = names_ + offset;
        offset += entries_[index].nameLength + 1u;
    }
    return {count_ > 0 ? entries_ : nullptr, count_, count_ > 0 ? names_ : nullptr};
}

void ListingBuilder::clear()
{
    count_ = 0;
    namesUsed_ = 0;
}

std::size_t ListingBuilder::capacityBytes() const
{
    return static_cast<std::size_t>(capacity_) * sizeof(BulkDirectoryEntry) + namesCapacity_;
}

void ListingBuilder::handOver(BulkDirectoryListing* listing)
{
    view();
    listing->entries = count_ > 0 ? entries_ : nullptr;
    listing->count = count_;
    listing->names = count_ > 0 ? names_ : nullptr;
    // An empty listing receives null pointers, so blocks kept from earlier use would leak unless
    // freed here.
    if (count_ == 0) {
        std::free(entries_);
        std::free(names_);
    }
    // Forgetting the blocks keeps the destructor from freeing what the listing now holds.
    entries_ = nullptr;
    names_ = nullptr;
    count_ = capacity_ = 0;
    namesUsed_ = namesCapacity_ = 0;
}

} // namespace corvane
