/*
 * Checks the uninstaller's application list at three depths: the pure filtering, sorting and
 * wording rules, the row model that turns one list into the next, and the page model and QML page
 * above them. The rule tests call free functions with a fixed time and a hash of last-use dates
 * keyed by bundle path. The page tests go through PageFixture, which builds a real view model
 * around a listing and a measuring function supplied by the test, so gates can stop the workers at
 * a chosen point. The load is waited for first, the measuring after it.
 */
#include "tools/uninstaller/view/ApplicationFilterChips.h"
#include "tools/uninstaller/view/ApplicationListRows.h"
#include "tools/uninstaller/view/ApplicationListRules.h"
#include "tools/uninstaller/view/ApplicationsPageModel.h"

#include "platform/apps/ApplicationLastUseReading.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/UserDefaults.h"
#include "support/HomeFixture.h"
#include "support/ItemModelCheck.h"
#include "support/TestConstants.h"
#include "tools/applications/ApplicationSizeCache.h"
#include "tools/applications/ApplicationUninstallReceipt.h"
#include "tools/uninstaller/AppUninstallerViewModel.h"
#include "tools/uninstaller/ViewModelFixtures.h"
#include "ui/ManualAnimationClock.h"
#include "ui/QmlPageTest.h"

#include <QSignalSpy>
#include <QTest>

namespace corvane {
namespace {

using application_list::filterCount;
using application_list::filterCountIsPending;
using application_list::matchesFilter;
using test::Gate;
using test::listedSummary;
using test::waitFor;

// Each age in these tests counts back from this instant, and PageFixture's clock starts at it too.
// Being fixed, it keeps a text such as "Not opened since March 2026" true whenever the tests run.
const QDateTime now = QDateTime(QDate(2026, 6, 15), QTime(12, 0), Qt::LocalTime);

// Builds an app whose sizes count as known. The rules go by sizesAreCalculated, so numbers alone
// would leave the app among the unmeasured ones. The path made from the name is also the key for
// its last-use date.
InstalledApplicationSummary measured(const QString& name, qint64 application, qint64 related = 0)
{
    InstalledApplicationSummary summary = listedSummary(QStringLiteral("/Apps/") + name + QStringLiteral(".app"), name);
    summary.applicationSize = application;
    summary.relatedDataSize = related;
    summary.sizesAreCalculated = true;
    return summary;
}

InstalledApplicationSummary unmeasured(const QString& name)
{
    return listedSummary(QStringLiteral("/Apps/") + name + QStringLiteral(".app"), name);
}

QStringList names(const QList<InstalledApplicationSummary>& summaries)
{
    QStringList found;
    for (const InstalledApplicationSummary& summary : summaries)
        found.append(summary.application.displayName);
    return found;
}

// Pins each filter where its answer changes. An app is unused when its last opening lies more than
// 90 days back, and large when application and related data together reach 1,000,000,000 bytes.
// Without a recorded date it is not unused, and without calculated sizes not large, whatever
// numbers it carries.
TEST(ApplicationListRules, FiltersAtTheirBoundaries)
{
    InstalledApplicationSummary store = unmeasured(QStringLiteral("Store"));
    store.application.updateMechanism = ApplicationUpdateMechanism::appStore();
    InstalledApplicationSummary bigButUnmeasured = unmeasured(QStringLiteral("Pending"));
    bigButUnmeasured.applicationSize = 5'000'000'000;
    // 90 days of 86,400 seconds make 7,776,000. At exactly that age an app does not count as
    // unused yet; one second more and it does. addSecs counts elapsed seconds, so a change to
    // summer time in between cannot shift the boundary.
    const QHash<QString, QDateTime> dates{
        {QStringLiteral("/Apps/AtNinetyDays.app"), now.addSecs(-7'776'000)},
        {QStringLiteral("/Apps/PastNinetyDays.app"), now.addSecs(-7'776'001)},
    };
    const struct {
        InstalledApplicationSummary summary;
        AppListFilter filter;
        bool matches;
    } cases[] = {
        {unmeasured(QStringLiteral("Anything")), AppListFilter::all, true},
        {unmeasured(QStringLiteral("AtNinetyDays")), AppListFilter::unused, false},
        {unmeasured(QStringLiteral("PastNinetyDays")), AppListFilter::unused, true},
        {unmeasured(QStringLiteral("NeverRecorded")), AppListFilter::unused, false},
        {measured(QStringLiteral("Split"), 600'000'000, 400'000'000), AppListFilter::large, true},
        {measured(QStringLiteral("JustUnder"), 999'999'999), AppListFilter::large, false},
        {bigButUnmeasured, AppListFilter::large, false},
        {store, AppListFilter::appStore, true},
        {unmeasured(QStringLiteral("Vendor")), AppListFilter::appStore, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(matchesFilter(c.summary, c.filter, dates, now), c.matches)
            << c.summary.application.displayName.toStdString() << " under "
            << application_list::filterTitle(c.filter).toStdString();
    }
}

// A count is pending while the value it depends on is still to come. The unused count waits for
// the dates, the large count for the sizes through the whole busy time, and the other two need
// just the listing. With nothing running, missing dates leave no count pending, or it would
// shimmer for good.
TEST(ApplicationListRules, CountsArePendingOnlyWhileTheirValuesAreStillComing)
{
    const struct {
        bool busy;
        bool hasDates;
        bool all, unused, large, appStore;
    } cases[] = {
        {false, false, false, false, false, false},
        {true, false, false, true, true, false},
        {true, true, false, false, true, false},
        {false, true, false, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(filterCountIsPending(AppListFilter::all, c.busy, c.hasDates), c.all);
        EXPECT_EQ(filterCountIsPending(AppListFilter::unused, c.busy, c.hasDates), c.unused)
            << "busy " << c.busy << " dates " << c.hasDates;
        EXPECT_EQ(filterCountIsPending(AppListFilter::large, c.busy, c.hasDates), c.large);
        EXPECT_EQ(filterCountIsPending(AppListFilter::appStore, c.busy, c.hasDates), c.appStore);
    }
}

// Two orders share one list. Measured apps go by total size, so Large with 30 precedes Small and
// Tied with 10 each, and that tie keeps the input's order. Unmeasured apps follow by name with
// digits compared as numbers, which puts Tool 2 before Tool 10, the reverse of a plain character
// comparison.
TEST(ApplicationListRules, MeasuredAppsComeFirstLargerFirstThenNamesInFinderOrder)
{
    const QList<InstalledApplicationSummary> list{
        unmeasured(QStringLiteral("Tool 10")), measured(QStringLiteral("Small"), 10),
        unmeasured(QStringLiteral("Tool 2")),  measured(QStringLiteral("Large"), 30),
        measured(QStringLiteral("Tied"), 10),
    };
    EXPECT_EQ(names(application_list::visibleApplications(list, AppListFilter::all, {}, now)),
              (QStringList{"Large", "Small", "Tied", "Tool 2", "Tool 10"}))
        << "equal totals keep the list's order";
    EXPECT_EQ(names(application_list::visibleApplications(list, AppListFilter::large, {}, now)), QStringList{});
    EXPECT_EQ(filterCount(list, AppListFilter::all, {}, now), 5);
}

// Without a date the subtitle falls back to the version, or to "Installed" if there is none. With
// a date it words the age, and once isUnused applies it names the month of the last opening.
// Checking both functions on the same app keeps text and badge in agreement.
TEST(ApplicationListRules, SubtitleFollowsTheLastOpeningAndTheSameBoundaryAsTheBadge)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    InstalledApplicationSummary versioned = unmeasured(QStringLiteral("Versioned"));
    versioned.application.version = QStringLiteral("2.1");
    // 89 days before 15 June 2026 is 18 March, two full months and 28 days back, hence "2 months
    // ago". 91 days before is 16 March, past the limit, hence "since March 2026".
    const QHash<QString, QDateTime> dates{
        {QStringLiteral("/Apps/Recent.app"), now.addDays(-1)},
        {QStringLiteral("/Apps/EightyNine.app"), now.addDays(-89)},
        {QStringLiteral("/Apps/NinetyOne.app"), now.addDays(-91)},
    };
    const struct {
        InstalledApplicationSummary summary;
        const char* subtitle;
        bool unused;
    } cases[] = {
        {unmeasured(QStringLiteral("Plain")), "Installed", false},
        {versioned, "Version 2.1", false},
        {unmeasured(QStringLiteral("Recent")), "Opened yesterday", false},
        {unmeasured(QStringLiteral("EightyNine")), "Opened 2 months ago", false},
        {unmeasured(QStringLiteral("NinetyOne")), "Not opened since March 2026", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(application_list::subtitle(c.summary, dates, now, english), QString::fromUtf8(c.subtitle));
        EXPECT_EQ(application_list::isUnused(dates, c.summary.id(), now), c.unused) << c.subtitle;
    }
}

// The item count includes the application itself, so the related items are the count less one: 1
// gives no related part, 2 gives "1 related item" in the singular, and 5 gives "4 related items".
TEST(ApplicationListRules, ReceiptDetailNamesTheRelatedItemsAndTheOutcome)
{
    const auto receipt = [](int items) {
        ApplicationUninstallReceipt made;
        made.applicationName = QStringLiteral("Notes");
        made.items.resize(items);
        return made;
    };
    const struct {
        int items;
        bool permanently;
        const char* detail;
    } cases[] = {
        {1, false, "Notes moved to the Trash"},
        {2, false, "Notes and 1 related item moved to the Trash"},
        {3, true, "Notes and 2 related items deleted"},
        {5, false, "Notes and 4 related items moved to the Trash"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(application_list::receiptDetail(receipt(c.items), c.permanently), QString::fromUtf8(c.detail));
}

// Bundles no longer on disk are passed over without using up a place: A, B and C fill the three
// places, and D is left out though it exists.
TEST(ApplicationListRules, ReceiptPictureTakesTheFirstThreeAppsStillOnDisk)
{
    const QList<InstalledApplicationSummary> list{unmeasured("Gone"),     unmeasured("A"), unmeasured("B"),
                                                  unmeasured("AlsoGone"), unmeasured("C"), unmeasured("D")};
    const auto exists = [](const QString& path) { return !path.contains(QStringLiteral("Gone")); };
    EXPECT_EQ(application_list::receiptIconBundles(list, exists),
              (QStringList{"/Apps/A.app", "/Apps/B.app", "/Apps/C.app"}));
}

// Each setRows call must turn the old rows into the new ones by moves, inserts and removals. A
// model reset would make an attached view rebuild its rows, so none may be signalled.
TEST(ApplicationListRows, MovesInsertsAndRemovesRowsInPlace)
{
    ApplicationListRows rows;
    test::ItemModelCheck check(&rows);
    // A size above zero also marks the row as measured. row("C") and row("C", 40) thus share a
    // path but differ in content, and setRows must treat them as one row that changed.
    const auto row = [](const char* name, qint64 size = 0) {
        const QString text = QString::fromLatin1(name);
        return ApplicationListRow{
            QStringLiteral("/Apps/") + text + QStringLiteral(".app"), text, {}, false, false, size > 0, size, false};
    };
    QSignalSpy reset(&rows, &QAbstractItemModel::modelReset);
    QSignalSpy moved(&rows, &QAbstractItemModel::rowsMoved);
    rows.setRows({row("A"), row("B")});
    rows.setRows({row("A"), row("B"), row("C")});
    // C goes from last to first and gains its size in the same call. A and B keep their order, so
    // moving that single row is enough and one rowsMoved is expected.
    rows.setRows({row("C", 40), row("A"), row("B")});
    EXPECT_EQ(moved.count(), 1);
    rows.setRows({row("B"), row("C", 40), row("D")});
    rows.setRows({row("D"), row("D"), row("B")});
    ASSERT_EQ(rows.rowCount(), 2) << "a path listed twice is shown once";
    EXPECT_EQ(rows.rows()[0].displayName, QStringLiteral("D"));
    EXPECT_EQ(rows.indexOf(QStringLiteral("/Apps/B.app")), 1);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_TRUE(check.failures().isEmpty()) << check.text();
}

// Answers from a hash that is fixed at construction. A path missing from it gives nullopt, meaning
// no recorded opening, which the rules treat differently from an old date.
class FixedLastUseByApp final : public ApplicationLastUseReading {
public:
    explicit FixedLastUseByApp(QHash<QString, QDateTime> dates)
        : dates_(std::move(dates))
    {
    }
    std::optional<QDateTime> lastUse(const QString& path) const override
    {
        const auto found = dates_.constFind(path);
        return found == dates_.cend() ? std::nullopt : std::optional(*found);
    }

private:
    QHash<QString, QDateTime> dates_;
};

using Listing = std::function<QList<InstalledApplicationSummary>(
    const InstalledApplicationInventoryService&, const std::function<void(const InstalledApplicationSummary&)>&)>;
using Measuring = std::function<std::optional<InstalledApplicationSummary>(
    const InstalledApplicationInventoryService&, const InstalledApplicationDescriptor&, const std::stop_token&)>;

// Holds the view model, the page and what they borrow. Members are destroyed in reverse order, and
// the declarations depend on that: the page goes before the view model it has as a plain pointer,
// the cache before the defaults it points to, and the clock after both models.
struct PageFixture {
    test::HomeFixture home;
    ManualClock clock{now};
    UserDefaults defaults{home.path(QStringLiteral("defaults.plist"))};
    std::shared_ptr<ApplicationSizeCache> cache = std::make_shared<ApplicationSizeCache>(&defaults);
    std::unique_ptr<AppUninstallerViewModel> viewModel;
    std::unique_ptr<ApplicationsPageModel> page;
    test::PoolDrain drain; // last, so the workers end before the rest goes

    // Call it once, before using page or viewModel. The two functions run later, during the load
    // and the measuring, so whatever they capture by reference must live until those have
    // finished.
    void make(Listing list, Measuring measure, QHash<QString, QDateTime> dates = {})
    {
        AppUninstallerViewModel::Environment environment;
        environment.clock = &clock;
        environment.lastUse = std::make_shared<FixedLastUseByApp>(std::move(dates));
        environment.sizeCache = cache;
        environment.home = home.homePath();
        environment.list = std::move(list);
        environment.measure = std::move(measure);
        viewModel = std::make_unique<AppUninstallerViewModel>(
            DistributionEdition::direct, InstalledApplicationInventoryService::make({}, {}, {}), nullptr, nullptr,
            ListReload::afterRemoval, std::move(environment));
        ApplicationsPageModel::Environment pageEnvironment;
        pageEnvironment.clock = &clock;
        page = std::make_unique<ApplicationsPageModel>(std::move(pageEnvironment));
        page->setViewModel(viewModel.get());
    }

    // Uses the filter's enum value as the position, so the chips have to stand in the order of
    // AppListFilter.
    ApplicationFilterChip chip(AppListFilter filter) const { return page->chips()->chips()[static_cast<int>(filter)]; }
    QStringList rowNames() const
    {
        QStringList found;
        for (const ApplicationListRow& row : page->rows()->rows())
            found.append(row.displayName);
        return found;
    }
};

// Follows one load through its stages. With the gate shut, the list and the dates are in but no
// size is, so just the large chip stays pending. Opening the gate brings the sizes; a filter and a
// search then narrow the rows without changing the counts.
TEST(ApplicationsPage, ChipsCountTheWholeListAndShimmerWhileSizesAreMeasured)
{
    Gate measuring; // before the fixture, so it outlives the workers waiting at it
    PageFixture fixture;
    InstalledApplicationSummary store = unmeasured(QStringLiteral("Store"));
    store.application.updateMechanism = ApplicationUpdateMechanism::appStore();
    InstalledApplicationSummary editor = unmeasured(QStringLiteral("Editor"));
    // Sizes the listing already holds are not shown until measured.
    editor.applicationSize = 2'000'000'000;
    const InstalledApplicationSummary old = unmeasured(QStringLiteral("Old"));
    fixture.make(
        [&](const auto&, const auto&) {
            return QList<InstalledApplicationSummary>{store, editor, old};
        },
        [&](const auto&, const InstalledApplicationDescriptor& application,
            const std::stop_token& stop) -> std::optional<InstalledApplicationSummary> {
            // Passing the token lets a stop request release a worker while the gate is still shut;
            // the wait then returns false and the app gets no summary.
            if (!measuring.wait(stop))
                return std::nullopt;
            InstalledApplicationSummary summary;
            summary.application = application;
            summary.applicationSize = application.displayName == QStringLiteral("Editor") ? 2'000'000'000 : 1'000;
            summary.sizesAreCalculated = true;
            return summary;
        },
        {{QStringLiteral("/Apps/Old.app"), now.addDays(-200)}});
    test::ItemModelCheck rowsCheck(fixture.page->rows());
    test::ItemModelCheck chipsCheck(fixture.page->chips());

    // The spy must exist before the load starts, since the dates come on a signal of their own
    // that may arrive before the future ends. The check below accepts one already counted and
    // waits only if there is none.
    QSignalSpy dated(fixture.viewModel.get(), &AppUninstallerViewModel::lastUsedDatesChanged);
    const QFuture<void> load = fixture.viewModel->loadInstalledApplications();
    EXPECT_TRUE(fixture.page->showsLeadingSkeletons());
    waitFor(load);
    EXPECT_TRUE(!dated.isEmpty() || dated.wait(30000));
    EXPECT_TRUE(fixture.page->showsMeasuringLine());
    EXPECT_EQ(fixture.page->measuringText(), QStringLiteral("Measuring sizes · 0 of 3"));
    EXPECT_FALSE(fixture.chip(AppListFilter::all).countIsPending);
    EXPECT_FALSE(fixture.chip(AppListFilter::appStore).countIsPending);
    EXPECT_EQ(fixture.chip(AppListFilter::appStore).count, 1);
    EXPECT_TRUE(fixture.chip(AppListFilter::large).countIsPending);
    EXPECT_FALSE(fixture.chip(AppListFilter::unused).countIsPending) << "the dates are known";
    EXPECT_EQ(fixture.chip(AppListFilter::unused).count, 1);
    // Name order, although the listing gave Store, Editor, Old, because nothing is measured yet.
    // Old, in row 1, was last opened 200 days ago and is marked unused.
    EXPECT_EQ(fixture.rowNames(), (QStringList{"Editor", "Old", "Store"}));
    EXPECT_FALSE(fixture.page->rows()->rows()[0].sizesAreCalculated);
    EXPECT_EQ(fixture.page->rows()->data(fixture.page->rows()->index(0),
                                         static_cast<int>(ApplicationListRows::Role::sizeText)),
              QString());
    EXPECT_TRUE(fixture.page->rows()->rows()[1].isUnused);

    measuring.open();
    waitFor(fixture.viewModel->sizeMeasurementFinished());
    EXPECT_FALSE(fixture.page->showsMeasuringLine());
    EXPECT_FALSE(fixture.chip(AppListFilter::large).countIsPending);
    EXPECT_EQ(fixture.chip(AppListFilter::large).count, 1);
    EXPECT_EQ(fixture.rowNames().first(), QStringLiteral("Editor"));
    EXPECT_EQ(fixture.page->rows()->data(fixture.page->rows()->index(0),
                                         static_cast<int>(ApplicationListRows::Role::sizeText)),
              QStringLiteral("2 GB"));

    fixture.page->setFilter(static_cast<int>(AppListFilter::large));
    EXPECT_TRUE(fixture.chip(AppListFilter::large).isChosen);
    EXPECT_EQ(fixture.rowNames(), QStringList{"Editor"});
    fixture.viewModel->setSearchText(QStringLiteral("nothing like it"));
    EXPECT_EQ(fixture.rowNames(), QStringList{});
    EXPECT_TRUE(fixture.page->showsEmptyText());
    EXPECT_EQ(fixture.page->emptyText(), QStringLiteral("No apps match this filter."));
    EXPECT_EQ(fixture.chip(AppListFilter::all).count, 3) << "counts ignore the search";
    EXPECT_TRUE(rowsCheck.failures().isEmpty()) << rowsCheck.text();
    EXPECT_TRUE(chipsCheck.failures().isEmpty()) << chipsCheck.text();
}

// What the listing throws ends up in inventoryError, and the page shows it as its empty text. The
// sentence about the filter would mislead here, since no filter emptied the list.
TEST(ApplicationsPage, AFailedListingShowsItsMessageInPlaceOfTheEmptyText)
{
    PageFixture fixture;
    fixture.make(
        [](const auto&, const auto&) -> QList<InstalledApplicationSummary> {
            throw std::runtime_error("The Applications folder couldn’t be read.");
        },
        {});
    waitFor(fixture.viewModel->loadInstalledApplications());
    ASSERT_TRUE(fixture.viewModel->inventoryError());
    EXPECT_TRUE(fixture.page->showsEmptyText());
    EXPECT_EQ(fixture.page->emptyText(), *fixture.viewModel->inventoryError());
    EXPECT_NE(fixture.page->emptyText(), QStringLiteral("No apps match this filter."));
}

// A hand-off can name an app that the list does not contain yet. The page selects it and starts
// the review immediately, but it needs a row to scroll to, so it keeps the path in scrollTarget
// until there is one. The gates hold the listing where First is known and Handed is not.
TEST(ApplicationsPage, AHandOffReviewsAtOnceAndScrollsWhenDiscoveryListsTheApp)
{
    Gate discovered;
    Gate finishListing;
    PageFixture fixture;
    const InstalledApplicationSummary first = unmeasured(QStringLiteral("First"));
    const InstalledApplicationSummary handed = unmeasured(QStringLiteral("Handed"));
    fixture.make(
        [&](const auto&, const auto& onDiscovered) {
            onDiscovered(first);
            discovered.open();
            finishListing.wait();
            return QList<InstalledApplicationSummary>{first, handed};
        },
        [](const auto&, const InstalledApplicationDescriptor&, const std::stop_token&) {
            return std::optional<InstalledApplicationSummary>();
        });
    QSignalSpy scrolled(fixture.page.get(), &ApplicationsPageModel::scrollRequested);
    const QFuture<void> load = fixture.viewModel->loadInstalledApplications();
    discovered.wait();
    // Either setting alone would hide Handed: it has no recorded opening, so it is not unused, and
    // its name lacks "Fir". The hand-off must clear both, or the row to scroll to would not
    // appear.
    fixture.page->setFilter(static_cast<int>(AppListFilter::unused));
    fixture.viewModel->setSearchText(QStringLiteral("Fir"));

    // The URL has a "." step and a trailing slash. Rows carry the plain path, so the hand-off must
    // clean its own before comparing, or it would match no row when the listing arrives.
    fixture.page->applyFocus(QUrl::fromLocalFile(QStringLiteral("/Apps/./Handed.app/")));
    EXPECT_EQ(fixture.page->filter(), AppListFilter::all);
    EXPECT_EQ(fixture.viewModel->searchText(), QString());
    EXPECT_EQ(fixture.page->selectedAppID(), QStringLiteral("/Apps/Handed.app"));
    EXPECT_EQ(fixture.page->scrollTarget(), QStringLiteral("/Apps/Handed.app"));
    EXPECT_EQ(fixture.viewModel->stateKind(), AppUninstallerState::Kind::inspecting) << "the review starts at once";
    EXPECT_EQ(scrolled.count(), 0);

    finishListing.open();
    waitFor(load);
    ASSERT_EQ(scrolled.count(), 1);
    const int row = scrolled.takeFirst().at(0).toInt();
    EXPECT_EQ(fixture.page->rows()->rows()[row].bundlePath, QStringLiteral("/Apps/Handed.app"));
    EXPECT_TRUE(fixture.page->rows()->rows()[row].isSelected);
    EXPECT_EQ(fixture.page->scrollTarget(), QString());
    waitFor(fixture.viewModel->sizeMeasurementFinished());
}

// The page itself, offscreen, over a listed and measured view model.
class ApplicationsPageView : public test::QmlPageTest {
protected:
    void SetUp() override { clock.install(); }
    void TearDown() override
    {
        // The page goes first, while the manual clock is still installed; the other order would
        // change the clock under a page that is still alive.
        QmlPageTest::TearDown();
        clock.uninstall();
    }

    // Prepares three apps whose rows differ: one from the store, one running with a long name and
    // an opening 200 days ago, and Old, which stays unmeasured. The listing captures by value
    // because it runs after this method has returned and its locals are gone.
    void makeListed()
    {
        InstalledApplicationSummary store = unmeasured(QStringLiteral("Store"));
        store.application.updateMechanism = ApplicationUpdateMechanism::appStore();
        InstalledApplicationSummary running = unmeasured(QStringLiteral("Running Editor With A Rather Long Name"));
        running.application.isRunning = true;
        fixture.make(
            [store, running](const auto&, const auto&) {
                return QList<InstalledApplicationSummary>{store, running, unmeasured(QStringLiteral("Old"))};
            },
            [](const auto&, const InstalledApplicationDescriptor& application, const std::stop_token&) {
                InstalledApplicationSummary summary;
                summary.application = application;
                summary.applicationSize = 1'500'000'000;
                summary.sizesAreCalculated = application.displayName != QStringLiteral("Old");
                return std::optional(summary);
            },
            {{QStringLiteral("/Apps/Running Editor With A Rather Long Name.app"), now.addDays(-200)}});
    }

    // Recognises a row by its properties, a visible item with both bundlePath and subtitle, and
    // walks the whole tree below the window. Opacity plays no part, so a row that is fading out
    // counts until it is hidden or removed.
    int shownRows() const
    {
        const std::function<int(QQuickItem*)> count = [&](QQuickItem* item) {
            int rows =
                item->isVisible() && item->property("bundlePath").isValid() && item->property("subtitle").isValid();
            for (QQuickItem* child : item->childItems())
                rows += count(child);
            return rows;
        };
        return count(window->contentItem());
    }

    test::ManualAnimationClock clock;
    PageFixture fixture;
};

TEST_F(ApplicationsPageView, ListsTheAppsWithTheirChipsInEveryLook)
{
    makeListed();
    waitFor(fixture.viewModel->loadInstalledApplications());
    waitFor(fixture.viewModel->sizeMeasurementFinished());
    const QVariantMap properties{{"viewModel", QVariant::fromValue(fixture.viewModel.get())}};
    loadInEveryLook(QStringLiteral("ApplicationsPageGallery.qml"), {{properties, QStringLiteral("listed")}},
                    QStringLiteral("corvane-applications"), [&] { clock.advance(1.5); });
    // A fatal assertion inside a helper returns from the helper alone. This check stops the test
    // before it uses a window or an item that failed to load.
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(shownRows(), 3);
    EXPECT_TRUE(item("applicationsIdle")) << "no app chosen yet";
    QQuickItem* unusedChip = item("filterChip1");
    ASSERT_NE(unusedChip, nullptr);
    EXPECT_EQ(unusedChip->property("count").toInt(), 1);

    fixture.viewModel->setSearchText(QStringLiteral("zzz"));
    // The list starts fading its old rows out only when it next lays itself out, a turn of the
    // event loop that may come after any one step of the clock: the clock keeps moving meanwhile.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            clock.advance(0.25);
            return shownRows() == 0;
        },
        test::waitMs))
        << shownRows();
    QQuickItem* empty = item("applicationsEmptyText");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->property("text").toString(), QStringLiteral("No apps match this filter."));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// The list scrolls in a layer of its own: after the window is resized, at any size, it still shows
// its card behind the rows.
TEST_F(ApplicationsPageView, AfterAResizeTheListStillShowsItsCard)
{
    makeListed();
    waitFor(fixture.viewModel->loadInstalledApplications());
    waitFor(fixture.viewModel->sizeMeasurementFinished());
    loadPage(QStringLiteral("ApplicationsPageGallery.qml"),
             {{"viewModel", QVariant::fromValue(fixture.viewModel.get())}}, true);
    ASSERT_FALSE(HasFatalFailure());
    clock.advance(1.5);
    QQuickItem* list = item("applicationsList");
    ASSERT_NE(list, nullptr);
    // The steps change the height alone, then both sides, then go back to the first size.
    // Processing events after each one lets the new layout take effect before the pixels are read;
    // black pixels are taken as the sign that the card is gone.
    for (const QSize size : {QSize(988, 757), QSize(988, 705), QSize(1200, 800), QSize(988, 757)}) {
        window->resize(size);
        clock.advance(0.5);
        QCoreApplication::processEvents();
        EXPECT_EQ(blackPixelsOnScreen(list), 0) << size.width() << " x " << size.height();
    }
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// A row is chosen from the keyboard as by a click: Tab reaches it with the outline, Return and
// Space choose it.
TEST_F(ApplicationsPageView, TabReachesEachRowAndTheKeysChooseIt)
{
    makeListed();
    waitFor(fixture.viewModel->loadInstalledApplications());
    waitFor(fixture.viewModel->sizeMeasurementFinished());
    loadPage(QStringLiteral("ApplicationsPageGallery.qml"),
             {{"viewModel", QVariant::fromValue(fixture.viewModel.get())}}, true);
    ASSERT_FALSE(HasFatalFailure());
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    clock.advance(1.5);
    QObject* page = item("applicationsView")->property("page").value<QObject*>();
    ASSERT_NE(page, nullptr);
    // The search need not return the rows in screen order and may include hidden ones. Those are
    // dropped and the rest sorted by their top edge, because the loop tabs through them from top
    // to bottom.
    QList<QQuickItem*> rows = test::findVisualItems(window->contentItem(), QStringLiteral("rowArea"));
    rows.removeIf([](QQuickItem* row) { return !row->isVisible(); });
    ASSERT_EQ(rows.size(), 3);
    std::sort(rows.begin(), rows.end(),
              [](QQuickItem* a, QQuickItem* b) { return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y(); });
    // One key per row: Return, Space and the keypad's Enter. The rows are different apps, so a key
    // that did nothing would leave the previous selection in place and fail the comparison.
    const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Space, Qt::Key_Enter};
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        QQuickItem* row = rows[index];
        const QString bundle = row->parentItem()->property("bundlePath").toString();
        ASSERT_TRUE(tabTo(row));
        EXPECT_TRUE(keyboardOutlined(row));
        QTest::keyClick(window, keys[index]);
        EXPECT_EQ(page->property("selectedAppID").toString(), QDir::cleanPath(bundle));
    }
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

} // namespace
} // namespace corvane
