/*
 * Holds the wording and the report-building rules of the two support sheets as plain functions
 * without state. Both sheets share the reply sentence and write the version in the same form, but
 * differ in topic, trimming and whether machine details may travel along.
 */
#include "settings/support/SupportSheetRules.h"

#include "settings/support/SupportMail.h"

namespace corvane {

bool supportCanSend(const QString& message)
{
    return !message.trimmed().isEmpty();
}

QString supportReplyLine(const QString& replyTo)
{
    if (replyTo.isEmpty())
        return QStringLiteral("Want a reply? Put your email in the message.");
    return QStringLiteral("Replies go to ") + replyTo + u'.';
}

namespace ContactSheet {

QStringList topics()
{
    return {QStringLiteral("Question"), QStringLiteral("Idea"), QStringLiteral("Something else")};
}

QString headerDetail(const QString& replyTo)
{
    return QStringLiteral("A person reads every message, usually within a day.\n") + supportReplyLine(replyTo);
}

SupportReport makeReport(const QString& topic, const QString& message, const QString& replyTo,
                         const SupportMail::Details& details)
{
    // The version joins both parts, for example "1.2 (34)". A contact report carries no details.
    return {SupportReport::Kind::contact,
            topic,
            message,
            replyTo,
            details.appVersion + QStringLiteral(" (") + details.build + u')',
            std::nullopt};
}

QUrl mailURL()
{
    return SupportMail::mailURL(QStringLiteral("Corvane"));
}

} // namespace ContactSheet

namespace BugReportSheet {

QString headerDetail(const QString& replyTo)
{
    return QStringLiteral("Sent to the developer only. ") + supportReplyLine(replyTo);
}

SupportReport makeReport(const QString& message, const QString& replyTo, const MacDetails& mac, bool sendsMac)
{
    // The version and build are part of the report even when the user leaves the machine's details
    // out.
    SupportReport report{SupportReport::Kind::bug,
                         QStringLiteral("Settings"),
                         message.trimmed(),
                         replyTo,
                         mac.appVersion + QStringLiteral(" (") + mac.build + u')',
                         std::nullopt};
    // Fills the optional only on request; left unset, the JSON has no "details" member at all.
    if (sendsMac)
        report.details = SupportReport::Details::from(mac);
    return report;
}

} // namespace BugReportSheet

} // namespace corvane
