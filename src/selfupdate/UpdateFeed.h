#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace corvane {

// One release in the update feed.
struct UpdateFeedItem {
    QString version; // compared with the running version
    QString displayVersion; // shown to people; the version when the feed gives none
    std::optional<QString> description; // HTML
    std::optional<QUrl> informationLink;
    bool informationOnly = false;
    std::optional<QUrl> downloadUrl;
    QByteArray signature; // Base64 Ed25519 signature of the download

    bool operator==(const UpdateFeedItem&) const = default;
};

struct UpdateFeedParseResult {
    QList<UpdateFeedItem> items;
    QString error; // empty when the feed was read

    bool ok() const { return error.isEmpty(); }
};

// The namespace of the feed's own elements.
QString updateFeedNamespace();

// Reads an RSS 2.0 feed whose items carry, besides title, description and link:
//   <corvane:version>, <corvane:displayVersion>, <corvane:informationOnly/> and
//   <enclosure url="…" corvane:signature="…"/>, with xmlns:corvane = updateFeedNamespace().
// Items without a version are left out; XML that is not well-formed is an error.
UpdateFeedParseResult parseUpdateFeed(const QByteArray& xml);

// The newest item whose version is above the running one; none when there is none.
std::optional<UpdateFeedItem> newestUpdateAbove(const QList<UpdateFeedItem>& items, const QString& runningVersion);

} // namespace corvane
