/*
 * Builds the findings and places the developer screen tests share, and a fixture with a results
 * state whose running apps and app names are supplied by the test. A test makes places, wraps them
 * in a finding and passes that to the state; run then replaces the running apps and makes the
 * state read them.
 */
#pragma once

#include "cleanup/rules/DeveloperCleanupCategory.h"
#include "platform/foundation/UserDefaults.h"
#include "support/TemporaryDirectory.h"
#include "tools/developer/screens/DeveloperFilesViewState.h"
#include "tools/developercleanup/DeveloperCleanupPreferencesStore.h"
#include "ui/remove/FakeRunningApplication.h"

#include <QLocale>

#include <gtest/gtest.h>

// Developer findings, their places and a results state over fake running apps, with Slack and
// Discord installed by name.
namespace corvane::test {

inline DeveloperCleanupBreakdown place(const char* prefix, const char* name, qint64 bytes, qint64 items = 1)
{
    // The prefix serves as the id and as the path, so two places need different prefixes to be
    // told apart. No date is set, so the detail line gives just the item count until a test adds
    // one.
    return {QString::fromLatin1(prefix),
            QString::fromLatin1(name),
            QString::fromLatin1(prefix),
            bytes,
            items,
            std::nullopt,
            {}};
}

inline ScanFinding finding(DeveloperCleanupCategory category, QList<DeveloperCleanupBreakdown> places,
                           CleanupRisk risk = CleanupRisk::low)
{
    ScanFinding made;
    made.name = displayName(category);
    made.ruleIdentifier = ruleIdentifier(category);
    made.risk = risk;
    made.breakdowns = std::move(places);
    // The list was moved, so the sums read the finding's own copy. xcodeCache and simulatorCache
    // give 1000 bytes and 2 items; with no places nothing is added and the test sets the figures
    // itself.
    for (const DeveloperCleanupBreakdown& part : made.breakdowns) {
        made.bytes += part.bytes;
        made.itemCount += part.itemCount;
    }
    return made;
}

// The sizes are chosen so that a total tells which places were counted: among 50, 40 and 30 every
// combination has a different sum.
const DeveloperCleanupBreakdown xcodeCache = place("Library/Caches/com.apple.dt.Xcode", "Xcode Cache", 300);
const DeveloperCleanupBreakdown simulatorCache =
    place("Library/Developer/CoreSimulator/Caches", "Simulator Cache", 700);
const DeveloperCleanupBreakdown slack = place("Library/Caches/com.tinyspeck.slackmacgap", "Slack Cache", 50);
const DeveloperCleanupBreakdown discord = place("Library/Caches/com.hnc.Discord", "Discord Cache", 40);
const DeveloperCleanupBreakdown spotify = place("Library/Caches/com.spotify.client", "Spotify Cache", 30);

class DeveloperFilesViewStateFixture : public ::testing::Test {
protected:
    // The tests compare formatted sizes and counts such as "1,200 items", which would differ under
    // the machine's own locale.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void
    run(std::initializer_list<const char*> identifiers,
        RunningApplicationInstance::ActivationPolicy policy = RunningApplicationInstance::ActivationPolicy::regular)
    {
        // Each call replaces the whole set of apps, so an empty list means none runs.
        running.clear();
        for (const char* identifier : identifiers)
            running.append(std::make_shared<FakeRunningApplication>(QStringLiteral("/Applications/X.app"),
                                                                    QString::fromLatin1(identifier), policy));
        state.refreshRunningApplications();
    }

    // Members are built in this order and each needs the ones before it: the file's directory, the
    // defaults, the pins, then the state.
    TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath("defaults.plist")};
    DeveloperCleanupPreferencesStore pins{defaults};
    RunningApplicationInstances running;
    QStringList named;
    DeveloperFilesViewState state{pins, [this] { return running; },
                                  [this](const QString& identifier) {
                                      named << identifier;
                                      if (identifier == QLatin1String("com.tinyspeck.slackmacgap"))
                                          return QStringLiteral("Slack");
                                      if (identifier == QLatin1String("com.hnc.Discord"))
                                          return QStringLiteral("Discord");
                                      return QStringLiteral("Its app");
                                  },
                                  QStringLiteral("app.corvane.Corvane")};
};

} // namespace corvane::test
