#pragma once

// Lists one directory with everything the scanners need, in as few system calls
// as the host allows. Plain procedural interface: results as a status, reasons as
// errno values through an optional out-pointer, memory released with free().

#include <cstddef>
#include <cstdint>

namespace corvane {

enum BulkEntryKind : std::uint8_t {
    BulkEntryKindOther = 0,
    BulkEntryKindRegularFile = 1,
    BulkEntryKindDirectory = 2,
    BulkEntryKindSymbolicLink = 3,
};

struct BulkDirectoryEntry {
    const char* name; // NUL-terminated, points into the listing's name block
    std::uint8_t kind; // a BulkEntryKind
    bool isMountPoint;
    bool mayShareBlocks;
    std::uint32_t errorCode; // errno of a problem with this entry alone, 0 when read cleanly
    std::uint64_t device;
    std::uint64_t fileIdentifier;
    std::uint32_t linkCount; // 1 for everything but regular files
    std::int64_t logicalSize; // 0 for everything but regular files
    std::int64_t allocatedSize; // 0 for everything but regular files
    std::int64_t modificationSeconds;
    std::int32_t modificationNanoseconds;
    std::int64_t creationSeconds; // 0 where the file system keeps no birth time
    std::int64_t accessSeconds;
    std::uint32_t flags; // BSD file flags; this host has none, so always 0
    std::uint16_t nameLength; // bytes before the NUL
};

// Owned by the caller. All names live in one block so that a listing costs a
// couple of allocations, not one per entry.
struct BulkDirectoryListing {
    BulkDirectoryEntry* entries; // null when empty
    std::int64_t count;
    char* names;
};

// 0 with the listing filled, or -1 with the reason in *error and the listing empty.
// A symbolic link given as the path is never followed: like a file, it fails with
// ENOTDIR (the kernel checks O_DIRECTORY before O_NOFOLLOW).
int listDirectoryBulk(const char* path, BulkDirectoryListing* listing, std::int32_t* error);

// The same with only the names, kinds and inode numbers the directory records give, for a walk
// that decides from names and kinds alone: a child is examined only when its record gives no
// kind, so every other field is 0.
int listDirectoryKinds(const char* path, BulkDirectoryListing* listing, std::int32_t* error);

// The same, with every folder examined as listDirectoryBulk examines it, for a walk that must not
// enter mount points: only files, links and other entries whose record gives their kind go
// unexamined, with device 0 and every field after the inode number 0. In a folder that can be
// read but not searched every child is examined, so each is listed with the error that gives, as
// listDirectoryBulk lists it.
int listDirectoryKindsAndFolders(const char* path, BulkDirectoryListing* listing, std::int32_t* error);

class ListingBuilder;

// listDirectoryBulk into a builder the caller keeps from one listing to the next, so a
// walk does not allocate per directory. The builder is cleared first, and left empty
// on failure.
int listDirectoryBulkInto(const char* path, ListingBuilder& builder, std::int32_t* error);

// Frees every name and the array; a null listing is ignored, a second call is harmless.
void freeDirectoryListing(BulkDirectoryListing* listing);

// Reads the next batch of raw directory records of an open directory into buffer:
// the byte count, 0 at the end, or -1 with errno set. The production source is getdents64.
using DirectoryBatchSource = long (*)(int directoryDescriptor, void* buffer, std::size_t size, void* context);

// listDirectoryBulk with the record source replaced, so a damaged stream can be simulated.
int listDirectoryBulkFrom(const char* path, BulkDirectoryListing* listing, std::int32_t* error,
                          DirectoryBatchSource source, void* context);

// listDirectoryKindsAndFolders with the record source replaced, so records without kinds can be given.
int listDirectoryKindsAndFoldersFrom(const char* path, BulkDirectoryListing* listing, std::int32_t* error,
                                     DirectoryBatchSource source, void* context);

long readDirectoryBatch(int directoryDescriptor, void* buffer, std::size_t size, void* context);

// The entry array's growth: 128 first, then doubling. False when the next size
// (in entries or in bytes) would overflow.
bool nextListingCapacity(std::int64_t capacity, std::int64_t* next);

} // namespace corvane
