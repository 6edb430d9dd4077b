#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

// The part of the App Store's lookup answer that is read: its "results", each with two required
// texts and a few optional values. Other keys are ignored.
struct AppStoreLookupResponse {
    struct Result {
        QString bundleId;
        QString version;
        std::optional<QString> currentVersionReleaseDate;
        std::optional<QString> releaseNotes;
        std::optional<QString> fileSizeBytes;
        std::optional<QString> trackViewUrl;
        std::optional<QStringList> screenshotUrls;
        std::optional<QString> minimumOsVersion;

        bool operator==(const Result&) const = default;
    };

    QList<Result> results;

    // Throws AppStoreLookupDecodingError when the body is not JSON, "results" is missing, a
    // required key is missing or null, or any key read holds another JSON type. An optional
    // key that is absent or null is none.
    static AppStoreLookupResponse decode(const QByteArray& body);
};

} // namespace corvane
