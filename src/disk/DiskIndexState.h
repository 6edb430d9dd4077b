#pragma once

#include <QDateTime>

namespace corvane {

// Where the disk index stands. Only the values of the current kind take part in
// equality: walking compares its progress, ready its date.
struct DiskIndexState {
    enum class Kind {
        empty, // nothing loaded or walked yet
        walking, // a full walk runs; directories and bytes are its latest progress
        catchingUp, // a saved tree was loaded and the changes since are being applied
        ready, // the tree is current as of updatedAt
    };

    Kind kind = Kind::empty;
    qint64 directories = 0;
    qint64 bytes = 0;
    QDateTime updatedAt;

    static DiskIndexState walking(qint64 directories, qint64 bytes) { return {Kind::walking, directories, bytes, {}}; }
    static DiskIndexState catchingUp() { return {Kind::catchingUp, 0, 0, {}}; }
    static DiskIndexState ready(const QDateTime& updatedAt) { return {Kind::ready, 0, 0, updatedAt}; }

    bool operator==(const DiskIndexState& other) const
    {
        if (kind != other.kind)
            return false;
        if (kind == Kind::walking)
            return directories == other.directories && bytes == other.bytes;
        if (kind == Kind::ready)
            return updatedAt == other.updatedAt;
        return true;
    }
};

} // namespace corvane
