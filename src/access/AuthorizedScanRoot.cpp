/*
 * Turns saved folder records into usable locations, and converts them to and from JSON. Resolving
 * reads the bookmark, checks that the folder exists and starts access if the record asks for it.
 * The result carries what the stop functions need to undo that start, so a successful resolve is
 * to be paired with one stop, made through the same access object. The overloads without an access
 * argument use the host's. For storage, the list functions build on the per-root conversions and
 * accept or refuse a list as a whole.
 */
#include "access/AuthorizedScanRoot.h"

#include "access/AuthorizedScanRootError.h"
#include "access/Bookmark.h"
#include "platform/foundation/JsonCoding.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace corvane {

ResolvedScanRoot AuthorizedScanRoot::resolve() const
{
    return resolve(SecurityScopedAccess::host());
}

ResolvedScanRoot AuthorizedScanRoot::resolve(const SecurityScopedAccess& access) const
{
    const std::optional<BookmarkResolution> resolution = resolveBookmarkData(bookmarkData);
    if (!resolution)
        throw AuthorizedRootError(AuthorizedRootError::Case::bookmarkCouldNotBeResolved);
    // Checked before access starts, because a throw after a successful start would leave the
    // caller no record with which to stop it. The check follows links, so a dangling link counts
    // as unavailable.
    if (!QFileInfo::exists(resolution->path))
        throw AuthorizedRootError(AuthorizedRootError::Case::locationUnavailable);

    const QUrl scopedURL = QUrl::fromLocalFile(resolution->path);
    // The && skips start for a root that needs no security scope, so such a root cannot fail with
    // permissionUnavailable.
    if (requiresSecurityScopedAccess && !access.start(scopedURL))
        throw AuthorizedRootError(AuthorizedRootError::Case::permissionUnavailable);

    // Getting here with the requirement set means start returned true, so the requirement doubles
    // as the did-start flag. For a stored path of /data/../srv, url becomes /srv while scopedURL
    // keeps /data/../srv.
    return ResolvedScanRoot{
        .url = QUrl::fromLocalFile(QDir::cleanPath(resolution->path)),
        .didStartSecurityScopedAccess = requiresSecurityScopedAccess,
        .bookmarkIsStale = resolution->isStale,
        .scopedURL = scopedURL,
    };
}

OrderedJsonObject AuthorizedScanRoot::toJson() const
{
    OrderedJsonObject object;
    object.insert(QStringLiteral("id"), encodeUuid(id))
        .insert(QStringLiteral("displayName"), displayName)
        .insert(QStringLiteral("bookmarkData"), encodeData(bookmarkData))
        .insert(QStringLiteral("requiresSecurityScopedAccess"), requiresSecurityScopedAccess)
        .insert(QStringLiteral("addedAt"), encodeDate(addedAt));
    return object;
}

std::optional<AuthorizedScanRoot> AuthorizedScanRoot::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const auto id = decodeUuid(object.value(QStringLiteral("id")));
    const auto displayName = decodeString(object.value(QStringLiteral("displayName")));
    const auto bookmarkData = decodeData(object.value(QStringLiteral("bookmarkData")));
    const auto requiresAccess = decodeBool(object.value(QStringLiteral("requiresSecurityScopedAccess")));
    const auto addedAt = decodeDate(object.value(QStringLiteral("addedAt")));
    // These test whether each value was decoded, not what it holds: a requiresAccess that was read
    // as false passes.
    if (!id || !displayName || !bookmarkData || !requiresAccess || !addedAt)
        return std::nullopt;
    return AuthorizedScanRoot{*id, *displayName, *bookmarkData, *requiresAccess, *addedAt};
}

void stopSecurityScopedAccess(const ResolvedScanRoot& resolved)
{
    stopSecurityScopedAccess(resolved, SecurityScopedAccess::host());
}

// The record is const and keeps its flag, so a second call with the same record would call stop
// again.
void stopSecurityScopedAccess(const ResolvedScanRoot& resolved, const SecurityScopedAccess& access)
{
    // Access was started on the URL as the bookmark gave it, so it is stopped on that one.
    if (resolved.didStartSecurityScopedAccess)
        access.stop(resolved.scopedURL);
}

void stopAccessingResolvedScanRoots(const std::vector<ResolvedScanRoot>& roots)
{
    stopAccessingResolvedScanRoots(roots, SecurityScopedAccess::host());
}

void stopAccessingResolvedScanRoots(const std::vector<ResolvedScanRoot>& roots, const SecurityScopedAccess& access)
{
    for (const ResolvedScanRoot& resolved : roots)
        stopSecurityScopedAccess(resolved, access);
}

std::optional<QByteArray> encodeAuthorizedScanRoots(const QList<AuthorizedScanRoot>& roots)
{
    OrderedJsonArray array;
    for (const AuthorizedScanRoot& root : roots) {
        // One invalid date refuses the whole list, so the caller never gets an array that silently
        // lacks a root.
        if (!root.addedAt.isValid())
            return std::nullopt;
        array.append(root.toJson());
    }
    return array.toJson();
}

std::optional<QList<AuthorizedScanRoot>> decodeAuthorizedScanRoots(const QByteArray& json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QList<AuthorizedScanRoot> roots;
    for (const QJsonValue& element : document.array()) {
        std::optional<AuthorizedScanRoot> root = AuthorizedScanRoot::fromJson(element);
        // One bad element discards the roots already read: of three roots where the second lacks
        // addedAt, none is returned. An empty array is different and gives an empty list, not
        // nullopt.
        if (!root)
            return std::nullopt;
        roots << std::move(*root);
    }
    return roots;
}

} // namespace corvane
