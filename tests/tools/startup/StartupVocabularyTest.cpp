/*
 * Pins the texts, identifiers and error sentences that the startup tools' value types give out, so
 * a changed word or mapping fails here. A shared helper walks an array of enum values, collects
 * their texts and checks the way back from text to value; the first test compares those lists with
 * literals. The other tests build records and errors by hand and compare what their methods
 * return. No test depends on another.
 */
#include "tools/startup/BackgroundItemFilter.h"
#include "tools/startup/BackgroundItemRecord.h"
#include "tools/startup/BackgroundItemRemovalError.h"
#include "tools/startup/BackgroundItemSort.h"
#include "tools/startup/LoginItemError.h"
#include "tools/startup/LoginItemRecord.h"
#include "tools/startup/LoginItemSortOption.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace corvane;

namespace {

// Every value's text in its order, and each text read back to its value.
template <typename Enum, std::size_t N, typename FromString>
QStringList textsInOrder(const std::array<Enum, N>& values, FromString fromString)
{
    // The checks in the loop don't end it, so a value that reads back wrongly still adds its text
    // and the caller's comparison shows the whole list.
    QStringList texts;
    for (const Enum value : values) {
        texts.append(toString(value));
        EXPECT_EQ(fromString(toString(value)), value);
        // A reader that ignores case would take "SHAREDAGENT" for sharedAgent; it has to give
        // nullopt instead.
        EXPECT_EQ(fromString(toString(value).toUpper()), std::nullopt);
    }
    return texts;
}

TEST(StartupVocabularyTest, OptionsComeInTheirOrderAndReadBackOnlyFromTheirExactText)
{
    EXPECT_EQ(textsInOrder(allBackgroundItemFilters(), &backgroundItemFilterFromString),
              (QStringList{"all", "userAgent", "sharedAgent", "systemDaemon"}));
    EXPECT_EQ(textsInOrder(allBackgroundItemSorts(), &backgroundItemSortFromString),
              (QStringList{"name", "type", "status"}));
    EXPECT_EQ(textsInOrder(allLoginItemSortOptions(), &loginItemSortOptionFromString),
              (QStringList{"name", "location"}));
    // This array is written out by hand, so a new status is covered here only once it is added to
    // it.
    const std::array statuses = {BackgroundItemStatus::enabled, BackgroundItemStatus::disabled,
                                 BackgroundItemStatus::approvalRequired, BackgroundItemStatus::unavailable};
    EXPECT_EQ(textsInOrder(statuses, &backgroundItemStatusFromString),
              (QStringList{"enabled", "disabled", "approvalRequired", "unavailable"}));

    // The codes 0 to 3 each have their own status; 99 and -1 get the answer of 3, "unavailable",
    // rather than an error.
    const std::array serviceManagement = {0, 1, 2, 3, 99, -1};
    QStringList mapped;
    for (const int status : serviceManagement)
        mapped.append(toString(backgroundItemStatusFromServiceManagement(status)));
    EXPECT_EQ(mapped,
              (QStringList{"disabled", "enabled", "approvalRequired", "unavailable", "unavailable", "unavailable"}));
}

TEST(StartupVocabularyTest, RecordsKnowTheirIdTokenAndFilter)
{
    BackgroundItemRecord record;
    record.plistURL = QUrl::fromLocalFile(QStringLiteral("/Library/./LaunchAgents/x/../com.example.sync.plist"));
    // The label contains the token's own separator. The kind's text has none, so cutting
    // "sharedAgent|com.example.a|b" at its first bar still gives back the whole label.
    record.label = QStringLiteral("com.example.a|b");
    record.kind = BackgroundItemKind::sharedAgent;
    EXPECT_EQ(record.id(), QStringLiteral("/Library/LaunchAgents/com.example.sync.plist"));
    EXPECT_EQ(record.removalToken(), QStringLiteral("sharedAgent|com.example.a|b"));
    QStringList matching;
    for (const BackgroundItemFilter filter : allBackgroundItemFilters()) {
        if (matches(filter, record))
            matching.append(toString(filter));
    }
    EXPECT_EQ(matching, (QStringList{"all", "sharedAgent"}));

    // The copy differs in its status alone, so equality has to look past the id.
    BackgroundItemRecord disabled = record;
    disabled.status = BackgroundItemStatus::disabled;
    EXPECT_NE(disabled, record);

    const LoginItemRecord login{QUrl::fromLocalFile(QStringLiteral("/Applications/../Applications/Notes.app/")),
                                QStringLiteral("Notes"), std::nullopt};
    EXPECT_EQ(login.id(), QStringLiteral("/Applications/Notes.app"));
}

TEST(StartupVocabularyTest, ErrorsSayTheirSentences)
{
    using Removal = BackgroundItemRemovalError::Case;
    EXPECT_EQ(BackgroundItemRemovalError(Removal::noSelection).description(),
              QStringLiteral("Select at least one background item to remove."));
    EXPECT_EQ(BackgroundItemRemovalError(Removal::helperNotEnabled).description(),
              QStringLiteral("Deep Maintenance must be enabled before Corvane can safely remove background items."));
    EXPECT_EQ(BackgroundItemRemovalError(Removal::invalidResponse).description(),
              QStringLiteral("The maintenance helper returned an invalid background-item result."));
    // A status the C library names says what it means; one it does not know stays a number.
    EXPECT_EQ(LoginItemError::removalFailed(QStringLiteral("100%2 App"), EROFS).description(),
              QStringLiteral("macOS could not remove 100%2 App from Login Items (status 30: Read-only file system)."));
    // "%2" in the name looks like a QString::arg placeholder. If the name went in first and the
    // status in a later call, the status would land inside the name; both sentences must keep
    // "100%2 App" whole.
    EXPECT_EQ(LoginItemError::removalFailed(QStringLiteral("100%2 App"), -25).description(),
              QStringLiteral("macOS could not remove 100%2 App from Login Items (status -25)."));
    EXPECT_EQ(LoginItemError::noSelection().description(), QStringLiteral("Select at least one login item to remove."));
}

} // namespace
