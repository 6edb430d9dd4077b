#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace corvane {

// How far a cloud item's content is on the disk.
enum class UbiquitousDownloadingStatus { notDownloaded, downloaded, current };

// What the personal scan asks of one file beyond its listing: its dates, its content type and
// whether it is a cloud item.
struct PersonalFileResourceValues {
    std::optional<QDateTime> creationDate;
    std::optional<QDateTime> contentAccessDate;
    std::optional<QString> contentType;
    bool isUbiquitousItem = false;
    std::optional<UbiquitousDownloadingStatus> downloadingStatus;

    // A cloud item whose latest version is not wholly on the disk.
    bool isNotFullyDownloaded() const
    {
        return isUbiquitousItem && downloadingStatus != UbiquitousDownloadingStatus::current;
    }

    bool operator==(const PersonalFileResourceValues&) const = default;
};

// None when the file cannot be read.
using PersonalFileResourceValueReader =
    std::function<std::optional<PersonalFileResourceValues>(const QByteArray& path, const QString& name)>;

// This host's values: birth and access times from the file itself, never following a final
// link and without opening it, the content type by the name's extension. No cloud storage
// here, so nothing is a cloud item.
std::optional<PersonalFileResourceValues> readHostResourceValues(const QByteArray& path, const QString& name);

} // namespace corvane
