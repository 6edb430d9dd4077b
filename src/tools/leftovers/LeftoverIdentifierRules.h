#pragma once

#include <QSet>
#include <QString>

#include <optional>

namespace corvane {

// The ten upper-case letters and digits (at least one digit) before the first ".", when the
// identifier starts with a signing team's identifier.
std::optional<QString> teamIdentifierPrefix(const QString& identifier);

// The identifier without its team prefix, then without one "group." or "groups." prefix.
QString normalizedIdentifier(const QString& identifier);

// The system's own identifiers: never candidates, never an entitled group, always an owner.
bool isProtectedIdentifier(const QString& identifier);

// Whether the identifier and some member of `identifiers` name the same software, one being
// the other plus whole dot-separated pieces (plain equality is left to the caller).
bool isRelatedIdentifier(const QString& identifier, const QSet<QString>& identifiers);

// The first two pieces of an identifier of three or more pieces.
std::optional<QString> vendorPrefix(const QString& identifier);

// `text` begins with `prefix` followed by "." (whole dot-separated pieces).
bool startsWithIdentifierPiece(const QString& text, const QString& prefix);

// Starts with "group." or with a team prefix.
bool isGroupLikeIdentifier(const QString& identifier);

} // namespace corvane
