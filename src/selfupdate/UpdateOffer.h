#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace corvane {

// An update the updater offers.
struct UpdateOffer {
    QString displayVersion;
    std::optional<QString> description; // HTML
    std::optional<QUrl> informationLink;
    // Nothing to install: the update only points at its information link.
    bool informationOnly = false;

    bool operator==(const UpdateOffer&) const = default;
};

// How far an offered update has come.
enum class UpdateStage { notDownloaded, downloaded, installing };

// The answer to an offered or ready update. The application never answers skip.
enum class UpdateChoice { install, dismiss, skip };

using UpdateReply = std::function<void(UpdateChoice)>;

} // namespace corvane
