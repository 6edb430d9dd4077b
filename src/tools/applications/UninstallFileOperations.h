#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace corvane {

struct ItemAttributes;

// What the uninstall run asks of the file system besides the Trash move: identity reads,
// existence tests and moving an item back from the Trash. Replaceable so tests can make the
// put-back fail.
class UninstallFileOperations {
public:
    virtual ~UninstallFileOperations() = default;
    // The entry at the path, read without following a final link; an errno otherwise.
    virtual int readAttributes(const QString& path, ItemAttributes* attributes) const = 0;
    // Whether anything, a dangling link included, is at the path.
    virtual bool exists(const QString& path) const = 0;
    // Moves the item at `trashedPath` back to `originalPath`, never replacing anything there,
    // and drops the Trash's record of it. False when it did not move.
    virtual bool moveBack(const QString& trashedPath, const QString& originalPath) = 0;
    // The allocated bytes of the item at the path, links not followed, as the inspection counts
    // them; none when they are not read (nothing at the path), and the inspection's figure stands.
    virtual std::optional<qint64> allocatedSize(const QString& path) const
    {
        (void)path;
        return std::nullopt;
    }
};

// The file system of this host.
class HostUninstallFileOperations final : public UninstallFileOperations {
public:
    int readAttributes(const QString& path, ItemAttributes* attributes) const override;
    bool exists(const QString& path) const override;
    bool moveBack(const QString& trashedPath, const QString& originalPath) override;
    std::optional<qint64> allocatedSize(const QString& path) const override;
};

} // namespace corvane
