#pragma once

#include <cstdint>
#include <string>

namespace corvane {

// A name for the file system that holds a path, stable across restarts, so that data
// saved about one disk is never taken for another's: the file system's UUID when the
// system lists one for the device, else the identifier the kernel reports for the
// file system ("FSID-" and 16 hexadecimal digits). Empty when neither is known.
std::string volumeIdentifier(const char* path, std::uint64_t device);

// The same with the folder of UUID-named device links given, for tests.
std::string volumeIdentifierFrom(const char* uuidLinkFolder, const char* path, std::uint64_t device);

} // namespace corvane
