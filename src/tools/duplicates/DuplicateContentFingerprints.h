#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <stop_token>

namespace corvane {

// What one content fingerprint gave.
struct ContentFingerprintOutcome {
    std::optional<QString> digest; // SHA-256, 64 lower-case hexadecimal digits
    int error = 0; // errno of the open, positioning or read that failed; never with a digest

    bool operator==(const ContentFingerprintOutcome&) const = default;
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

// The whole content, read in 1 MiB pieces.
ContentFingerprintOutcome fullFileHash(const QByteArray& path, const std::stop_token& stop);

// For each entry of the package listing in order: its relative path, a separator, its size, a
// separator, a link's target (empty for a file) and a separator. No file content is read. No
// digest when the package lists nothing.
ContentFingerprintOutcome partialPackageHash(const QByteArray& path, const std::stop_token& stop);

// For each entry in order: its relative path, a separator, its size and a separator; then a
// link's target and a separator, or a file's whole content with nothing after it. No digest
// when the package lists nothing; an error when a file cannot be read or part of the package
// could not be listed.
ContentFingerprintOutcome fullPackageHash(const QByteArray& path, const std::stop_token& stop);

} // namespace corvane
