#pragma once

#include "tools/duplicates/DuplicateContentFingerprints.h"

#include <QByteArray>

#include <memory>
#include <stop_token>

namespace corvane {

// Where the duplicate detector gets its content fingerprints from. Called from several job
// threads at once; CancellationError passes through. A full fingerprint given a `source` tells
// there what it read (null when the caller does not ask).
class DuplicateContentReader {
public:
    virtual ~DuplicateContentReader() = default;

    virtual ContentFingerprintOutcome partialFileHash(const QByteArray& path, qint64 logicalSize,
                                                      const std::stop_token& stop) const = 0;
    virtual ContentFingerprintOutcome fullFileHash(const QByteArray& path, const std::stop_token& stop,
                                                   FingerprintSource* source) const = 0;
    virtual ContentFingerprintOutcome partialPackageHash(const QByteArray& path, const std::stop_token& stop) const = 0;
    virtual ContentFingerprintOutcome fullPackageHash(const QByteArray& path, const std::stop_token& stop,
                                                      FingerprintSource* source) const = 0;
};

// The fingerprints read from the file system.
class FileSystemDuplicateContentReader final : public DuplicateContentReader {
public:
    ContentFingerprintOutcome partialFileHash(const QByteArray& path, qint64 logicalSize,
                                              const std::stop_token& stop) const override;
    ContentFingerprintOutcome fullFileHash(const QByteArray& path, const std::stop_token& stop,
                                           FingerprintSource* source) const override;
    ContentFingerprintOutcome partialPackageHash(const QByteArray& path, const std::stop_token& stop) const override;
    ContentFingerprintOutcome fullPackageHash(const QByteArray& path, const std::stop_token& stop,
                                              FingerprintSource* source) const override;
};

} // namespace corvane
