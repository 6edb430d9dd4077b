#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace corvane {

class RemovedPaths;

// What one tool's last scan found, item by item, kept on disk beside the figure its start page
// shows, so that a removal heard while the tool holds no result (after a relaunch, or before its
// page was opened) still lowers that figure by what went.
struct LastScanRecord {
    // How a set of found paths adds to the figure.
    enum class Counting : quint8 {
        each = 0, // every path adds its own amount while it is there
        allButOne = 1, // copies of one another: all could go but one, the smallest, which stays
        untilAllGone = 2, // one finding standing for several places: it counts until all went
    };
    struct Entry {
        QByteArray path; // the path's bytes, absolute
        qint64 amount = 0; // bytes, or 1 for a counted item
        bool operator==(const Entry&) const = default;
    };
    struct Group {
        Counting counting = Counting::each;
        QList<Entry> entries;
        bool operator==(const Group&) const = default;
        qint64 figure() const;
    };

    QDateTime scannedAt; // the stored date of the scan this record is of, to the millisecond
    QList<Group> groups;

    bool operator==(const LastScanRecord&) const = default;

    // Takes the paths the removal covers (a folder takes what is under it) off the record and
    // returns by how much the figure comes down. A path that went with its bytes known from inside
    // a folder found on its own lowers that folder by them.
    qint64 takeOff(const RemovedPaths& removed);

    QByteArray encoded() const;
    // The record, or nothing when the bytes are not one whole: a wrong mark, a length past the
    // end, a path that is empty, relative or holds a NUL, a negative amount, an unknown counting,
    // trailing bytes.
    static std::optional<LastScanRecord> decoded(QByteArrayView bytes);

private:
    qint64 takeOffWhatWentFromInside(const QHash<QString, qint64>& sizes, const QSet<QByteArray>& taken);
};

} // namespace corvane
