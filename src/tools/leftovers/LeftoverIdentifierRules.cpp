/*
 * Takes dotted identifiers apart and compares them by whole pieces, so "com.acme.app" relates to
 * "com.acme.app.helper" but not to "com.acme.apple". Team and group prefixes are stripped first
 * where the software's own name matters.
 */
#include "tools/leftovers/LeftoverIdentifierRules.h"

#include <QStringList>

namespace corvane {

namespace {

constexpr qsizetype teamIdentifierLength = 10;

} // namespace

std::optional<QString> teamIdentifierPrefix(const QString& identifier)
{
    // The first dot must sit at index 10. This also rejects text with no dot, where indexOf gives
    // -1, and makes the reads at 0 to 9 valid.
    if (identifier.indexOf(QLatin1Char('.')) != teamIdentifierLength)
        return std::nullopt;
    bool hasDigit = false;
    for (qsizetype index = 0; index < teamIdentifierLength; ++index) {
        const QChar character = identifier.at(index);
        const bool digit = character >= QLatin1Char('0') && character <= QLatin1Char('9');
        const bool upper = character >= QLatin1Char('A') && character <= QLatin1Char('Z');
        if (!digit && !upper)
            return std::nullopt;
        hasDigit = hasDigit || digit;
    }
    // Ten capitals alone, as in "ENTERPRISE.app", are taken as an ordinary first piece.
    if (!hasDigit)
        return std::nullopt;
    return identifier.left(teamIdentifierLength);
}

QString normalizedIdentifier(const QString& identifier)
{
    QString rest = identifier;
    // The extra 1 skips the dot: "AB12CD34EF.group.com.acme.app" becomes "group.com.acme.app" here
    // and "com.acme.app" below.
    if (teamIdentifierPrefix(identifier))
        rest = identifier.mid(teamIdentifierLength + 1);
    if (rest.startsWith(QLatin1String("group.")))
        return rest.mid(6);
    if (rest.startsWith(QLatin1String("groups.")))
        return rest.mid(7);
    return rest;
}

bool isProtectedIdentifier(const QString& identifier)
{
    if (identifier.toLower().startsWith(QLatin1String("systemgroup.")))
        return true;
    // Lower-casing comes after normalizing, because the team prefix is recognised only in upper
    // case.
    const QString normalized = normalizedIdentifier(identifier).toLower();
    return normalized.startsWith(QLatin1String("com.apple.")) || normalized.startsWith(QLatin1String("apple."));
}

bool isRelatedIdentifier(const QString& identifier, const QSet<QString>& identifiers)
{
    const QString normalized = normalizedIdentifier(identifier);
    for (const QString& member : identifiers) {
        if (startsWithIdentifierPiece(identifier, member) || startsWithIdentifierPiece(member, identifier)
            || member == normalized || startsWithIdentifierPiece(normalized, member))
            return true;
    }
    return false;
}

std::optional<QString> vendorPrefix(const QString& identifier)
{
    // Empty pieces are not counted, so "com..acme.app" gives "com.acme", while "com.acme" gives
    // none.
    const QStringList pieces = identifier.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (pieces.size() < 3)
        return std::nullopt;
    return pieces.at(0) + QLatin1Char('.') + pieces.at(1);
}

bool startsWithIdentifierPiece(const QString& text, const QString& prefix)
{
    // The size test comes first and keeps at() inside the text.
    return text.size() > prefix.size() && text.startsWith(prefix) && text.at(prefix.size()) == QLatin1Char('.');
}

bool isGroupLikeIdentifier(const QString& identifier)
{
    return identifier.startsWith(QLatin1String("group.")) || teamIdentifierPrefix(identifier).has_value();
}

} // namespace corvane
