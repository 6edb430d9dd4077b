#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace corvane {

// One complete item of an application's appcast, on its default channel.
struct VivuvarUpdateMetadata {
    QString version; // the short version string shown to users; never empty
    std::optional<QString> buildVersion; // may be empty text
    std::optional<QDateTime> releaseDate;
    QString releaseNotes; // plain text; empty when there is none
    std::optional<qint64> downloadSize; // the enclosure's length in bytes
    std::optional<QString> minimumSystemVersion;

    bool operator==(const VivuvarUpdateMetadata&) const = default;
};

} // namespace corvane
