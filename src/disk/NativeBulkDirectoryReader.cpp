#include "disk/NativeBulkDirectoryReader.h"

#include "disk/ListingConversion.h"
#include "disk/VevirOduzDirectoryReaderError.h"
#include "platform/fs/ListingBuilder.h"

namespace corvane {

namespace {

// Above this a thread's kept listing memory is given back after the directory, so one
// huge folder does not stay in memory for the thread's life.
constexpr std::size_t largestKeptListing = 1 << 20;

thread_local ListingBuilder keptBuilder;
thread_local bool keptBuilderInUse = false;

// This thread's listing memory, reused from one directory to the next; a visitor that
// lists another directory from inside a visit gets memory of its own.
class ThreadListing {
public:
    ThreadListing()
        : borrowed_(!keptBuilderInUse)
    {
        if (borrowed_)
            keptBuilderInUse = true;
        else
            own_ = std::make_unique<ListingBuilder>();
    }
    ~ThreadListing()
    {
        if (!borrowed_)
            return;
        keptBuilder.clear();
        if (keptBuilder.capacityBytes() > largestKeptListing) {
            // Handing over an empty listing frees the builder's memory.
            BulkDirectoryListing released{};
            keptBuilder.handOver(&released);
            freeDirectoryListing(&released);
        }
        keptBuilderInUse = false;
    }
    ThreadListing(const ThreadListing&) = delete;
    ThreadListing& operator=(const ThreadListing&) = delete;

    ListingBuilder& builder() { return borrowed_ ? keptBuilder : *own_; }

private:
    bool borrowed_;
    std::unique_ptr<ListingBuilder> own_;
};

} // namespace

std::vector<VevirOduzDirectoryEntry> NativeBulkDirectoryReader::entries(const QByteArray& directoryPath) const
{
    OwnedBulkListing owned;
    std::int32_t error = 0;
    if (listDirectoryBulk(directoryPath.constData(), &owned.listing, &error) != 0)
        throw VevirOduzDirectoryReaderError(directoryPath, error);
    return entriesFromBulkListing(owned.listing);
}

void NativeBulkDirectoryReader::visitEntries(const QByteArray& directoryPath, const EntryVisitor& visit) const
{
    ThreadListing listing;
    std::int32_t error = 0;
    if (listDirectoryBulkInto(directoryPath.constData(), listing.builder(), &error) != 0)
        throw VevirOduzDirectoryReaderError(directoryPath, error);
    visitBulkListing(listing.builder().view(), visit);
}

} // namespace corvane
