/*
 * Tests NoticeCenter without any interface: which notice a page gets, what it says, what its
 * choices do and how long it stays hidden. Each center is made by NoticeCenterFixture over fakes,
 * and tests act by changing a fake's answer and calling refresh(), by setting the update state, or
 * by running the choices in the content. Two kinds of hiding are kept apart throughout: a snooze
 * is a date in the defaults that a second make() still finds, while a close lives in one center
 * and ends with it. Time moves only when a test advances the fixture's clock.
 */
#include "settings/NoticeCenter.h"

#include "NoticeCenterFixture.h"
#include "support/WaitUntil.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>

using namespace corvane;
using namespace std::chrono_literals;

namespace {

// The name of a kind is part of its snooze key in the defaults, so renaming a case would lose the
// dates already stored. The order is pinned as well, through allNoticeKinds().
TEST(NoticeKind, StoredValuesAreTheCaseNamesInOrder)
{
    const QStringList expected{"fullDiskAccess", "accessGranted",     "photosAccess",
                               "updateFound",    "updateDownloading", "updateReady"};
    QStringList stored;
    for (const NoticeKind kind : allNoticeKinds()) {
        stored << toString(kind);
        EXPECT_EQ(noticeKindFromString(toString(kind)), kind);
        EXPECT_EQ(NoticeCenter::snoozeKey(kind), "notice.snoozedUntil." + toString(kind));
    }
    EXPECT_EQ(stored, expected);
    // Only the exact name is read back: another capital, an empty text and a mere beginning of a
    // name all give no kind.
    for (const char* unknown : {"UpdateReady", "", "update"})
        EXPECT_EQ(noticeKindFromString(QString::fromUtf8(unknown)), std::nullopt) << unknown;
}

// Found, downloading and ready each map to a notice of their own. The other states, failure
// included, show the user nothing.
TEST(NoticeCenter, OnlyOfferedUpdatesHaveABanner)
{
    struct Case {
        UpdateState state;
        std::optional<NoticeKind> notice;
    };
    const Case cases[] = {
        {UpdateState::found("2.1", "Faster scans."), NoticeKind::updateFound},
        {UpdateState::downloading("2.1", 10, 100), NoticeKind::updateDownloading},
        {UpdateState::ready("2.1", "Faster scans."), NoticeKind::updateReady},
        {UpdateState::none(), std::nullopt},
        {UpdateState::checking(), std::nullopt},
        {UpdateState::upToDate(), std::nullopt},
        {UpdateState::failed(), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NoticeCenter::updateNotice(c.state), c.notice) << int(c.state.kind);
}

TEST(NoticeCenter, PhotosAccessIsRefusedWhenRestrictedDeniedOrUnknown)
{
    struct Case {
        std::optional<int> status;
        bool refused;
    };
    // 1 and 2 refuse, and so does any number outside 0 to 4, so an answer the code does not know
    // counts as a refusal. No answer at all does not.
    const Case numbers[] = {{std::nullopt, false},
                            {0, false},
                            {1, true},
                            {2, true},
                            {3, false},
                            {4, false},
                            {5, true},
                            {9, true},
                            {-1, true}};
    // -100 only marks the missing status in a failure message; it is not one of the cases.
    for (const Case& c : numbers)
        EXPECT_EQ(NoticeCenter::photosAccessRefused(c.status), c.refused) << c.status.value_or(-100);

    // The library's own answers, as the centre reads them; a host without one refuses nothing.
    struct LibraryCase {
        PhotoLibraryAuthorizationStatus status;
        bool denied;
    };
    const LibraryCase library[] = {
        {PhotoLibraryAuthorizationStatus::notDetermined, false}, {PhotoLibraryAuthorizationStatus::restricted, true},
        {PhotoLibraryAuthorizationStatus::denied, true},         {PhotoLibraryAuthorizationStatus::authorized, false},
        {PhotoLibraryAuthorizationStatus::limited, false},       {PhotoLibraryAuthorizationStatus::unavailable, false},
    };
    // A new fixture for each row, because the center reads the library's status when it is made.
    for (const LibraryCase& c : library) {
        test::NoticeCenterFixture host;
        host.photos->status = c.status;
        EXPECT_EQ(host.make()->photosDenied(), c.denied) << int(c.status);
    }
}

// A signal stands for a changed value, not for a call, so repeating a state, a close or a refresh
// must stay silent.
TEST(NoticeCenter, AnnouncesOnlyRealChanges)
{
    test::NoticeCenterFixture host;
    const auto center = host.make();
    // The spies are attached after make(), so what the center sets up while being made is not
    // counted.
    QSignalSpy updates(center.get(), &UpdateNotices::updateChanged);
    QSignalSpy closings(center.get(), &NoticeCenter::closedChanged);
    QSignalSpy access(center.get(), &NoticeCenter::hasFullDiskAccessChanged);
    QSignalSpy photos(center.get(), &NoticeCenter::photosDeniedChanged);
    QSignalSpy granted(center.get(), &NoticeCenter::justGrantedAccessChanged);

    // The center starts out with none, so this first call already changes nothing.
    center->setUpdate(UpdateState::none());
    center->setUpdate(UpdateState::checking());
    center->setUpdate(UpdateState::checking());
    center->setUpdate(UpdateState::downloading("2.1", 10, 100));
    center->setUpdate(UpdateState::downloading("2.1", 20, 100));
    center->closeUpdateReadyNotice();
    center->closeUpdateReadyNotice();
    center->refresh();
    center->refresh();

    // Three of the five calls change the state: to checking, to 10 of 100 and to 20 of 100.
    // Progress within a download counts as a change.
    EXPECT_EQ(updates.count(), 3);
    EXPECT_EQ(center->update(), UpdateState::downloading("2.1", 20, 100));
    EXPECT_EQ(closings.count(), 1);
    EXPECT_EQ(center->closed(), QSet<NoticeKind>({NoticeKind::updateReady}));
    EXPECT_EQ(access.count() + photos.count() + granted.count(), 0);
    // One probe when the center was made and one for each refresh. A refresh always asks again,
    // even if it then has nothing to announce.
    EXPECT_EQ(host.access->probes, 3);

    // The new status is seen only at the next refresh; the second refresh finds it unchanged,
    // which leaves one signal.
    host.photos->status = PhotoLibraryAuthorizationStatus::denied;
    center->refresh();
    center->refresh();
    EXPECT_EQ(photos.count(), 1);
    EXPECT_TRUE(center->photosDenied());
}

TEST(NoticeCenter, InstallRunsTheLatestAction)
{
    test::NoticeCenterFixture host;
    const auto center = host.make();
    QStringList ran;
    // Without actions this does nothing, and the call is not kept for later: the list at the end
    // holds no extra entry.
    center->runInstallAction();
    center->setUpdateActions({[&] { ran << "first"; }, {}});
    // Replaces the whole pair, so "first" can no longer run.
    center->setUpdateActions({[&] { ran << "second"; }, [&] { ran << "later"; }});

    center->runInstallAction();

    EXPECT_EQ(ran, QStringList{"second"});
}

// "All set" appears only when a refresh finds access that the same center had found missing, and
// it clears itself after 2.5 seconds on the fixture's clock.
TEST(NoticeCenter, AccessGrantedWhileRunningSaysAllSetForAMoment)
{
    test::NoticeCenterFixture host;
    // Access granted outside the application, before this launch: no "All set".
    EXPECT_FALSE(host.make()->justGrantedAccess());

    // This center has to be made while access is missing, so that it has a change to see later.
    host.access->granted = false;
    const auto center = host.make();
    EXPECT_FALSE(center->hasFullDiskAccess());
    EXPECT_FALSE(center->justGrantedAccess());
    EXPECT_EQ(center->visibleNotice(AppRoute::junkCleanup), NoticeKind::fullDiskAccess);

    host.access->granted = true;
    center->refresh();
    EXPECT_TRUE(center->hasFullDiskAccess());
    EXPECT_TRUE(center->justGrantedAccess());
    // The moment takes the banner on pages with different candidates of their own, though not on
    // Settings.
    for (const AppRoute route : {AppRoute::smartScan, AppRoute::similarPhotos, AppRoute::junkCleanup})
        EXPECT_EQ(center->visibleNotice(route), NoticeKind::accessGranted) << toString(route).toStdString();
    EXPECT_EQ(center->visibleNotice(AppRoute::settings), std::nullopt);
    // Nothing new: the moment is not prolonged.
    center->refresh();

    // The clearing sleeps on the clock from elsewhere. Advancing before it has gone to sleep could
    // start its 2.5 seconds too late.
    ASSERT_TRUE(host.clock.waitForSleepers(1));
    // 2499 ms leaves it one millisecond short, and the next step reaches 2500 exactly.
    host.clock.advance(2499ms);
    EXPECT_TRUE(center->justGrantedAccess());
    host.clock.advance(1ms);
    // The clock being past the end is not enough: the clearing still has to reach the center, so
    // the test waits for it.
    ASSERT_TRUE(test::waitUntil([&] { return !center->justGrantedAccess(); }));
    EXPECT_EQ(center->visibleNotice(AppRoute::smartScan), std::nullopt);

    // Taken away again, the Full Disk Access notice comes back.
    host.access->granted = false;
    center->refresh();
    EXPECT_FALSE(center->justGrantedAccess());
    EXPECT_EQ(center->visibleNotice(AppRoute::smartScan), NoticeKind::fullDiskAccess);

    // Granted, taken away and granted again a second later: the second moment lasts its own
    // 2.5 seconds, not what is left of the first.
    host.access->granted = true;
    center->refresh();
    // Counted from the first grant, the second comes at 1 s and so lasts until 3.5 s. The 1500 ms
    // step below reaches 2.5 s, where the first clearing falls due and must leave the second
    // moment alone.
    host.clock.advance(1s);
    host.access->granted = false;
    center->refresh();
    host.access->granted = true;
    center->refresh();
    EXPECT_TRUE(center->justGrantedAccess());
    host.clock.advance(1500ms);
    // The queue sleeps again only once the first clearing has been handed over.
    ASSERT_TRUE(host.clock.waitForSleepers(1));
    // Delivers the first clearing, so the next check shows that it was ignored and not merely
    // still on its way.
    QCoreApplication::processEvents();
    EXPECT_TRUE(center->justGrantedAccess());
    host.clock.advance(1s);
    ASSERT_TRUE(test::waitUntil([&] { return !center->justGrantedAccess(); }));
}

// The comparison is strict: a snooze that ends exactly now has ended. A value that is not a date
// never snoozes, even if it is text naming tomorrow.
TEST(NoticeCenter, OnlyAStoredDateLaterThanNowSnoozes)
{
    test::NoticeCenterFixture host;
    const auto center = host.make();
    const QString key = NoticeCenter::snoozeKey(NoticeKind::fullDiskAccess);
    const QDateTime now = host.clock.now();
    struct Case {
        const char* name;
        QVariant stored;
        bool snoozed;
    };
    const Case cases[] = {
        {"nothing stored", QVariant(), false},
        {"a second from now", now.addSecs(1), true},
        {"exactly now", now, false},
        {"a second ago", now.addSecs(-1), false},
        {"the date as text", now.addDays(1).toString(Qt::ISODate), false},
        {"a number", QVariant(qint64(4'000'000'000)), false},
        {"a flag", QVariant(true), false},
    };
    for (const Case& c : cases) {
        // Written straight into the defaults while the center is running. isSnoozed has to look
        // there on each call, as a copy taken earlier would miss it.
        host.defaults.setValue(key, c.stored);
        EXPECT_EQ(center->isSnoozed(NoticeKind::fullDiskAccess), c.snoozed) << c.name;
    }
}

// Walks through both ways of hiding a notice and relaunches by calling make() again on the same
// defaults.
TEST(NoticeCenter, NotNowHidesForThreeDaysAcrossLaunchesAndACloseForThisRunOnly)
{
    test::NoticeCenterFixture host;
    host.access->granted = false;
    host.photos->status = PhotoLibraryAuthorizationStatus::denied;
    auto center = host.make();
    QSignalSpy snoozes(center.get(), &NoticeCenter::snoozesChanged);

    NoticeContent photos = center->content(NoticeKind::photosAccess);
    ASSERT_TRUE(photos.quiet);
    EXPECT_EQ(photos.quiet->title, QStringLiteral("Not now"));
    photos.quiet->run();
    // Not now on Photos leaves the Full Disk Access notice alone.
    EXPECT_TRUE(center->isSnoozed(NoticeKind::photosAccess));
    EXPECT_FALSE(center->isSnoozed(NoticeKind::fullDiskAccess));
    // Similar Photos could show either notice. With the Photos one snoozed, the other still has
    // its turn.
    EXPECT_EQ(center->visibleNotice(AppRoute::similarPhotos), NoticeKind::fullDiskAccess);

    center->content(NoticeKind::fullDiskAccess).quiet->run();
    EXPECT_EQ(snoozes.count(), 2);
    EXPECT_EQ(center->snoozes(), 2);
    // 259'200 seconds are 3 × 24 × 3600, counted from the moment of the press and not from
    // midnight.
    EXPECT_EQ(host.defaults.dateValue(NoticeCenter::snoozeKey(NoticeKind::fullDiskAccess)),
              host.clock.now().addSecs(259'200));
    // A snooze does not mark the kind as closed, which keeps the two ways of hiding independent.
    EXPECT_TRUE(center->closed().isEmpty());
    for (const AppRoute route : {AppRoute::smartScan, AppRoute::similarPhotos, AppRoute::largeOldFiles})
        EXPECT_EQ(center->visibleNotice(route), std::nullopt) << toString(route).toStdString();

    // Relaunched a second before the three days are out, and then once they are.
    host.clock.advance(std::chrono::seconds(259'199));
    // The new center has an empty closed set, so only the date in the defaults can be hiding the
    // notice.
    center = host.make();
    EXPECT_EQ(center->visibleNotice(AppRoute::smartScan), std::nullopt);
    // The stored date is now equal to the clock, which no longer snoozes. No refresh is needed,
    // because visibleNotice compares with the time at each call.
    host.clock.advance(1s);
    EXPECT_EQ(center->visibleNotice(AppRoute::smartScan), NoticeKind::fullDiskAccess);

    // A close lasts until the next launch.
    center->content(NoticeKind::fullDiskAccess).close();
    EXPECT_TRUE(center->closed().contains(NoticeKind::fullDiskAccess));
    EXPECT_EQ(center->visibleNotice(AppRoute::smartScan), std::nullopt);
    // The Photos snooze was pressed at the same time and has run out too, so that notice is next
    // in line here.
    EXPECT_EQ(center->visibleNotice(AppRoute::similarPhotos), NoticeKind::photosAccess);
    center = host.make();
    EXPECT_EQ(center->visibleNotice(AppRoute::smartScan), NoticeKind::fullDiskAccess);
}

// Full Disk Access comes first on both pages. Behind it, Similar Photos has the Photos notice and
// Smart Scan the update, so hiding the first reveals a different one on each.
TEST(NoticeCenter, EachPageShowsTheFirstCandidateNotHidden)
{
    test::NoticeCenterFixture host;
    host.access->granted = false;
    host.photos->status = PhotoLibraryAuthorizationStatus::restricted;
    const auto center = host.make();
    QStringList ran;
    center->setUpdateActions({[&] { ran << "install"; }, [&] { ran << "later"; }});
    center->setUpdate(UpdateState::ready("2.1", "Faster scans."));

    // Settings shows nothing although three notices could be up.
    EXPECT_EQ(center->visibleNotice(AppRoute::settings), std::nullopt);
    EXPECT_EQ(center->visibleNotice(AppRoute::similarPhotos), NoticeKind::fullDiskAccess);
    EXPECT_EQ(center->visibleNotice(AppRoute::smartScan), NoticeKind::fullDiskAccess);

    center->close(NoticeKind::fullDiskAccess);
    EXPECT_EQ(center->visibleNotice(AppRoute::similarPhotos), NoticeKind::photosAccess);
    EXPECT_EQ(center->visibleNotice(AppRoute::smartScan), NoticeKind::updateReady);

    // With Full Disk Access snoozed rather than closed, the update shows, and "Tonight" only
    // hands over to the updater.
    const auto relaunched = host.make();
    relaunched->setUpdateActions({[&] { ran << "install"; }, [&] { ran << "later"; }});
    relaunched->setUpdate(UpdateState::ready("2.1", "Faster scans."));
    // The new center does not know of the close above, so Full Disk Access would be first again
    // without this.
    relaunched->snooze(NoticeKind::fullDiskAccess);
    ASSERT_EQ(relaunched->visibleNotice(AppRoute::smartScan), NoticeKind::updateReady);
    const NoticeContent ready = relaunched->content(NoticeKind::updateReady);
    ASSERT_TRUE(ready.quiet);
    EXPECT_EQ(ready.quiet->title, QStringLiteral("Tonight"));
    ready.quiet->run();
    EXPECT_EQ(ran, QStringList{"later"});
    // The one snooze is that of Full Disk Access. "Tonight" adds none and stores no date, so the
    // updater alone decides when the notice returns.
    EXPECT_EQ(relaunched->snoozes(), 1);
    EXPECT_FALSE(host.defaults.contains(NoticeCenter::snoozeKey(NoticeKind::updateReady)));
    EXPECT_FALSE(relaunched->isSnoozed(NoticeKind::updateReady));
}

// Pins the folder, mark, tone and exact texts of every kind. Two kinds have a second row, for an
// update state that lacks some of the data.
TEST(NoticeCenter, EachNoticeHasItsLookAndTexts)
{
    test::NoticeCenterFixture host;
    const auto center = host.make();
    // An empty action or quiet text means the notice has no such choice; closes says whether it
    // can be closed.
    struct Case {
        NoticeKind kind;
        UpdateState update;
        LFFolderColor folder;
        NoticeFolderMark mark;
        NoticeContent::Tone tone;
        const char* title;
        const char* detail;
        const char* action; // "" for none
        const char* quiet;
        bool closes;
    };
    const auto plain = NoticeContent::Tone::plain;
    const Case cases[] = {
        {NoticeKind::fullDiskAccess, UpdateState::none(), LFFolderColor::graphite, NoticeFolderMark::lock, plain,
         "Some places are locked", "Turn on Full Disk Access so scans can look everywhere.", "Open Settings", "Not now",
         true},
        {NoticeKind::accessGranted, UpdateState::none(), LFFolderColor::green, NoticeFolderMark::check,
         NoticeContent::Tone::good, "All set", "Corvane can look everywhere now.", "", "", false},
        {NoticeKind::photosAccess, UpdateState::none(), LFFolderColor::green, NoticeFolderMark::photos, plain,
         "Similar Photos needs your Photos library", "Allow access once and Corvane can find near-duplicates.",
         "Allow Photos", "Not now", true},
        {NoticeKind::updateFound, UpdateState::found("2.1", "Faster scans."), LFFolderColor::blue,
         NoticeFolderMark::vivuvar, plain, "Corvane 2.1 is out", "Faster scans.", "Update", "Later", true},
        {NoticeKind::updateDownloading, UpdateState::downloading("2.1", 12'000'000, 48'000'000), LFFolderColor::blue,
         NoticeFolderMark::download, plain, "Getting Corvane 2.1\u2026",
         "12 MB of 48 MB. It keeps going while you work.", "", "Hide", true},
        {NoticeKind::updateDownloading, UpdateState::downloading("2.1", 5000, 0), LFFolderColor::blue,
         NoticeFolderMark::download, plain, "Getting Corvane 2.1\u2026", "It keeps going while you work.", "", "Hide",
         true},
        {NoticeKind::updateReady, UpdateState::ready("2.1", "Faster scans."), LFFolderColor::blue,
         NoticeFolderMark::vivuvar, plain, "Corvane 2.1 is ready", "Faster scans. It takes a second to restart.",
         "Restart to update", "Tonight", true},
        // Read from a state without a version or summary, the texts keep their frame.
        {NoticeKind::updateReady, UpdateState::checking(), LFFolderColor::blue, NoticeFolderMark::vivuvar, plain,
         "Corvane  is ready", " It takes a second to restart.", "Restart to update", "Tonight", true},
    };
    for (const Case& c : cases) {
        // Set before content() is called, because the texts of an update take version, summary and
        // sizes from the current state. Sizes are decimal: 12'000'000 bytes read as 12 MB. With a
        // total of 0 the progress sentence is left out.
        center->setUpdate(c.update);
        const NoticeContent content = center->content(c.kind);
        // The detail is part of the name because the kind alone would not tell the two download
        // rows apart.
        const std::string name = toString(c.kind).toStdString() + " " + c.detail;
        EXPECT_EQ(content.folder, c.folder) << name;
        EXPECT_EQ(content.mark, c.mark) << name;
        EXPECT_EQ(content.tone, c.tone) << name;
        EXPECT_EQ(content.title, QString::fromUtf8(c.title)) << name;
        EXPECT_EQ(content.detail, QString::fromUtf8(c.detail)) << name;
        EXPECT_EQ(content.action ? content.action->title : QString(), QString::fromUtf8(c.action)) << name;
        EXPECT_EQ(content.quiet ? content.quiet->title : QString(), QString::fromUtf8(c.quiet)) << name;
        // An empty close function is how a notice says that it cannot be closed.
        EXPECT_EQ(bool(content.close), c.closes) << name;
    }
}

// Presses every choice of every notice that has one and checks all effects, so a press that also
// does something extra fails. accessGranted is not in the table because it offers nothing to
// press.
TEST(NoticeCenter, EachChoiceDoesWhatItsNoticeSays)
{
    enum class Press { action, quiet, close };
    // What one press is expected to do: the updater actions it runs, whether it snoozes or closes
    // its kind, and how often it opens the system settings or a link.
    struct Case {
        NoticeKind kind;
        Press press;
        QStringList ran;
        bool snoozes;
        bool closes;
        int settingsOpened;
        int linksOpened;
    };
    // The close of a found or ready update runs "later" and leaves the kind open, while closing a
    // download marks it closed without telling the updater.
    const Case cases[] = {
        {NoticeKind::fullDiskAccess, Press::action, {}, false, false, 1, 0},
        {NoticeKind::fullDiskAccess, Press::quiet, {}, true, false, 0, 0},
        {NoticeKind::fullDiskAccess, Press::close, {}, false, true, 0, 0},
        {NoticeKind::photosAccess, Press::action, {}, false, false, 0, 1},
        {NoticeKind::photosAccess, Press::quiet, {}, true, false, 0, 0},
        {NoticeKind::photosAccess, Press::close, {}, false, true, 0, 0},
        {NoticeKind::updateFound, Press::action, {"install"}, false, false, 0, 0},
        {NoticeKind::updateFound, Press::quiet, {"later"}, false, false, 0, 0},
        {NoticeKind::updateFound, Press::close, {"later"}, false, false, 0, 0},
        {NoticeKind::updateDownloading, Press::quiet, {}, false, true, 0, 0},
        {NoticeKind::updateDownloading, Press::close, {}, false, true, 0, 0},
        {NoticeKind::updateReady, Press::action, {"install"}, false, false, 0, 0},
        {NoticeKind::updateReady, Press::quiet, {"later"}, false, false, 0, 0},
        {NoticeKind::updateReady, Press::close, {"later"}, false, false, 0, 0},
    };
    // Each row gets its own fixture, so the counters start at zero and a snooze cannot reach the
    // next row.
    for (const Case& c : cases) {
        test::NoticeCenterFixture host;
        const auto center = host.make();
        QStringList ran;
        center->setUpdateActions({[&] { ran << "first install"; }, [&] { ran << "first later"; }});
        // Taken before the actions are replaced. Its choices have to look up the action when
        // pressed, since one copied now would record "first install" or "first later".
        const NoticeContent content = center->content(c.kind);
        // The updater's replacement reaches a banner already shown.
        center->setUpdateActions({[&] { ran << "install"; }, [&] { ran << "later"; }});
        const std::string name = toString(c.kind).toStdString() + " " + std::to_string(int(c.press));
        switch (c.press) {
        case Press::action:
            // Running a choice that is absent would call through an empty optional, so the test
            // stops here instead.
            ASSERT_TRUE(content.action) << name;
            content.action->run();
            break;
        case Press::quiet:
            ASSERT_TRUE(content.quiet) << name;
            content.quiet->run();
            break;
        case Press::close:
            ASSERT_TRUE(content.close) << name;
            content.close();
            break;
        }
        EXPECT_EQ(ran, c.ran) << name;
        // The column means a snooze alone, so a kind that was closed does not count as snoozed
        // whatever isSnoozed says.
        EXPECT_EQ(center->isSnoozed(c.kind) && !center->closed().contains(c.kind), c.snoozes) << name;
        EXPECT_EQ(center->closed().contains(c.kind), c.closes) << name;
        EXPECT_EQ(host.opener->opened, c.settingsOpened) << name;
        EXPECT_EQ(host.openedLinks.size(), c.linksOpened) << name;
        // Only the Photos action opens a link, and it has to lead to the Photos part of the
        // privacy settings.
        if (c.linksOpened > 0) {
            EXPECT_EQ(host.openedLinks.first(),
                      QUrl(QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Photos")));
        }
    }
}

} // namespace
