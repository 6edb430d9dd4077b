/*
 * Builds leftover findings by hand and checks the texts and figures worked out from them:
 * captions, button and dialog titles, the side pane, tick states, and the reason given for each
 * finding. Small builders make the places, the assessment and the finding, and the tests then vary
 * one input at a time. Ticks are passed as sets of item ids, so the ids given to the places tie
 * the ticks to their findings.
 */
#include "tools/leftovers/AppLeftoversPageTexts.h"

#include "platform/foundation/ByteCountFormatter.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::leftovers_page;

namespace {

// The id is also what a tick names, so two places given the same id count as one item.
OwnedApplicationItem place(const QString& id, qint64 bytes,
                           ApplicationDataCategory category = ApplicationDataCategory::cache)
{
    OwnedApplicationItem item;
    item.candidate.id = id;
    item.candidate.url = QStringLiteral("/L/") + id;
    item.candidate.allocatedSize = bytes;
    item.category = category;
    return item;
}

// Strength of evidence is the one field that follows selectable; the rest stay at values that
// allow removal. That alone moves a finding between the removable and the look-only list.
LeftoverFindingAssessment verdict(bool selectable, QList<LeftoverEvidence> evidence = {})
{
    LeftoverFindingAssessment made;
    made.route = LeftoverFindingRoute::appLeftovers;
    made.lifecycle = LeftoverOwnerLifecycleState::removed;
    made.evidenceStrength = selectable ? LeftoverEvidenceStrength::strong : LeftoverEvidenceStrength::weak;
    made.exclusivity = LeftoverOwnershipExclusivity::exclusive;
    made.removalRisk = LeftoverRemovalRisk::low;
    made.evidence = std::move(evidence);
    return made;
}

// The display name is the id in upper case, so a test can tell from "GONE.B" that the name was
// used and not the id.
AppLeftoverFinding finding(const QString& id, QList<OwnedApplicationItem> items, bool selectable = true,
                           QList<LeftoverEvidence> evidence = {})
{
    return AppLeftoverFinding{id, id.toUpper(), std::move(items), verdict(selectable, std::move(evidence)), true};
}

// The explanation text is the same everywhere and appears in no expected label, so labels must
// come from the kind and the strength.
LeftoverEvidence evidence(LeftoverEvidenceKind kind, LeftoverEvidenceStrength strength)
{
    return LeftoverEvidence{kind, strength, QStringLiteral("because")};
}

TEST(AppLeftoversPageTextsTest, ComposedTextsGroupDigitsAndPluralizeAllButOne)
{
    // Taken from the formatter, so the button title is held to the same wording for zero as the
    // formatter gives.
    const QString zero = formatByteCount(0);
    // Singular wording belongs to 1 alone; 0 takes the plural. In outcomeSentence the flag chooses
    // between moved to the Trash and deleted for good, and the last number adds the sentence about
    // items still in the Trash when it is above zero.
    struct Case {
        QString actual;
        QString expected;
    } cases[] = {
        {foundCaption(2), QStringLiteral("from 2 removed apps")},
        {foundCaption(1), QStringLiteral("from 1 removed app")},
        {foundCaption(1200), QStringLiteral("from 1,200 removed apps")},
        {selectionTail(0), QStringLiteral(" selected \u00B7 0 apps")},
        {selectionTail(1), QStringLiteral(" selected \u00B7 1 app")},
        {removeButtonTitle(0, 0), QStringLiteral("Remove")},
        // Only empty items ticked: an app is ticked, so the button names the zero size.
        {removeButtonTitle(1, 0), QStringLiteral("Remove ") + zero},
        {removeButtonTitle(2, 1'500'000), QStringLiteral("Remove 1.5 MB")},
        {rowSubtitle(1, LeftoverOwnerLifecycleState::possiblyRemoved), QStringLiteral("Not installed \u00B7 1 place")},
        {rowSubtitle(0, LeftoverOwnerLifecycleState::removed), QStringLiteral("Not installed \u00B7 0 places")},
        {rowSubtitle(2, LeftoverOwnerLifecycleState::unknown), QStringLiteral("Owner unknown \u00B7 2 places")},
        {rowSubtitle(1, LeftoverOwnerLifecycleState::active), QStringLiteral("Installed \u00B7 1 place")},
        {dialogTitle({QStringLiteral("Gone")}), QStringLiteral("Remove Gone\u2019s leftovers?")},
        {dialogTitle({"A", "B", "C"}), QStringLiteral("Remove leftovers from 3 apps?")},
        {dialogDetail(1), QStringLiteral("1 place in your Library")},
        {dialogDetail(2), QStringLiteral("2 places in your Library")},
        {outcomeSentence(1, false, 0),
         QStringLiteral("moved to the Trash from 1 place. Empty the Trash to get the space back.")},
        {outcomeSentence(5, true, 0), QStringLiteral("deleted for good from 5 places")},
        {outcomeSentence(5, true, 2),
         QStringLiteral("deleted for good from 5 places 2 couldn\u2019t be deleted and are "
                        "still in the Trash.")},
        {paneByteText(0), QStringLiteral("Zero KB")},
        {paneByteText(1'500'000), QStringLiteral("1.5 MB")},
    };
    for (const Case& test : cases)
        EXPECT_EQ(test.actual, test.expected);
    // Nothing found gives no note at all, rather than one naming a zero size.
    EXPECT_FALSE(foundNote(0));
    EXPECT_EQ(foundNote(1'500'000), QStringLiteral("1.5 MB in one click"));
}

TEST(AppLeftoversPageTextsTest, FiguresSplitTheListAndFollowTheClickedFinding)
{
    // The strength flag is false here, which makes this finding look only. Its 7 bytes are the
    // look-only total checked at the end.
    const AppLeftoverFinding lookA = finding("look.a", {place("la", 7)}, false);
    const AppLeftoverFinding goneB = finding("gone.b", {place("b1", 10), place("b2", 0)});
    const AppLeftoverFinding goneC = finding("gone.c", {place("c1", 3)});
    const AppLeftoverFinding hidden = finding("gone.hidden", {place("h1", 1)});
    const QList<AppLeftoverFinding> visible = {lookA, goneB, goneC};
    // Holds one finding more than the visible list, as when a search hides it.
    const QList<AppLeftoverFinding> leftovers = {lookA, goneB, goneC, hidden};
    // The focus goes to the clicked finding while it is visible, then to the first removable one,
    // then to the first look-only one, then to none. With look.a and gone.c listed and gone.b
    // clicked, gone.c wins although look.a comes first.
    struct Case {
        const char* name;
        QList<AppLeftoverFinding> visible;
        QSet<QString> selected;
        std::optional<QString> focusedID;
        QString focused; // empty: none
        int appCount;
        QStringList names;
    } cases[] = {
        {"nothing clicked: the first removable", visible, {}, std::nullopt, "gone.b", 0, {}},
        {"a clicked finding", visible, {"c1"}, QStringLiteral("gone.c"), "gone.c", 1, {"GONE.C"}},
        {"a look-only finding may be clicked", visible, {}, QStringLiteral("look.a"), "look.a", 0, {}},
        {"the clicked finding left the list", {lookA, goneC}, {}, QStringLiteral("gone.b"), "gone.c", 0, {}},
        {"only look-only findings", {lookA}, {}, std::nullopt, "look.a", 0, {}},
        {"nothing listed", {}, {}, QStringLiteral("gone.b"), "", 0, {}},
        // Ticks of findings the search hides still count.
        {"ticks outside the visible list", visible, {"h1", "b2"}, std::nullopt, "gone.b", 2, {"GONE.B", "GONE.HIDDEN"}},
    };
    for (const Case& test : cases) {
        // Lists and focus follow the visible findings, while the app count and names follow all
        // leftovers. Ticking h1 and b2 therefore counts two apps, though h1 is hidden and b2 has
        // no size.
        const Figures made = figures(test.visible, leftovers, test.selected, test.focusedID);
        // No focus becomes a null string, which compares equal to the empty one in the table.
        EXPECT_EQ(made.focused ? made.focused->bundleIdentifier : QString(), test.focused) << test.name;
        EXPECT_EQ(made.selectedAppCount, test.appCount) << test.name;
        EXPECT_EQ(made.selectedAppNames, test.names) << test.name;
    }
    const Figures all = figures(visible, leftovers, {}, std::nullopt);
    EXPECT_EQ(all.removable, (QList<AppLeftoverFinding>{goneB, goneC}));
    EXPECT_EQ(all.lookOnly, QList<AppLeftoverFinding>{lookA});
    EXPECT_EQ(all.lookOnlyBytes, 7);
}

TEST(AppLeftoversPageTextsTest, FindingTickStateCountsDistinctItems)
{
    // Three places but two distinct ids. Ticking x and y covers both, so the state is on; counting
    // places against ticks would compare three with two and stay mixed. The tick named other
    // belongs to no place here and changes nothing.
    const AppLeftoverFinding twice = finding("a", {place("x", 1), place("x", 1), place("y", 2)});
    EXPECT_EQ(findingTickState(twice, {}), TickState::off);
    EXPECT_EQ(findingTickState(twice, {"x"}), TickState::mixed);
    EXPECT_EQ(findingTickState(twice, {"x", "y", "other"}), TickState::on);
}

TEST(AppLeftoversPageTextsTest, ThePaneFiguresCountOnlyThisFindingsTicks)
{
    const AppLeftoverFinding gone = finding("gone", {place("a", 1'000'000), place("b", 500'000)});
    const AppLeftoverFinding look = finding("look", {place("l", 2'000'000)}, false);
    const AppLeftoverFinding empty = finding("empty", {place("e", 0)});
    EXPECT_EQ(panePrimary(gone, {}), QStringLiteral("Zero KB"));
    // Place a gives 1,000,000 bytes; the tick from elsewhere adds nothing.
    EXPECT_EQ(panePrimary(gone, {"a", "elsewhere"}), QStringLiteral("1 MB"));
    EXPECT_EQ(paneSecondary(gone), QStringLiteral("of 1.5 MB ticked"));
    // A look-only finding cannot be ticked for removal, so its main figure is its whole size even
    // with no ticks.
    EXPECT_EQ(panePrimary(look, {}), QStringLiteral("2 MB"));
    EXPECT_EQ(paneSecondary(look), QStringLiteral("look only"));
    EXPECT_EQ(paneSecondary(empty), QStringLiteral("of Zero KB ticked"));
    // The first argument says whether the finding may be removed. When it may not, the lifecycle
    // chooses the reason; the last check passes the same possiblyRemoved state with true and gets
    // the plain text instead.
    EXPECT_EQ(paneExplanation(false, LeftoverOwnerLifecycleState::possiblyRemoved),
              QStringLiteral("Not installed, but Corvane can\u2019t prove these are its files, so it won\u2019t remove "
                             "them."));
    EXPECT_EQ(paneExplanation(false, LeftoverOwnerLifecycleState::unknown),
              QStringLiteral("Corvane can\u2019t tell which app these belong to or whether it\u2019s still installed, "
                             "so it won\u2019t remove them."));
    EXPECT_EQ(paneExplanation(true, LeftoverOwnerLifecycleState::possiblyRemoved),
              QStringLiteral("Not installed any more. These files stayed behind in your Library."));
}

TEST(AppLeftoversPageTextsTest, TheReasonLineTakesTheFirstRuleThatApplies)
{
    using Kind = LeftoverEvidenceKind;
    using Strength = LeftoverEvidenceStrength;
    using Category = ApplicationDataCategory;
    const QList<OwnedApplicationItem> caches = {place("a", 1)};
    // Two places in two categories, one of them then marked as found by name. The label must split
    // them into one by ID and one by name, not report two places with the same ID.
    AppLeftoverFinding byName =
        finding("z", {place("id", 1, Category::applicationSupport), place("log", 1, Category::logs)}, true,
                {evidence(Kind::multipleCanonicalLocations, Strength::moderate)});
    byName.nameOnlyItemIDs = {QStringLiteral("log")};
    // Verified identity evidence would give the label about the app's ID, so this case shows that
    // an incomplete measurement is looked at before any evidence.
    AppLeftoverFinding unmeasured =
        finding("u", caches, true, {evidence(Kind::knownApplicationIdentity, Strength::verified)});
    unmeasured.measurementIsComplete = false;
    // Rule order decides, not the order of the evidence: container metadata is listed before
    // identity in one case and identity still wins. Evidence at weak strength is passed over, so
    // weak identity falls through to the general label. Places are counted by category: three
    // caches and one preferences place make 2.
    struct Case {
        const char* name;
        AppLeftoverFinding finding;
        QString expected;
    } cases[] = {
        {"incomplete measurement first", unmeasured, QStringLiteral("Couldn\u2019t measure all of it")},
        {"identity at moderate",
         finding("i", caches, true, {evidence(Kind::knownApplicationIdentity, Strength::moderate)}),
         QStringLiteral("Carries the app\u2019s ID")},
        {"identity at weak does not count",
         finding("w", caches, true, {evidence(Kind::knownApplicationIdentity, Strength::weak)}),
         QStringLiteral("No app on your Mac uses it")},
        {"identity before container metadata",
         finding("b", caches, true,
                 {evidence(Kind::containerMetadata, Strength::strong),
                  evidence(Kind::knownApplicationIdentity, Strength::strong)}),
         QStringLiteral("Carries the app\u2019s ID")},
        {"only container metadata at moderate",
         finding("c", caches, false, {evidence(Kind::containerMetadata, Strength::moderate)}),
         QStringLiteral("macOS names the app")},
        {"places counted by category",
         finding("m", {place("1", 1), place("2", 1), place("3", 1), place("4", 1, Category::preferences)}, true,
                 {evidence(Kind::multipleCanonicalLocations, Strength::strong)}),
         QStringLiteral("Same app ID in 2 places")},
        {"one place left after a partial removal",
         finding("o", caches, true, {evidence(Kind::multipleCanonicalLocations, Strength::strong)}),
         QStringLiteral("Same app ID in 1 place")},
        {"a place found by the app's name is told apart", byName, QStringLiteral("App ID in 1 place, its name in 1")},
        {"only saved windows, even look only", finding("s", {place("s", 1, Category::savedState)}, false),
         QStringLiteral("Only saved windows")},
        {"selectable with only the canonical location",
         finding("k", caches, true, {evidence(Kind::canonicalLocation, Strength::moderate)}),
         QStringLiteral("No app on your Mac uses it")},
        {"not selectable with a weak name match",
         finding("n", caches, false, {evidence(Kind::filenameInference, Strength::weak)}),
         QStringLiteral("Only the name matches")},
    };
    for (const Case& test : cases)
        EXPECT_EQ(whyLabel(test.finding), test.expected) << test.name;
    // The threshold lies between weak and moderate, which is why the identity cases above differ
    // in their labels.
    EXPECT_FALSE(supportsFinding(Strength::weak));
    EXPECT_FALSE(supportsFinding(Strength::none));
    EXPECT_TRUE(supportsFinding(Strength::moderate));
}

TEST(AppLeftoversPageTextsTest, CategoriesHaveTheirLabelsAndColours)
{
    EXPECT_EQ(categoryLabel(ApplicationDataCategory::httpStorage), QStringLiteral("HTTP storage"));
    EXPECT_EQ(categoryFolderColor(ApplicationDataCategory::httpStorage), LFFolderColor::blue);
    EXPECT_EQ(categoryLabel(ApplicationDataCategory::preferences), QStringLiteral("Settings"));
    EXPECT_EQ(categoryFolderColor(ApplicationDataCategory::logs), LFFolderColor::coral);
    // Goes through the whole category list, so a category added there without a label fails here.
    for (const ApplicationDataCategory category : allApplicationDataCategories)
        EXPECT_FALSE(categoryLabel(category).isEmpty());
}

TEST(AppLeftoversPageTextsTest, TheTileTakesTheFirstLetterInsidePunctuation)
{
    // Leading punctuation is skipped and the letter found is put in upper case, accents included.
    // A digit counts as a letter, and a name with nothing but punctuation, or an empty one, gives
    // an empty string.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("(gone) App"), QStringLiteral("G")},
        {QStringLiteral("\u2026"), QString()},
        {QStringLiteral("!?"), QString()},
        {QString(), QString()},
        {QStringLiteral("\u00E9clair"), QStringLiteral("\u00C9")},
        {QStringLiteral("4D Viewer"), QStringLiteral("4")},
    };
    for (const auto& [name, letter] : cases)
        EXPECT_EQ(ghostLetter(name), letter) << name.toStdString();
}

} // namespace
