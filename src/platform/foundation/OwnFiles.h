#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace corvane {

// The one way the application reads and writes its own files (settings, the disk index's
// snapshot, and any later store): a link at the file's name is never followed, a FIFO or
// device is never waited on, and a failed write never leaves less than the earlier file.

// What reading found at the name.
struct OwnFileRead {
    enum class Outcome {
        read, // `contents` holds the whole file
        missing, // nothing at the name
        notAFile, // a link, FIFO, device or socket: never opened through
        folder, // a folder at the name
        tooLarge, // more than the limit
        unreadable, // the system refused (permissions, I/O error)
    };
    Outcome outcome = Outcome::missing;
    QByteArray contents;
    QString problem; // what was found or went wrong, for the log; empty when read or missing
};

// Reads a regular file of at most `sizeLimit` bytes, reading no more than one byte past it.
OwnFileRead readOwnFile(const QString& path, qint64 sizeLimit);

// Writes a temporary sibling in full, syncs it and renames it over the name from the opened
// folder; missing folders above it are made as makeOwnFolders does, the file is 0600.
// Whatever was at the name, a link included, is replaced and never written through. On
// failure the temporary file is removed, the earlier file stays byte for byte and the
// sentence naming what failed is returned; nothing on success.
[[nodiscard]] std::optional<QString> writeOwnFile(const QString& path, const QByteArray& contents);

// What writeOwnFile reports, with the system's error beside the sentence for callers that pass
// the number on.
struct OwnFileWriteFailure {
    QString description;
    int error = 0;
};

// Whom the written file's permission bits follow.
enum class WrittenFileMode {
    privateToTheUser, // 0600, whatever was there
    keepsTheEarlierFiles, // a regular file at the name keeps its bits (another program's file); else 0600
};

[[nodiscard]] std::optional<OwnFileWriteFailure>
writeOwnFileReportingError(const QString& path, const QByteArray& contents,
                           WrittenFileMode mode = WrittenFileMode::privateToTheUser);

// Removes the entry at the name from its opened folder: a link goes as a link, its target
// untouched, and a folder is left in place. 0, or the system's error (ENOENT when nothing was
// there, EISDIR or EPERM for a folder).
int removeOwnFile(const QString& path);

// A folder makeOwnFolders could not make: the folder and the system's error (EEXIST when
// something other than a folder is in the way).
struct OwnFolderFailure {
    QString path;
    int error = 0;

    QString reason() const;
};

// Makes the folder and every missing folder above it, each readable by its owner only (0700)
// whoever makes it first; folders already there are left as they are.
[[nodiscard]] std::optional<OwnFolderFailure> makeOwnFolders(const QString& path);

} // namespace corvane
