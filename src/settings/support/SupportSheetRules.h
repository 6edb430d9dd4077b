#pragma once

#include "settings/support/SupportReport.h"

#include <QString>
#include <QStringList>
#include <QUrl>

namespace corvane {

namespace SupportMail {
struct Details;
}

// True when the message holds something besides white space and line breaks.
bool supportCanSend(const QString& message);

// The header's reply sentence; an address is shown as given, never trimmed.
QString supportReplyLine(const QString& replyTo);

// The sheet for writing to the maker about anything.
namespace ContactSheet {

// The topic chips, in the order shown; the first is chosen when the sheet opens.
QStringList topics();
// Two lines: the reading promise, then the reply sentence.
QString headerDetail(const QString& replyTo);
// The message goes as typed; the version is read from `details` at the moment of sending.
SupportReport makeReport(const QString& topic, const QString& message, const QString& replyTo,
                         const SupportMail::Details& details);
// A plain mail to the support address with the subject "Corvane".
QUrl mailURL();

} // namespace ContactSheet

// The sheet for reporting a problem, with the machine's details attached while ticked.
namespace BugReportSheet {

// One line: "Sent to the developer only. " and the reply sentence.
QString headerDetail(const QString& replyTo);
// The message trimmed, the topic always "Settings", the details only while `sendsMac` holds.
SupportReport makeReport(const QString& message, const QString& replyTo, const MacDetails& mac, bool sendsMac);

} // namespace BugReportSheet

} // namespace corvane
