/*
 * Checks the screenshot value types on their own, without running a scan: their text and JSON
 * forms, the orders they sort into and what makes two items equal. Two small helpers build items
 * that differ only in the named fields and turn a sorted list back into names, so an expected
 * order reads as a list of strings. The tests share no state and can run in any order. Most
 * expected values are spelled out in full, so changing a label or a stored string breaks a test
 * here.
 */
#include "tools/screenshots/ScreenshotConfidence.h"
#include "tools/screenshots/ScreenshotDateSource.h"
#include "tools/screenshots/ScreenshotEvidence.h"
#include "tools/screenshots/ScreenshotItem.h"
#include "tools/screenshots/ScreenshotScanPhase.h"
#include "tools/screenshots/ScreenshotSortOption.h"

#include "platform/foundation/JsonCoding.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane {
namespace {

// The id joins one fixed root identifier to the name, so two calls with the same arguments give
// equal items. Fields not set here keep their defaults.
ScreenshotItem screenshotNamed(const QString& name, qint64 allocatedSize = 0,
                               std::optional<QDateTime> date = std::nullopt)
{
    ScreenshotItem item;
    item.id = QStringLiteral("00000000-0000-0000-0000-0000000000AA:") + name;
    item.displayName = name;
    item.relativePath = name;
    item.allocatedSize = allocatedSize;
    item.date = date;
    return item;
}

// Takes the list by value and sorts that copy, so a test can sort the same input under several
// options.
QStringList screenshotNamesSortedBy(ScreenshotSortOption option, QList<ScreenshotItem> items)
{
    // A stable sort leaves items that the comparison holds equal in their input order, so the
    // result is fixed even for ties.
    std::stable_sort(items.begin(), items.end(), [option](const ScreenshotItem& first, const ScreenshotItem& second) {
        return screenshotComesBefore(option, first, second);
    });
    QStringList names;
    for (const ScreenshotItem& item : items)
        names.append(item.displayName);
    return names;
}

// Noon in UTC keeps the order of the dates independent of the time zone of the machine running the
// test.
QDateTime screenshotDay(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(12, 0), Qt::UTC);
}

TEST(ScreenshotModelTest, EvidenceLabelsAndCodedFormsFollowTheirCase)
{
    struct Case {
        ScreenshotEvidence evidence;
        const char* label;
        const char* coded;
    };
    // The coded form is an object with one key, the case's name. A case that carries text holds it
    // under "_0" and the others hold an empty object. An empty producer is still a valid value:
    // its label ends after "Created by " and its text is coded as "".
    const Case cases[] = {
        {ScreenshotEvidence::spotlightScreenCapture(), "Marked as a screen capture by macOS",
         R"({"spotlightScreenCapture":{}})"},
        {ScreenshotEvidence::spotlightCaptureType(QStringLiteral("window")), "macOS capture type: window",
         R"({"spotlightCaptureType":{"_0":"window"}})"},
        {ScreenshotEvidence::imageProducer(QString()), "Created by ", R"({"imageProducer":{"_0":""}})"},
        {ScreenshotEvidence::imageProducer(QStringLiteral("Shotwell")), "Created by Shotwell",
         R"({"imageProducer":{"_0":"Shotwell"}})"},
        {ScreenshotEvidence::configuredCaptureLocation(), "Stored in the configured screenshot location",
         R"({"configuredCaptureLocation":{}})"},
        {ScreenshotEvidence::configuredNamePrefix(), "Uses the configured screenshot name",
         R"({"configuredNamePrefix":{}})"},
        {ScreenshotEvidence::recognizedScreenshotName(), "Uses a standard macOS screenshot name",
         R"({"recognizedScreenshotName":{}})"},
        {ScreenshotEvidence::timestampShapedName(), "Includes a screenshot-style date and time",
         R"({"timestampShapedName":{}})"},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.label);
        EXPECT_EQ(example.evidence.label(), QString::fromUtf8(example.label));
        EXPECT_EQ(compactJson(example.evidence.toJson()), QByteArray(example.coded));
        // Reading the expected text back, rather than the output of toJson(), checks the decoder
        // even if the encoder should change with it.
        EXPECT_EQ(ScreenshotEvidence::fromJson(QJsonDocument::fromJson(example.coded).object()), example.evidence);
    }

    // In turn: no key, a missing payload, a payload that is a number, an unknown case, two cases
    // at once, and a value that is not an object. Each must give no evidence rather than a
    // default.
    for (const char* malformed :
         {R"({})", R"({"imageProducer":{}})", R"({"imageProducer":{"_0":3}})", R"({"screenCapture":{}})",
          R"({"timestampShapedName":{},"imageProducer":{"_0":"x"}})", R"({"timestampShapedName":true})"}) {
        SCOPED_TRACE(malformed);
        EXPECT_EQ(ScreenshotEvidence::fromJson(QJsonDocument::fromJson(malformed).object()), std::nullopt);
    }
}

TEST(ScreenshotModelTest, ProducersThatDifferOnlyInCaseAreTwoReasons)
{
    // Four entries go in and three remain: the repeated screen capture mark collapses into one,
    // while "Editor" and "editor" stay apart. Equality has to compare the producer's text with its
    // case for this to hold.
    const QSet<ScreenshotEvidence> evidence{ScreenshotEvidence::imageProducer(QStringLiteral("Editor")),
                                            ScreenshotEvidence::imageProducer(QStringLiteral("editor")),
                                            ScreenshotEvidence::spotlightScreenCapture(),
                                            ScreenshotEvidence::spotlightScreenCapture()};
    EXPECT_EQ(evidence.size(), 3);
}

TEST(ScreenshotModelTest, StoredValuesMatchExactly)
{
    // Lookup is case-sensitive: "Size" is found, "size" is not, although the enumerator itself is
    // written in lower case.
    EXPECT_EQ(screenshotSortOptionFromString(u"Size"), ScreenshotSortOption::size);
    EXPECT_EQ(screenshotSortOptionFromString(u"size"), std::nullopt);
    EXPECT_EQ(screenshotSortOptionFromString(u"newest"), std::nullopt);
    // Fixes the order of the list of options as well as the spelling of each title.
    QStringList titles;
    for (const ScreenshotSortOption option : allScreenshotSortOptions)
        titles.append(toString(option));
    EXPECT_EQ(titles, QStringList({"Newest", "Oldest", "Size", "Name", "Location"}));

    EXPECT_EQ(toString(ScreenshotConfidence::confirmed), QStringLiteral("Confirmed"));
    EXPECT_EQ(screenshotConfidenceFromString(u"Likely"), ScreenshotConfidence::likely);
    EXPECT_EQ(screenshotConfidenceFromString(u"likely"), std::nullopt);
    // Date sources and phases are stored under the enumerator's own spelling, with a small first
    // letter, unlike the capitalised words for confidence. That is why "DeepScan" is refused
    // below.
    EXPECT_EQ(toString(ScreenshotDateSource::spotlightContentCreation), QStringLiteral("spotlightContentCreation"));
    EXPECT_EQ(screenshotDateSourceFromString(u"fileCreation"), ScreenshotDateSource::fileCreation);
    EXPECT_EQ(toString(ScreenshotScanPhase::quickLocations), QStringLiteral("quickLocations"));
    EXPECT_EQ(screenshotScanPhaseFromString(u"deepScan"), ScreenshotScanPhase::deepScan);
    EXPECT_EQ(screenshotScanPhaseFromString(u"DeepScan"), std::nullopt);
}

TEST(ScreenshotModelTest, SortOrdersPutUndatedLastAndCompareNamesAsPeopleRead)
{
    // The 1900 date lies before the Unix epoch, so its count of milliseconds is negative. If a
    // missing date were read as zero, the undated items would land between Ancient and January
    // under oldest.
    const QList<ScreenshotItem> dated{
        screenshotNamed(QStringLiteral("undated one")),
        screenshotNamed(QStringLiteral("March"), 0, screenshotDay(2024, 3, 1)),
        screenshotNamed(QStringLiteral("undated two")),
        screenshotNamed(QStringLiteral("January"), 0, screenshotDay(2024, 1, 1)),
        screenshotNamed(QStringLiteral("Ancient"), 0, screenshotDay(1900, 1, 1)),
    };
    // Undated items come last in both directions, so oldest is not simply newest reversed.
    EXPECT_EQ(screenshotNamesSortedBy(ScreenshotSortOption::newest, dated),
              QStringList({"March", "January", "Ancient", "undated one", "undated two"}));
    EXPECT_EQ(screenshotNamesSortedBy(ScreenshotSortOption::oldest, dated),
              QStringList({"Ancient", "January", "March", "undated one", "undated two"}));

    // Two items tie at 500 with "Shot 10" first in the input, so a stable sort by size alone would
    // leave it ahead. The tie goes to the name, where 9 comes before 10.
    const QList<ScreenshotItem> sized{
        screenshotNamed(QStringLiteral("Shot 10"), 500),
        screenshotNamed(QStringLiteral("Small"), 100),
        screenshotNamed(QStringLiteral("Shot 9"), 500),
        screenshotNamed(QStringLiteral("Big"), 900),
    };
    EXPECT_EQ(screenshotNamesSortedBy(ScreenshotSortOption::size, sized),
              QStringList({"Big", "Shot 9", "Shot 10", "Small"}));

    // Compared character by character, "Screenshot 10" would precede "Screenshot 9" because 1 is
    // less than 9. The expected order reads the digits as a number.
    const QList<ScreenshotItem> named{
        screenshotNamed(QStringLiteral("screenshot b")),
        screenshotNamed(QStringLiteral("Screenshot A")),
        screenshotNamed(QStringLiteral("Screenshot 10")),
        screenshotNamed(QStringLiteral("Screenshot 9")),
    };
    EXPECT_EQ(screenshotNamesSortedBy(ScreenshotSortOption::name, named),
              QStringList({"Screenshot 9", "Screenshot 10", "Screenshot A", "screenshot b"}));

    ScreenshotItem inDesktop = screenshotNamed(QStringLiteral("A"));
    inDesktop.relativePath = QStringLiteral("Desktop/A");
    ScreenshotItem inPictures2 = screenshotNamed(QStringLiteral("B"));
    inPictures2.relativePath = QStringLiteral("Pictures 2/B");
    ScreenshotItem inPictures10 = screenshotNamed(QStringLiteral("C"));
    inPictures10.relativePath = QStringLiteral("Pictures 10/C");
    // The input order is C, A, B, so the result has to come from the folders: Desktop, then
    // Pictures 2, then Pictures 10, again with digits read as numbers.
    EXPECT_EQ(screenshotNamesSortedBy(ScreenshotSortOption::location, {inPictures10, inDesktop, inPictures2}),
              QStringList({"A", "B", "C"}));
}

TEST(ScreenshotModelTest, ItemsThatDifferInLinkCountAreNotEqual)
{
    const ScreenshotItem item = screenshotNamed(QStringLiteral("Screenshot"));
    ScreenshotItem linked = item;
    linked.hardLinkCount = 2;
    // Two items built separately are equal first, so the inequality below can only come from the
    // link count.
    EXPECT_EQ(item, screenshotNamed(QStringLiteral("Screenshot")));
    EXPECT_NE(item, linked);
}

} // namespace
} // namespace corvane
