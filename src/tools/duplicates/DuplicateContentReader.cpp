/*
 * Supplies content fingerprints in two layers: the base class turns a batch into one virtual call
 * per path, and the file system reader passes each request to the free function of the same name.
 * Whichever layer answers a batch, an outcome sits at the index of its path. Neither class has
 * fields, so a reader carries nothing from one call to the next.
 */
#include "tools/duplicates/DuplicateContentReader.h"

namespace corvane {

std::vector<ContentFingerprintOutcome>
DuplicateContentReader::partialFileHashesOfOneSize(const std::vector<QByteArray>& paths, qint64 logicalSize,
                                                   const std::stop_token& stop) const
{
    // A file that cannot be read leaves its error in its own slot and the loop goes on; a
    // CancellationError leaves the function and drops the outcomes gathered so far.
    std::vector<ContentFingerprintOutcome> outcomes;
    outcomes.reserve(paths.size());
    for (const QByteArray& path : paths)
        outcomes.push_back(partialFileHash(path, logicalSize, stop));
    return outcomes;
}

std::vector<ContentFingerprintOutcome>
DuplicateContentReader::fullFileHashesTogether(const std::vector<QByteArray>& paths, const std::stop_token& stop) const
{
    std::vector<ContentFingerprintOutcome> outcomes;
    outcomes.reserve(paths.size());
    // A batch has no place for a FingerprintSource, so null is passed for each file.
    for (const QByteArray& path : paths)
        outcomes.push_back(fullFileHash(path, stop, nullptr));
    return outcomes;
}

ContentFingerprintOutcome FileSystemDuplicateContentReader::partialFileHash(const QByteArray& path, qint64 logicalSize,
                                                                            const std::stop_token& stop) const
{
    // The namespace qualifier is needed: a bare partialFileHash would find this member first and
    // call itself without end. The same holds for the calls below.
    return corvane::partialFileHash(path, logicalSize, stop);
}

ContentFingerprintOutcome FileSystemDuplicateContentReader::fullFileHash(const QByteArray& path,
                                                                         const std::stop_token& stop,
                                                                         FingerprintSource* source) const
{
    return corvane::fullFileHash(path, stop, source);
}

ContentFingerprintOutcome FileSystemDuplicateContentReader::partialPackageHash(const QByteArray& path,
                                                                               const std::stop_token& stop) const
{
    return corvane::partialPackageHash(path, stop);
}

ContentFingerprintOutcome FileSystemDuplicateContentReader::fullPackageHash(const QByteArray& path,
                                                                            const std::stop_token& stop,
                                                                            FingerprintSource* source) const
{
    return corvane::fullPackageHash(path, stop, source);
}

std::vector<ContentFingerprintOutcome>
FileSystemDuplicateContentReader::partialFileHashesOfOneSize(const std::vector<QByteArray>& paths, qint64 logicalSize,
                                                             const std::stop_token& stop) const
{
    // Replaces the base loop, which handles one file at a time and so cannot reuse a digest
    // between equal files.
    return corvane::partialFileHashesOfOneSize(paths, logicalSize, stop);
}

std::vector<ContentFingerprintOutcome>
FileSystemDuplicateContentReader::fullFileHashesTogether(const std::vector<QByteArray>& paths,
                                                         const std::stop_token& stop) const
{
    return corvane::fullFileHashesTogether(paths, stop);
}

} // namespace corvane
