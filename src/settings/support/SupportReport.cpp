/*
 * Shapes the machine's details for display and turns a report into the JSON that is sent. The same
 * labelled lines serve both uses: a report's details are built from them as label and value pairs,
 * so changing a label or its order also changes what the endpoint receives.
 */
#include "settings/support/SupportReport.h"

#include "platform/foundation/JsonCoding.h"
#include "settings/support/SupportMail.h"

namespace corvane {

MacDetails MacDetails::from(const SupportMail::Details& details)
{
    return {details.appVersion, details.build, details.edition, details.system, details.model};
}

QString MacDetails::summary() const
{
    const QString separator = QStringLiteral(" \u00B7 ");
    return QStringLiteral("Corvane ") + appVersion + QStringLiteral(" (") + build + u')' + separator + edition
        + QStringLiteral(" build") + separator + system + separator + model;
}

QList<ReportLine> MacDetails::lines() const
{
    return {
        {QStringLiteral("Corvane"),
         appVersion + QStringLiteral(" (") + build + QStringLiteral("), ") + edition + QStringLiteral(" build")},
        {QStringLiteral("System"), system},
        {QStringLiteral("Mac"), model},
    };
}

SupportReport::Details SupportReport::Details::from(const MacDetails& mac)
{
    Details details;
    // Each line becomes a two-element list, for example ["Corvane", "1.2 (34), Website build"].
    for (const ReportLine& line : mac.lines())
        details.mac.append(QStringList{line.label, line.value});
    return details;
}

QString supportReportKindText(SupportReport::Kind kind)
{
    // With no default branch, compilers can warn when a new kind is not handled here. A value
    // outside the enumeration gives a null string.
    switch (kind) {
    case SupportReport::Kind::contact:
        return QStringLiteral("contact");
    case SupportReport::Kind::bug:
        return QStringLiteral("bug");
    }
    return {};
}

QByteArray SupportReport::toJson() const
{
    OrderedJsonObject object;
    object.insert(QStringLiteral("kind"), supportReportKindText(kind));
    object.insert(QStringLiteral("topic"), topic);
    object.insert(QStringLiteral("message"), message);
    object.insert(QStringLiteral("replyTo"), replyTo);
    object.insert(QStringLiteral("version"), version);
    // Presence of the optional decides, not its content: details with an empty list still write
    // "details":{"mac":[]}.
    if (details) {
        OrderedJsonArray lines;
        for (const QStringList& pair : details->mac) {
            // Pairs are written as arrays rather than as an object keyed by label, which keeps
            // their order and would allow a repeated label.
            OrderedJsonArray line;
            for (const QString& text : pair)
                line.append(text);
            lines.append(line);
        }
        object.insert(QStringLiteral("details"), OrderedJsonObject().insert(QStringLiteral("mac"), lines));
    }
    return object.toJson();
}

} // namespace corvane
