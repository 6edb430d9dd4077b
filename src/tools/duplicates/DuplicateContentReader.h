#pragma once

#include "tools/duplicates/DuplicateContentFingerprints.h"

#include <QByteArray>

#include <memory>
#include <stop_token>
#include <vector>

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

    // The fingerprints of several files at once, in order: files of one recorded size for the
    // partial one, likely copies for the full one. A reader may share the work between them;
    // by default each file is read on its own.
    virtual std::vector<ContentFingerprintOutcome> partialFileHashesOfOneSize(const std::vector<QByteArray>& paths,
                                                                              qint64 logicalSize,
                                                                              const std::stop_token& stop) const;
    virtual std::vector<ContentFingerprintOutcome> fullFileHashesTogether(const std::vector<QByteArray>& paths,
                                                                          const std::stop_token& stop) const;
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
    std::vector<ContentFingerprintOutcome> partialFileHashesOfOneSize(const std::vector<QByteArray>& paths,
                                                                      qint64 logicalSize,
                                                                      const std::stop_token& stop) const override;
    std::vector<ContentFingerprintOutcome> fullFileHashesTogether(const std::vector<QByteArray>& paths,
                                                                  const std::stop_token& stop) const override;
};

} // namespace corvane
