#include "tools/duplicates/DuplicateContentReader.h"

namespace corvane {

ContentFingerprintOutcome FileSystemDuplicateContentReader::partialFileHash(const QByteArray& path, qint64 logicalSize,
                                                                            const std::stop_token& stop) const
{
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

} // namespace corvane
