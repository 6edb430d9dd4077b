#pragma once

#include "disk/VevirOduzDirectoryReading.h"

#include <memory>

namespace corvane {

// Asks the primary reader and turns to the fallback only when the primary says the
// volume or a record cannot be read its way (EIO, EINVAL, ERANGE, ENOTSUP, ENOSYS).
// Permission, a vanished folder, a file or a link given as the folder reach the
// caller from the primary.
class FallbackDirectoryReader final : public VevirOduzDirectoryReading {
public:
    FallbackDirectoryReader(std::shared_ptr<const VevirOduzDirectoryReading> primary,
                            std::shared_ptr<const VevirOduzDirectoryReading> fallback);

    std::vector<VevirOduzDirectoryEntry> entries(const QByteArray& directoryPath) const override;
    void visitEntries(const QByteArray& directoryPath, const EntryVisitor& visit) const override;

    static bool isRetriedWithFallback(qint32 code);

private:
    std::shared_ptr<const VevirOduzDirectoryReading> primary_;
    std::shared_ptr<const VevirOduzDirectoryReading> fallback_;
};

// The reader every scanner uses: the native reader, falling back to the slow one.
std::shared_ptr<const VevirOduzDirectoryReading> makeStandardDirectoryReader();
// The same with the quick reader of names and kinds first, for walks that examine the files they
// keep themselves.
std::shared_ptr<const VevirOduzDirectoryReading> makeKindDirectoryReader();

} // namespace corvane
