/*
 * Checks the value types that describe leftovers: when an assessment may be selected, what a scan
 * stage reports, how an assessment is coded to and from JSON, how a routed finding gets its
 * identity, and how errors read. The tests build values in memory and compare them with literals.
 * They share no state, only the `assessment` helper, so they can run in any order.
 */
#include "tools/leftovers/AppLeftoverScanError.h"
#include "tools/leftovers/AppLeftoverScanStage.h"
#include "tools/leftovers/AppLeftoverSemanticValidationError.h"
#include "tools/leftovers/LeftoverFindingAssessment.h"
#include "tools/leftovers/RoutedLeftoverFinding.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using Lifecycle = LeftoverOwnerLifecycleState;
using Strength = LeftoverEvidenceStrength;
using Exclusivity = LeftoverOwnershipExclusivity;
using Route = LeftoverFindingRoute;
using Risk = LeftoverRemovalRisk;

// Sets the five members given and leaves the others at their defaults, which is why `ownerKind`
// comes out as "unknown" in the JSON test. Each parameter has a type of its own, so arguments in
// the wrong order do not compile.
LeftoverFindingAssessment assessment(Route route, Lifecycle lifecycle, Strength strength, Exclusivity exclusivity,
                                     Risk risk)
{
    LeftoverFindingAssessment made;
    made.route = route;
    made.lifecycle = lifecycle;
    made.evidenceStrength = strength;
    made.exclusivity = exclusivity;
    made.removalRisk = risk;
    return made;
}

TEST(LeftoverModelTest, OnlyRemovedOwnersWithEnoughEvidenceAndNoSharingMayBeSelected)
{
    struct Case {
        const char* name;
        LeftoverFindingAssessment assessment;
        bool selectable;
    };
    // Most refused rows fail on one member alone, so a broken rule points at its own row. The
    // first two rows differ only in exclusivity: unknown ownership passes, shared does not. The
    // next two differ only in strength, which puts the floor for a possibly removed owner at
    // moderate. Medium risk still passes, while high and blocked do not.
    const Case cases[] = {
        {"removed, verified, unknown, medium",
         assessment(Route::appLeftovers, Lifecycle::removed, Strength::verified, Exclusivity::unknown, Risk::medium),
         true},
        {"the same but shared",
         assessment(Route::appLeftovers, Lifecycle::removed, Strength::verified, Exclusivity::shared, Risk::medium),
         false},
        {"possibly removed, moderate",
         assessment(Route::appLeftovers, Lifecycle::possiblyRemoved, Strength::moderate, Exclusivity::exclusive,
                    Risk::low),
         true},
        {"possibly removed, weak",
         assessment(Route::appLeftovers, Lifecycle::possiblyRemoved, Strength::weak, Exclusivity::exclusive, Risk::low),
         false},
        {"active, verified, low",
         assessment(Route::appLeftovers, Lifecycle::active, Strength::verified, Exclusivity::exclusive, Risk::low),
         false},
        {"unknown lifecycle",
         assessment(Route::appLeftovers, Lifecycle::unknown, Strength::verified, Exclusivity::exclusive, Risk::low),
         false},
        {"high risk",
         assessment(Route::appLeftovers, Lifecycle::removed, Strength::verified, Exclusivity::exclusive, Risk::high),
         false},
        {"blocked risk",
         assessment(Route::appLeftovers, Lifecycle::removed, Strength::verified, Exclusivity::exclusive, Risk::blocked),
         false},
        {"user cache route",
         assessment(Route::userCache, Lifecycle::removed, Strength::verified, Exclusivity::exclusive, Risk::low),
         false},
        {"developer cache route",
         assessment(Route::developerCache, Lifecycle::removed, Strength::verified, Exclusivity::exclusive, Risk::low),
         false},
    };
    for (const Case& test : cases)
        EXPECT_EQ(test.assessment.isSelectable(), test.selectable) << test.name;
}

TEST(LeftoverModelTest, StagesShowTheirLineAndTheirShareOfTheScan)
{
    using Stage = AppLeftoverScanStage;
    struct Case {
        Stage stage;
        const char* detail;
        std::optional<double> fraction;
    };
    // The expected shares fit bands that follow one another. Discovery fits 0.04 + 0.04 ×
    // done/total, so 10 of 40 gives 0.05, and 2 of 1 gives 0.12 because the ratio is not capped.
    // Library roots fit 0.08 + 0.22 × done/total, so 3 of 12 gives 0.135. Measuring fits 0.5 +
    // 0.47 × done/total, so 7 of 10 gives 0.829. A total of zero yields the start of the band
    // instead of a division by zero.
    const Case cases[] = {
        {Stage::discoveringSoftware(0, 0, std::nullopt), "Collecting application and embedded-component identities.",
         0.04},
        {Stage::discoveringSoftware(10, 40, QStringLiteral("Notes")), "10 of 40 installed applications inspected",
         0.05},
        {Stage::discoveringSoftware(2, 1, std::nullopt), "2 of 1 installed applications inspected", 0.12},
        {Stage::enumeratingLibraryRoots(3, 12), "3 of 12 supported Library locations inspected", 0.135},
        {Stage::enumeratingLibraryRoots(12, 12), "12 of 12 supported Library locations inspected", 0.3},
        {Stage::classifying(5, 10), "5 of 10 candidates assessed before recursive sizing", 0.4},
        {Stage::measuring(7, 10, QStringLiteral("Caches")), "7 of 10 reviewable locations measured", 0.829},
        {Stage::measuring(0, 0, QString()), "0 of 0 reviewable locations measured", 0.5},
        {Stage::waitingForDiskAccess(), "Another Corvane disk task is finishing. This scan will start automatically.",
         std::nullopt},
        {Stage::finishing(), "Grouping findings and freezing the review snapshot.", 0.98},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(test.stage.detail(), QString::fromUtf8(test.detail));
        // Asserted, not expected: the next step dereferences the stage's fraction, which must not
        // happen when it is absent. Waiting for disk access is the stage without a share, as its
        // length is unknown.
        ASSERT_EQ(test.stage.fraction().has_value(), test.fraction.has_value()) << test.detail;
        if (test.fraction) {
            // The shares are computed in floating point, so they are compared within a tolerance
            // and not for exact equality.
            EXPECT_NEAR(*test.stage.fraction(), *test.fraction, 1e-12) << test.detail;
        }
    }
    // `QString()` is an empty name that is present, while `std::nullopt` is no name at all.
    // Turning one into the other would make two different stages equal.
    EXPECT_NE(Stage::discoveringSoftware(1, 2, std::nullopt), Stage::discoveringSoftware(1, 2, QString()))
        << "an absent name equals only an absent one";
}

TEST(LeftoverModelTest, AnAssessmentCodesItsMembersInOrderWithTheStrengthAsAnInteger)
{
    LeftoverFindingAssessment made = assessment(Route::appLeftovers, Lifecycle::possiblyRemoved, Strength::strong,
                                                Exclusivity::exclusive, Risk::medium);
    made.evidence = {{LeftoverEvidenceKind::activeOwner, Strength::strong, QStringLiteral("Still here.")}};
    made.explanation = QStringLiteral("Because.");

    const QByteArray json = made.toJson();
    // Compares the bytes, so member order and the compact form count as well as the values.
    // QJsonObject sorts its keys, so a comparison of parsed objects would not notice a changed
    // order.
    EXPECT_EQ(json,
              QByteArray(R"({"ownerKind":"unknown","lifecycle":"possiblyRemoved","evidenceStrength":3,)"
                         R"("exclusivity":"exclusive","route":"appLeftovers","removalRisk":"medium",)"
                         R"("evidence":[{"kind":"activeOwner","strength":3,"detail":"Still here."}],)"
                         R"("explanation":"Because."})"));
    EXPECT_EQ(LeftoverFindingAssessment::fromJson(json), made);

    QJsonObject object = QJsonDocument::fromJson(json).object();
    // Verified, the strongest level named here, is 4, so 5 is just past the range. The whole
    // assessment is refused; the number is not lowered to the nearest level.
    object.insert(QStringLiteral("evidenceStrength"), 5);
    EXPECT_FALSE(LeftoverFindingAssessment::fromJson(QJsonDocument(object).toJson())) << "5 names no strength";
    // Each case parses the good JSON afresh, so it carries one wrong member and not those of the
    // cases before it.
    object = QJsonDocument::fromJson(json).object();
    object.remove(QStringLiteral("explanation"));
    EXPECT_FALSE(LeftoverFindingAssessment::fromJson(QJsonDocument(object).toJson())) << "every member is required";
    object = QJsonDocument::fromJson(json).object();
    object.insert(QStringLiteral("route"), QStringLiteral("AppLeftovers"));
    EXPECT_FALSE(LeftoverFindingAssessment::fromJson(QJsonDocument(object).toJson())) << "case names are exact";

    // `protected` is a C++ keyword, so the enumerator needs the underscore. The coded name must
    // not carry it.
    EXPECT_EQ(toString(LeftoverFindingRoute::protected_), QStringLiteral("protected"));
    EXPECT_EQ(leftoverEvidenceStrengthFromInteger(4), Strength::verified);
    EXPECT_FALSE(leftoverEvidenceStrengthFromInteger(-1));
    EXPECT_LT(Strength::weak, Strength::moderate);
}

TEST(LeftoverModelTest, RoutedFindingsAtOnePlaceSpelledTwoWaysShareOneIdentity)
{
    RoutedLeftoverFinding plain{QStringLiteral("org.swift.swiftpm"),
                                QStringLiteral("/home/u/Library/Caches/org.swift.swiftpm"),
                                ApplicationDataCategory::cache,
                                {}};
    RoutedLeftoverFinding dotted = plain;
    // Cleaning drops the "." and cancels "Logs" against "..", which leaves the plain path. The
    // identity is the category, a colon and that cleaned path, so one place gets one identity
    // however it was spelled.
    dotted.url = QStringLiteral("/home/u/Library/./Logs/../Caches/org.swift.swiftpm");
    EXPECT_EQ(plain.id(), dotted.id());
    EXPECT_EQ(plain.id(), QStringLiteral("cache:/home/u/Library/Caches/org.swift.swiftpm"));
    EXPECT_NE(plain, dotted) << "equality still compares the stored location";
}

TEST(LeftoverModelTest, ErrorsNameWhatChanged)
{
    EXPECT_EQ(AppLeftoverScanError::candidateBecameSymbolicLink(QStringLiteral("/L/Caches/x.y")).description(),
              QStringLiteral("A candidate changed into a symbolic link while it was being measured: /L/Caches/x.y. "
                             "Run the scan again."));
    using Semantic = AppLeftoverSemanticValidationError;
    // The same identifier goes into both cases, so the texts differ only through the case: one
    // reports an owner in use again, the other a finding that the policy no longer admits.
    EXPECT_EQ(Semantic(Semantic::Case::ownerBecameActive, QStringLiteral("com.acme.app")).description(),
              QStringLiteral("com.acme.app is active again. Corvane stopped before moving its data."));
    EXPECT_EQ(Semantic(Semantic::Case::findingNoLongerSelectable, QStringLiteral("com.acme.app")).description(),
              QStringLiteral("com.acme.app no longer satisfies the reviewed leftover policy. Run a new scan."));
}

} // namespace
} // namespace corvane
