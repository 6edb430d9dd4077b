/*
 * Builds the nudge card's strings and URL from what QML passes in; each method works from its
 * arguments alone.
 */
#include "menubar/view/NudgeCardTexts.h"

#include "menubar/card/NudgeMessageEmphasis.h"

namespace corvane {

NudgeCardTexts::NudgeCardTexts(QObject* parent)
    : QObject(parent)
{
}

// The family is escaped because it lands inside a quoted attribute. Both values go through one
// arg() call, so a "%2" within the family name is not taken for a placeholder. HexRgb writes
// #rrggbb, which drops the colour's alpha.
QString NudgeCardTexts::styledMessage(const QString& message, const QStringList& emphasis, const QString& family,
                                      const QColor& emphasisColor) const
{
    // A monospaced face gives the figures one width each, so sizes line up as they change.
    const QString open = QStringLiteral("<span style=\"font-family:'%1'; font-weight:600; color:%2\">")
                             .arg(family.toHtmlEscaped(), emphasisColor.name(QColor::HexRgb));
    return nudgeEmphasisedMarkup(message, emphasis, open, QStringLiteral("</span>"));
}

QString NudgeCardTexts::spokenLabel(const QString& title, const QString& message) const
{
    return title + QStringLiteral(", ") + message;
}

QUrl NudgeCardTexts::localFileUrl(const QString& path) const
{
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

QString NudgeCardTexts::kindSymbol(const QString& kind) const
{
    return nudgeKindSymbol(nudgeKindFromString(kind).value_or(NudgeKind::trash));
}

} // namespace corvane
