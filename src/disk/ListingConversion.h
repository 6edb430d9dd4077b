#pragma once

#include "disk/VevirOduzDirectoryEntry.h"
#include "platform/fs/BulkDirectoryListing.h"

#include <functional>
#include <vector>

namespace corvane {

// Owns a platform listing and frees it however the conversion ends.
struct OwnedBulkListing {
    BulkDirectoryListing listing{};

    OwnedBulkListing() = default;
    OwnedBulkListing(const OwnedBulkListing&) = delete;
    OwnedBulkListing& operator=(const OwnedBulkListing&) = delete;
    ~OwnedBulkListing() { freeDirectoryListing(&listing); }
};

// Turns a listing of the platform layer into entries; the two readers differ in
// what they trust of it.
std::vector<VevirOduzDirectoryEntry> entriesFromBulkListing(const BulkDirectoryListing& listing);
std::vector<VevirOduzDirectoryEntry> entriesFromEntryByEntryListing(const BulkDirectoryListing& listing);
// A listing of kinds, where only the examined entries carry a device and so a native identity.
std::vector<VevirOduzDirectoryEntry> entriesFromKindListing(const BulkDirectoryListing& listing);

// The bulk reader's entries one at a time, in one entry value refilled for each, so no
// list of them is built.
void visitBulkListing(const BulkDirectoryListing& listing,
                      const std::function<void(const VevirOduzDirectoryEntry&)>& visit);

} // namespace corvane
