#include "settings/support/SupportSheetRules.h"
#include "settings/support/SupportMail.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace corvane {
namespace {

SupportMail::Details sheetRulesDetails()
{
    return SupportMail::Details::from(QStringLiteral("1.4"), QStringLiteral("88"),
                                      QStringLiteral("Debian GNU/Linux 12 (bookworm)"), QStringLiteral("Mac14,2"));
}

TEST(SupportSheetRules, SendIsPossibleOnlyWithTextBesidesSpacesAndLineBreaks)
{
    const struct {
        QString message;
        bool canSend;
    } cases[] = {
        {"", false}, {"   ", false},          {" \n\n \t\r\n", false},     {"\u00A0\u2028", false},
        {"x", true}, {"\n  hello  \n", true}, {QString(5000, u'a'), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(supportCanSend(c.message), c.canSend) << c.message.toStdString();
}

TEST(SupportSheetRules, HeadersWordAReplyAddressOrAskForOne)
{
    const struct {
        QString replyTo;
        QString replyLine;
    } cases[] = {
        {"", "Want a reply? Put your email in the message."},
        {"ana@example.org", "Replies go to ana@example.org."},
        // Emptiness is tested without trimming: an address of spaces is shown as given.
        {" ", "Replies go to  ."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(supportReplyLine(c.replyTo), c.replyLine);
        EXPECT_EQ(ContactSheet::headerDetail(c.replyTo),
                  QStringLiteral("A person reads every message, usually within a day.\n") + c.replyLine);
        const QString bugDetail = BugReportSheet::headerDetail(c.replyTo);
        EXPECT_EQ(bugDetail, QStringLiteral("Sent to the developer only. ") + c.replyLine);
        EXPECT_FALSE(bugDetail.contains(u'\n'));
    }
}

TEST(SupportSheetRules, ContactSendsAsTypedAndAProblemReportTrimmed)
{
    const QString typed = QStringLiteral("\n  It crashed when I opened Settings.  \n\n");
    const MacDetails mac = MacDetails::from(sheetRulesDetails());

    const SupportReport contact =
        ContactSheet::makeReport(QStringLiteral("Idea"), typed, QStringLiteral("ana@example.org"), sheetRulesDetails());
    EXPECT_EQ(
        contact,
        (SupportReport{SupportReport::Kind::contact, "Idea", typed, "ana@example.org", "1.4 (88)", std::nullopt}));

    const SupportReport bug = BugReportSheet::makeReport(typed, QString(), mac, true);
    EXPECT_EQ(bug.kind, SupportReport::Kind::bug);
    EXPECT_EQ(bug.topic, QStringLiteral("Settings"));
    EXPECT_EQ(bug.message, QStringLiteral("It crashed when I opened Settings."));
    EXPECT_EQ(bug.replyTo, QString());
    EXPECT_EQ(bug.version, QStringLiteral("1.4 (88)"));
}

TEST(SupportSheetRules, MachineDetailsTravelOnlyWhileTicked)
{
    const MacDetails mac = MacDetails::from(sheetRulesDetails());
    const struct {
        bool sendsMac;
        const char* json;
    } cases[] = {
        {true,
         R"j({"kind":"bug","topic":"Settings","message":"Broken","replyTo":"","version":"1.4 (88)",)j"
         R"j("details":{"mac":[["Corvane","1.4 (88), Website build"],["System","Debian GNU/Linux 12 (bookworm)"],["Mac","Mac14,2"]]}})j"},
        {false, R"j({"kind":"bug","topic":"Settings","message":"Broken","replyTo":"","version":"1.4 (88)"})j"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BugReportSheet::makeReport(QStringLiteral("Broken"), QString(), mac, c.sendsMac).toJson(),
                  QByteArray(c.json))
            << c.sendsMac;
    const QJsonObject contact =
        QJsonDocument::fromJson(ContactSheet::makeReport("Question", "Hi", QString(), sheetRulesDetails()).toJson())
            .object();
    EXPECT_FALSE(contact.contains(QStringLiteral("details")));
}

TEST(SupportSheetRules, ContactTopicsAndMailLink)
{
    EXPECT_EQ(ContactSheet::topics(), (QStringList{"Question", "Idea", "Something else"}));
    const QUrl mail = ContactSheet::mailURL();
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    const QUrlQuery query(mail.query(QUrl::FullyEncoded));
    EXPECT_EQ(query.queryItems(QUrl::FullyDecoded),
              (QList<QPair<QString, QString>>{{QStringLiteral("subject"), QStringLiteral("Corvane")}}));
}

} // namespace
} // namespace corvane
