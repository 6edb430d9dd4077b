#pragma once

#include "disk/FileTimestamp.h"
#include "platform/fs/FileIdentity.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

namespace corvane {

// What one content fingerprint gave.
struct ContentFingerprintOutcome {
    std::optional<QString> digest; // SHA-256, 64 lower-case hexadecimal digits
    int error = 0; // errno of the open, positioning or read that failed; never with a digest
    // Only beside a partial digest, when its reads took in the whole file: the full digest too.
    std::optional<QString> fullDigest;

    bool operator==(const ContentFingerprintOutcome&) const = default;
};

// The file, or the package's folder, a full fingerprint read, as the descriptor it read through
// gave it when it was opened: what a later act can tell it by.
struct FingerprintSource {
    FileIdentity identity;
    qint64 size = 0; // a file's; 0 for a package
    FileTimestamp modificationDate;
    bool isFolder = false;
    std::uint64_t linkCount = 1; // names the file has on its volume

    bool operator==(const FingerprintSource&) const = default;
};

// The content fingerprints that duplicate detection compares and the fingerprint cache keeps.
// Cached digests meet fresh ones across scans, so the byte stream each one hashes is a stored
// format and must not change. In the streams a separator is one zero byte and numbers are
// decimal ASCII digits. Files are opened without following a link, without changing their
// access time and only when they are regular files. Each throws CancellationError when stop is
// asked; any thread may run them, side by side.

// Up to three single reads of 64 KiB at the offsets 0, size ÷ 2 − 32,768 and size − 65,536
// (those below 0 or repeated counted once), for each read that gave bytes: the offset, a
// separator and the bytes. No digest when no read gave a byte. The size is the one recorded
// for the candidate; the file is not asked again.
ContentFingerprintOutcome partialFileHash(const QByteArray& path, qint64 logicalSize, const std::stop_token& stop);

// The partial fingerprints of files of one recorded size, in order, each as partialFileHash gives
// it; a file whose slices equal those of one before it takes that digest without hashing again.
// When such slices are the whole of both files (none larger than the three slices), both are
// given their full digest as well, as fullFileHash gives it, so neither need be read again.
std::vector<ContentFingerprintOutcome> partialFileHashesOfOneSize(const std::vector<QByteArray>& paths,
                                                                  qint64 logicalSize, const std::stop_token& stop);

// The whole content, read in 1 MiB pieces. With `source`, what was read goes there once the
// file is open.
ContentFingerprintOutcome fullFileHash(const QByteArray& path, const std::stop_token& stop,
                                       FingerprintSource* source = nullptr);

// The full fingerprints of files, in order, each as fullFileHash gives it; the files are read side
// by side, so content they share is hashed once.
std::vector<ContentFingerprintOutcome> fullFileHashesTogether(const std::vector<QByteArray>& paths,
                                                              const std::stop_token& stop);

// Lets go of the read buffers the fingerprints keep between files while none is running; for
// the end of a scan's reading.
void releaseIdleFingerprintBuffers();

// For each entry of the package listing in order: its relative path, a separator, its size, a
// separator, a link's target (empty for a file) and a separator. No file content is read. No
// digest when the package lists nothing.
ContentFingerprintOutcome partialPackageHash(const QByteArray& path, const std::stop_token& stop);

// For each entry in order: its relative path, a separator, its size and a separator; then a
// link's target and a separator, or a file's whole content with nothing after it. No digest
// when the package lists nothing; an error when a file cannot be read or part of the package
// could not be listed. With `source`, the package's folder goes there once it is open.
ContentFingerprintOutcome fullPackageHash(const QByteArray& path, const std::stop_token& stop,
                                          FingerprintSource* source = nullptr);

} // namespace corvane
