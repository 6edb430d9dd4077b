/*
 * Tells a name written like a web address from a reverse-DNS identifier by counting its pieces and
 * looking up the first one in a fixed list. An accepted text is returned unchanged, not shortened
 * to its first piece.
 */
#include "tools/leftovers/LeftoverApplicationName.h"

#include <QSet>
#include <QStringList>

namespace corvane {

namespace {

// The first pieces of reverse-DNS identifiers: generic and country domains in common use.
bool isTopLevelDomain(const QString& piece)
{
    static const QSet<QString> domains{
        QStringLiteral("com"), QStringLiteral("org"),   QStringLiteral("net"), QStringLiteral("edu"),
        QStringLiteral("gov"), QStringLiteral("io"),    QStringLiteral("co"),  QStringLiteral("app"),
        QStringLiteral("dev"), QStringLiteral("me"),    QStringLiteral("ai"),  QStringLiteral("info"),
        QStringLiteral("biz"), QStringLiteral("tv"),    QStringLiteral("cc"),  QStringLiteral("eu"),
        QStringLiteral("us"),  QStringLiteral("uk"),    QStringLiteral("de"),  QStringLiteral("fr"),
        QStringLiteral("jp"),  QStringLiteral("cn"),    QStringLiteral("ca"),  QStringLiteral("au"),
        QStringLiteral("ch"),  QStringLiteral("nl"),    QStringLiteral("se"),  QStringLiteral("no"),
        QStringLiteral("dk"),  QStringLiteral("fi"),    QStringLiteral("es"),  QStringLiteral("it"),
        QStringLiteral("ru"),  QStringLiteral("in"),    QStringLiteral("br"),  QStringLiteral("be"),
        QStringLiteral("at"),  QStringLiteral("pl"),    QStringLiteral("cz"),  QStringLiteral("kr"),
        QStringLiteral("tw"),  QStringLiteral("hk"),    QStringLiteral("sg"),  QStringLiteral("nz"),
        QStringLiteral("il"),  QStringLiteral("ie"),    QStringLiteral("pt"),  QStringLiteral("hu"),
        QStringLiteral("ua"),  QStringLiteral("tr"),    QStringLiteral("mx"),  QStringLiteral("ar"),
        QStringLiteral("za"),  QStringLiteral("group"),
    };
    // Lower-casing makes "COM.example" count as reverse-DNS too. The set itself must stay in lower
    // case to match.
    return domains.contains(piece.toLower());
}

} // namespace

std::optional<QString> applicationNameOfIdentifier(const QString& identifier)
{
    const QStringList pieces = identifier.split(QLatin1Char('.'));
    // split keeps empty pieces, so "zoom." gives "zoom" and "" and is refused here. Only the first
    // piece is looked up: "zoom.us" passes although "us" is in the list, while "us.zoom" is
    // refused, as are "zoom" with one piece and "us.zoom.xos" with three.
    if (pieces.size() != 2 || pieces.first().isEmpty() || pieces.last().isEmpty() || isTopLevelDomain(pieces.first()))
        return std::nullopt;
    return identifier;
}

} // namespace corvane
