/*
 * Maps an opened file into memory for reading and holds the mapping for as long as the object
 * lives.
 */
#include "tools/veviroduz/VevirOduzMappedFile.h"

#include "storage/owned/OwnedStorageError.h"

#include <cerrno>
#include <limits>

#include <sys/mman.h>

namespace corvane {

VevirOduzMappedFile::VevirOduzMappedFile(int descriptor, qint64 size, const QString& path)
    : size_(size)
{
    // mmap() refuses a length of 0, and a size beyond size_t would be cut short by the cast below.
    if (size <= 0 || static_cast<quint64>(size) > std::numeric_limits<size_t>::max())
        throw OwnedStorageError(QStringLiteral("Mapping"), path, OwnedStorageError::reasonForErrno(EINVAL));
    void* const mapping = ::mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_PRIVATE, descriptor, 0);
    if (mapping == MAP_FAILED)
        throw OwnedStorageError(QStringLiteral("Mapping"), path, OwnedStorageError::reasonForErrno(errno));
    // A constructor that throws runs no destructor, so munmap() never gets a failed mapping.
    data_ = static_cast<const char*>(mapping);
}

VevirOduzMappedFile::~VevirOduzMappedFile()
{
    ::munmap(const_cast<char*>(data_), static_cast<size_t>(size_));
}

} // namespace corvane
