#include "settings/support/SupportReport.h"
#include "settings/support/SupportMail.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

MacDetails sampleMac()
{
    return MacDetails::from(SupportMail::Details::from(QStringLiteral("1.2"), QStringLiteral("45"),
                                                       QStringLiteral("Debian GNU/Linux 12 (bookworm)"),
                                                       QStringLiteral("unknown")));
}

TEST(MacDetails, SummaryAndLines)
{
    const MacDetails mac = sampleMac();
    EXPECT_EQ(
        mac.summary(),
        QStringLiteral("Corvane 1.2 (45) \u00B7 Website build \u00B7 Debian GNU/Linux 12 (bookworm) \u00B7 unknown"));
    EXPECT_EQ(mac.lines(),
              (QList<ReportLine>{{"Corvane", "1.2 (45), Website build"},
                                 {"System", "Debian GNU/Linux 12 (bookworm)"},
                                 {"Mac", "unknown"}}));
}

TEST(SupportReportJson, MembersInOrderAndDetailsOnlyWhenPresent)
{
    const struct {
        const char* name;
        SupportReport report;
        QByteArray expected;
    } cases[] = {
        {"contact",
         {SupportReport::Kind::contact, "Question", "  Hello \n", "", "1.2 (45)", std::nullopt},
         R"j({"kind":"contact","topic":"Question","message":"  Hello \n","replyTo":"","version":"1.2 (45)"})j"},
        {"bug without details",
         {SupportReport::Kind::bug, "Settings", "Broken", "me@example.invalid", "1.2 (45)", std::nullopt},
         R"j({"kind":"bug","topic":"Settings","message":"Broken","replyTo":"me@example.invalid","version":"1.2 (45)"})j"},
        {"bug with details",
         {SupportReport::Kind::bug, "Settings", "Broken", "", "1.2 (45)", SupportReport::Details::from(sampleMac())},
         R"j({"kind":"bug","topic":"Settings","message":"Broken","replyTo":"","version":"1.2 (45)",)j"
         R"j("details":{"mac":[["Corvane","1.2 (45), Website build"],["System","Debian GNU/Linux 12 (bookworm)"],["Mac","unknown"]]}})j"},
        {"escapes",
         {SupportReport::Kind::contact, "Idea", "say \"hi\"\na/b\\c\t\u00e9", "", "", std::nullopt},
         "{\"kind\":\"contact\",\"topic\":\"Idea\",\"message\":\"say \\\"hi\\\"\\na/b\\\\c\\t\xc3\xa9\","
         "\"replyTo\":\"\",\"version\":\"\"}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.report.toJson(), c.expected) << c.name;
}

} // namespace
} // namespace corvane
