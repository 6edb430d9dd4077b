#pragma once

#include "tools/duplicates/DuplicateContentFingerprints.h"
#include "tools/duplicates/DuplicateFileItem.h"

#include <QString>

#include <optional>

namespace corvane {

class DuplicateContentReader;

// A copy read again before it is removed.
struct DuplicateCopyCheck {
    // Still its group's identity ("<size>:<full digest>"): same size, same bytes.
    bool matches = false;
    // What was read, through the one descriptor the content came from; none when the copy could
    // not be read whole.
    std::optional<FingerprintSource> source;
    // The folder whose entry the copy's name is, as its path leads there: two paths with the same
    // folder and name are one entry (a second mount of it), not two names of the file.
    std::optional<FileIdentity> folder;

    bool operator==(const DuplicateCopyCheck&) const = default;
};

// Reads the copy again, as a regular file (or a package's folder) and never through a final
// link, and compares its size and its full fingerprint with `expected`; the folder holding it is
// looked up on the file system. A copy that cannot be read does not match. Any thread.
DuplicateCopyCheck checkDuplicateCopy(const DuplicateContentReader& reader, const DuplicateFileItem& item,
                                      const QString& expected);

} // namespace corvane
