#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace corvane {

struct VevirOduzDirectoryEntry;

// Which folders of Maven's local repository may be counted and removed: only a whole version
// folder whose every artifact its "_remote.repositories" records as downloaded. Whether a path
// lies inside a repository at all is `isInsideMavenLocalRepository` of the cleanup rules.
namespace MavenLocalRepository {

struct Entry {
    enum class Kind : std::uint8_t { file, directory, other };

    QString name;
    Kind kind = Kind::other;

    bool operator==(const Entry&) const = default;
};

// An entry of a directory reader: `other` when its attributes could not be read, a link or
// anything but a regular file or folder.
Entry entryOf(const VevirOduzDirectoryEntry& listed);
QList<Entry> entriesOf(const std::vector<VevirOduzDirectoryEntry>& listed);

// The folder's items, links not followed. Throws the reader's error when the folder cannot
// be listed.
QList<Entry> entries(const QString& folderPath);

// The text of the folder's "_remote.repositories": none when it is missing, a link, not a
// regular file, larger than 1 MiB or unreadable. Invalid UTF-8 becomes U+FFFD.
std::optional<QString> remoteRepositoriesText(const QString& folderPath);

// The file names recorded as downloaded from a remote repository, then those installed locally.
std::pair<QSet<QString>, QSet<QString>> parseRemoteRepositories(const QString& text);

// Checksums, signatures, the resolver's status and the remote metadata files.
bool isBookkeepingFile(const QString& name);

// Whether the listed folder holds only files, no "maven-metadata-local.xml", and every artifact
// in it downloaded from a remote repository and never installed locally.
bool isDownloadedArtifactFolder(const QList<Entry>& entries, const QString& folderPath);

} // namespace MavenLocalRepository

} // namespace corvane
