#pragma once

#include "tools/scanning/ScanFinding.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>
#include <QUuid>

#include <array>
#include <map>
#include <optional>

namespace corvane {

// What a personal scan found so far, per kind of file name: bytes, count and the three
// largest files, handed to Smart Scan as one finding per kind.
struct LargeFileKindTally {
    // In case order; the index of a kind is its place here.
    enum class Kind { videos, diskImages, archives, documents, images, audio, other };

    struct File {
        QString name;
        QString relativePath;
        qint64 bytes = 0;
        std::optional<QDateTime> lastUsed;

        bool operator==(const File&) const = default;
    };

    // A kind that has had no file is in none of the three.
    std::map<Kind, qint64> bytes;
    std::map<Kind, qint64> counts;
    std::map<Kind, QList<File>> biggest; // at most three, largest first

    // Counts the file under the kind of its name. Of files of equal size the earlier stays.
    void add(const QString& name, const QString& relativePath, qint64 fileBytes,
             const std::optional<QDateTime>& lastUsed);

    // One finding per kind that has files, in case order.
    QList<ScanFinding> findings() const;
    std::optional<ScanFinding> finding(Kind kind) const;

    // By the last extension of the name alone (archive.tar.gz is an archive, by "gz").
    static Kind kind(const QString& fileName);

    bool operator==(const LargeFileKindTally&) const = default;
};

inline constexpr std::array allLargeFileTallyKinds = {
    LargeFileKindTally::Kind::videos,    LargeFileKindTally::Kind::diskImages, LargeFileKindTally::Kind::archives,
    LargeFileKindTally::Kind::documents, LargeFileKindTally::Kind::images,     LargeFileKindTally::Kind::audio,
    LargeFileKindTally::Kind::other};

QString toString(LargeFileKindTally::Kind kind);
std::optional<LargeFileKindTally::Kind> largeFileTallyKindFromString(QStringView text);

// The finding's title ("Disk images").
QString title(LargeFileKindTally::Kind kind);

// The same in every scan and run, so a kind's finding keeps its identity:
// 00000000-0000-4000-8000- and the kind's index in twelve digits.
QUuid findingIdentifier(LargeFileKindTally::Kind kind);

} // namespace corvane
