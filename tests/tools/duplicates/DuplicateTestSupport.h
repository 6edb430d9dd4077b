#pragma once

#include "tools/duplicates/DuplicateCandidateFile.h"
#include "tools/duplicates/DuplicateContentReader.h"
#include "tools/duplicates/DuplicateGroup.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QString>
#include <QStringList>

#include <mutex>
#include <stdexcept>
#include <vector>

#include <sys/stat.h>

namespace corvane::test {

// The lower-case SHA-256 of a stream, from Qt's own implementation rather than the code's.
inline QString sha256Text(const QByteArray& stream)
{
    return QString::fromLatin1(QCryptographicHash::hash(stream, QCryptographicHash::Sha256).toHex());
}

// Bytes that differ from one offset to the next, so a slice taken at the wrong place shows.
inline QByteArray patternBytes(qsizetype size, int seed = 0)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype index = 0; index < size; ++index)
        bytes[index] = static_cast<char>((index * 31 + index / 251 + seed * 7) & 0xff);
    return bytes;
}

// A candidate filled from the file at path as a walk would fill it (lstat, no link followed).
inline DuplicateCandidateFile candidateFor(const QString& path, const QString& root, bool withIdentity = true)
{
    struct stat info {};
    const QByteArray bytes = QFile::encodeName(path);
    if (::lstat(bytes.constData(), &info) != 0)
        throw std::runtime_error("cannot read " + path.toStdString());
    DuplicateCandidateFile candidate;
    candidate.url = bytes;
    candidate.relativePathStart = QFile::encodeName(root).size() + 1;
    candidate.logicalSize = info.st_size;
    candidate.allocatedSize = static_cast<qint64>(info.st_blocks) * 512;
    candidate.modificationDate = FileTimestamp{info.st_mtim.tv_sec, static_cast<qint32>(info.st_mtim.tv_nsec)};
    candidate.duplicateCategory =
        S_ISDIR(info.st_mode) ? DuplicateCategory::applications : duplicateCategoryOfPath(path);
    candidate.isPackage = S_ISDIR(info.st_mode);
    if (withIdentity)
        candidate.identity = FileIdentity{info.st_dev, info.st_ino};
    return candidate;
}

// A copy found at `path`, as the detector reports it; the id is the path unless one is given.
inline DuplicateFileItem duplicateCopy(const QString& path, qint64 allocatedSize = 4096, QString id = {})
{
    DuplicateFileItem item;
    item.id = id.isEmpty() ? path : std::move(id);
    item.url = QFile::encodeName(path);
    item.displayName = path.section(QLatin1Char('/'), -1);
    item.logicalSize = allocatedSize;
    item.allocatedSize = allocatedSize;
    item.duplicateCategory = duplicateCategoryOfPath(path);
    item.category = toString(item.duplicateCategory);
    return item;
}

// A group of identical copies known by `key` ("<size>:<digest>" in a real result).
inline DuplicateGroup duplicateGroup(const QString& key, std::vector<DuplicateFileItem> items)
{
    DuplicateGroup group;
    group.id = key;
    group.fullHash = key;
    group.fileSize = items.empty() ? 0 : items.front().logicalSize;
    group.items = std::move(items);
    return group;
}

// Counts what the detector reads and passes every call on to the file system.
class CountingContentReader final : public DuplicateContentReader {
public:
    ContentFingerprintOutcome partialFileHash(const QByteArray& path, qint64 logicalSize,
                                              const std::stop_token& stop) const override
    {
        note(partialReads_, path);
        return files_.partialFileHash(path, logicalSize, stop);
    }
    ContentFingerprintOutcome fullFileHash(const QByteArray& path, const std::stop_token& stop,
                                           FingerprintSource* source) const override
    {
        note(fullReads_, path);
        if (beforeFullRead)
            beforeFullRead(path);
        return files_.fullFileHash(path, stop, source);
    }
    ContentFingerprintOutcome partialPackageHash(const QByteArray& path, const std::stop_token& stop) const override
    {
        note(partialReads_, path);
        return files_.partialPackageHash(path, stop);
    }
    ContentFingerprintOutcome fullPackageHash(const QByteArray& path, const std::stop_token& stop,
                                              FingerprintSource* source) const override
    {
        note(fullReads_, path);
        return files_.fullPackageHash(path, stop, source);
    }

    QStringList partialReads() const { return sorted(partialReads_); }
    QStringList fullReads() const { return sorted(fullReads_); }

    // Runs on the job thread before a full file read, once per read.
    std::function<void(const QByteArray& path)> beforeFullRead;

private:
    void note(QStringList& reads, const QByteArray& path) const
    {
        const std::lock_guard lock(mutex_);
        reads.append(QFile::decodeName(path));
    }
    QStringList sorted(const QStringList& reads) const
    {
        const std::lock_guard lock(mutex_);
        QStringList copy = reads;
        copy.sort();
        return copy;
    }

    FileSystemDuplicateContentReader files_;
    mutable std::mutex mutex_;
    mutable QStringList partialReads_;
    mutable QStringList fullReads_;
};

} // namespace corvane::test
