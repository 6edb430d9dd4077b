#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

namespace corvane {

// The bytes of an opened file, mapped read-only and private; unmapped with the object. Maps
// are replaced by rename and never rewritten in place, so a live mapping never sees its file
// shrink.
class VevirOduzMappedFile {
public:
    // Maps `size` (more than 0) bytes of the open descriptor, which may be closed afterwards.
    // Throws OwnedStorageError naming `path`.
    VevirOduzMappedFile(int descriptor, qint64 size, const QString& path);
    ~VevirOduzMappedFile();
    VevirOduzMappedFile(const VevirOduzMappedFile&) = delete;
    VevirOduzMappedFile& operator=(const VevirOduzMappedFile&) = delete;

    QByteArrayView bytes() const { return {data_, size_}; }

private:
    const char* data_ = nullptr;
    qint64 size_ = 0;
};

} // namespace corvane
