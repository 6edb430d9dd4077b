#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>
#include <vector>

class QJsonValue;

namespace corvane {

class OrderedJsonObject;
class SecurityScopedAccess;

// A resolved root: the folder to work in and the access its holder must give back.
struct ResolvedScanRoot {
    QUrl url; // standardized (no "." or ".." segments)
    bool didStartSecurityScopedAccess = false; // the holder stops it on scopedURL, once
    bool bookmarkIsStale = false; // the folder was found, but not the one bookmarked
    QUrl scopedURL; // the URL exactly as the bookmark resolved it

    bool operator==(const ResolvedScanRoot&) const = default;
};

// A folder the user allowed the scanners to read, or a built-in one with a fixed id.
struct AuthorizedScanRoot {
    QUuid id;
    QString displayName;
    QByteArray bookmarkData; // empty when no bookmark could be made
    bool requiresSecurityScopedAccess = false;
    QDateTime addedAt;

    bool operator==(const AuthorizedScanRoot&) const = default;

    // Finds the folder again; throws AuthorizedRootError. Safe from any thread. A stale
    // bookmark is not rewritten here.
    ResolvedScanRoot resolve() const;
    ResolvedScanRoot resolve(const SecurityScopedAccess& access) const;

    // Keys "id", "displayName", "bookmarkData", "requiresSecurityScopedAccess", "addedAt" in
    // that order. Reading needs all five; other keys are ignored.
    OrderedJsonObject toJson() const;
    static std::optional<AuthorizedScanRoot> fromJson(const QJsonValue& value);
};

// Gives back the access a resolution started; does nothing when it started none.
void stopSecurityScopedAccess(const ResolvedScanRoot& resolved);
void stopSecurityScopedAccess(const ResolvedScanRoot& resolved, const SecurityScopedAccess& access);
// The same for every root of a scan, in order, once the scan is over.
void stopAccessingResolvedScanRoots(const std::vector<ResolvedScanRoot>& roots);
void stopAccessingResolvedScanRoots(const std::vector<ResolvedScanRoot>& roots, const SecurityScopedAccess& access);

// The stored form of a list of roots: a JSON array in the caller's order. Encoding gives none
// when a root cannot be written faithfully (an invalid date); decoding gives none unless every
// element is a complete root.
std::optional<QByteArray> encodeAuthorizedScanRoots(const QList<AuthorizedScanRoot>& roots);
std::optional<QList<AuthorizedScanRoot>> decodeAuthorizedScanRoots(const QByteArray& json);

} // namespace corvane
