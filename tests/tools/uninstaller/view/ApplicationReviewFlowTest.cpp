#include "tools/uninstaller/view/ApplicationRemoveConfirmation.h"
#include "tools/uninstaller/view/ApplicationReview.h"
#include "tools/uninstaller/view/ApplicationReviewRows.h"
#include "tools/uninstaller/view/RemovalLeftBehindPlaces.h"
#include "tools/uninstaller/view/RemovalReceiptModel.h"

#include "../ReviewFixture.h"
#include "platform/foundation/ByteCountFormatter.h"
#include "support/ItemModelCheck.h"
#include "tools/uninstaller/HoppingAppsIconCache.h"
#include "ui/remove/LFRemovePresentation.h"

#include <QFileInfo>
#include <QLocale>

#include <stdexcept>

namespace corvane {
namespace {

using namespace std::chrono_literals;
using test::waitFor;

// The review, the dialog and the receipt over one view model reviewing "Viewer".
class ApplicationReviewFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture.home.addFile(QStringLiteral("Library/Application Support/com.example.viewer/state"),
                             QByteArray(5000, 's'));
    }

    void review()
    {
        model = fixture.make();
        reviewed.setViewModel(model.get());
        receipt.setViewModel(model.get());
        waitFor(model->reviewApplication(fixture.bundle));
        ASSERT_EQ(model->stateKind(), AppUninstallerState::Kind::ready) << model->failureMessage().toStdString();
    }

    // The footprint's ids: the bundle's and the others'.
    QString bundleId() const
    {
        const auto footprint = model->footprint();
        for (const OwnedApplicationItem& item : footprint->items)
            if (item.category == ApplicationDataCategory::application)
                return item.id();
        return {};
    }
    QStringList relatedIds() const
    {
        QStringList ids;
        const auto footprint = model->footprint();
        for (const OwnedApplicationItem& item : footprint->items)
            if (item.category != ApplicationDataCategory::application)
                ids.append(item.id());
        return ids;
    }
    QString idOf(ApplicationDataCategory category) const
    {
        const auto footprint = model->footprint();
        for (const OwnedApplicationItem& item : footprint->items)
            if (item.category == category)
                return item.id();
        return {};
    }

    void quitChecks(int count)
    {
        for (int sleep = 0; sleep < count; ++sleep) {
            ASSERT_TRUE(fixture.clock.waitForSleepers(1));
            fixture.clock.advance(250ms);
        }
    }

    ReviewFixture fixture;
    std::unique_ptr<AppUninstallerViewModel> model;
    ApplicationReview reviewed{fixture.home.homePath(), {}};
    QStringList revealed;
    int reveals = 0;
    RemovalReceiptModel receipt{fixture.home.homePath(), [this](const QStringList& paths) {
                                    revealed = paths;
                                    ++reveals;
                                }};
    HoppingAppsIconCache icons{[](const QString&) { return QImage(); }};
    std::optional<qint64> freeSpace = 7'000'000;
    QList<AppUninstallerState::Kind> statesWhenSpaceRead;
    QStringList spaceReadAt;
    ApplicationRemoveConfirmation confirmation{{.availableSpace =
                                                    [this](const QString& path) {
                                                        statesWhenSpaceRead.append(model->stateKind());
                                                        spaceReadAt.append(path);
                                                        return freeSpace;
                                                    },
                                                .home = fixture.home.homePath(),
                                                .icons = &icons}};
};

TEST_F(ApplicationReviewFlowTest, HeaderTellsVersionLocationsAndAMonthOnlyForAnUnusedApp)
{
    const QDateTime opened = QDateTime::currentDateTime().addDays(-120);
    fixture.lastOpened = opened;
    model = fixture.make();
    reviewed.setViewModel(model.get());
    EXPECT_FALSE(reviewed.shown());
    EXPECT_EQ(reviewed.rows()->rowCount(), 0);
    QSignalSpy dates(model.get(), &AppUninstallerViewModel::lastUsedDatesChanged);
    waitFor(model->loadInstalledApplications());
    if (dates.isEmpty()) {
        ASSERT_TRUE(dates.wait(30000));
    }
    waitFor(model->reviewApplication(fixture.bundle));
    ASSERT_TRUE(reviewed.shown()) << model->failureMessage().toStdString();

    const qsizetype places = model->footprint()->items.size();
    EXPECT_EQ(reviewed.applicationName(), QStringLiteral("Viewer"));
    EXPECT_EQ(reviewed.infoLine(), QStringLiteral("Version 1.0 · %1 verified locations").arg(places))
        << "the bundle's own item counts";
    EXPECT_EQ(reviewed.totalText(), formatByteCount(model->footprint()->allocatedSize));
    EXPECT_EQ(reviewed.stickyNote(),
              QStringLiteral("last opened in ") + QLocale().standaloneMonthName(opened.date().month()));
    EXPECT_EQ(reviewed.advisoryLine(), QString());
    EXPECT_EQ(reviewed.rows()->rowCount(), places);

    // Unticking through the view model reaches the rows and the remove button.
    const QString cache = idOf(ApplicationDataCategory::cache);
    model->toggleItem(cache);
    const auto& rows = *reviewed.rows();
    bool found = false;
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (rows.data(rows.index(row), int(ApplicationReviewRows::Role::identifier)).toString() == cache) {
            found = true;
            EXPECT_FALSE(rows.data(rows.index(row), int(ApplicationReviewRows::Role::ticked)).toBool());
        }
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(reviewed.removeButtonTitle(), QStringLiteral("Uninstall · ") + formatByteCount(model->selectedBytes()));

    fixture.lastOpened.reset();
    review();
    EXPECT_EQ(reviewed.stickyNote(), QString()) << "never opened: no note";
}

TEST_F(ApplicationReviewFlowTest, QuitFirstGoesFromOpenToQuittingToDidNotQuitAndThenClosed)
{
    review();
    ASSERT_TRUE(reviewed.isRunning());
    EXPECT_EQ(reviewed.openSentence(), QStringLiteral("Viewer is open. Quit it here first, then uninstall."));
    EXPECT_EQ(reviewed.quitButtonTitle(), QStringLiteral("Quit Viewer"));
    EXPECT_TRUE(reviewed.canQuit());

    QFuture<void> quit = model->quitApplication();
    EXPECT_EQ(reviewed.quitButtonTitle(), QStringLiteral("Quitting…"));
    EXPECT_FALSE(reviewed.canQuit()) << "one quit request at a time";
    quitChecks(40);
    waitFor(quit);
    EXPECT_TRUE(reviewed.quitDidNotFinish());
    EXPECT_TRUE(reviewed.isRunning());
    EXPECT_TRUE(reviewed.canQuit());
    EXPECT_EQ(reviewed.quitButtonTitle(), QStringLiteral("Quit Viewer"));

    QSignalSpy changed(&reviewed, &ApplicationReview::changed);
    fixture.listingsWhileRunning = 3;
    quit = model->quitApplication();
    EXPECT_FALSE(reviewed.quitDidNotFinish()) << "a new request clears the old failure";
    quitChecks(2);
    waitFor(quit);
    EXPECT_FALSE(reviewed.isRunning());
    EXPECT_FALSE(reviewed.quitDidNotFinish());
    EXPECT_FALSE(reviewed.isQuitting());
    EXPECT_TRUE(reviewed.wholeApplicationIsSelected());
    EXPECT_EQ(reviewed.removeButtonTitle(), QStringLiteral("Uninstall · ") + formatByteCount(model->selectedBytes()));
    EXPECT_FALSE(changed.isEmpty());
}

TEST_F(ApplicationReviewFlowTest, ThisProgramItselfIsNeverOfferedAQuit)
{
    fixture.ownBundleIdentifier = QStringLiteral("com.example.viewer");
    review();
    EXPECT_TRUE(reviewed.isRunning());
    EXPECT_FALSE(reviewed.canQuit());
    EXPECT_EQ(reviewed.quitButtonTitle(), QStringLiteral("Quit Viewer"));
}

TEST_F(ApplicationReviewFlowTest, DialogIsTitledForTheAppOrForTheTickedItems)
{
    fixture.listingsWhileRunning = 0;
    review();
    const QString bundle = bundleId();
    const QStringList related = relatedIds();
    ASSERT_FALSE(bundle.isEmpty());
    ASSERT_GE(related.size(), 3);

    struct Case {
        QSet<QString> ticked;
        const char* title;
        const char* detail;
    };
    const QList<Case> cases{
        {{bundle}, "Uninstall Viewer?", "The app only"},
        {{bundle, related[0]}, "Uninstall Viewer?", "The app and 1 related item"},
        {{bundle, related[0], related[1]}, "Uninstall Viewer?", "The app and 2 related items"},
        {{related[0], related[1], related[2]}, "Remove selected items?", "3 items from Viewer"},
        {{related[0]}, "Remove selected items?", "1 item from Viewer"},
    };
    for (const Case& shown : cases) {
        model->setSelectedItemIdentifiers(shown.ticked);
        const LFRemoveDialog::Content content = ApplicationRemoveConfirmation::content(*model);
        EXPECT_EQ(content.title, QString::fromUtf8(shown.title)) << shown.detail;
        EXPECT_EQ(content.detail, QString::fromUtf8(shown.detail));
        EXPECT_EQ(content.bytes, model->selectedBytes());
        EXPECT_EQ(content.illustration, LFRemoveIllustration::app(QUrl::fromLocalFile(fixture.bundle)));
        EXPECT_EQ(content.defaultMethod, LFRemovalMethod::moveToTrash);
        EXPECT_EQ(content.trashDetail, QStringLiteral("Put it back from the Trash if you change your mind."));
        EXPECT_TRUE(content.heldApps.isEmpty());
    }

    model->setSelectedItemIdentifiers({});
    EXPECT_FALSE(reviewed.hasSelection());
    EXPECT_EQ(reviewed.removeButtonTitle(), QStringLiteral("Remove selected · ") + formatByteCount(0));

    model->reset();
    const LFRemoveDialog::Content none = ApplicationRemoveConfirmation::content(*model);
    EXPECT_EQ(none.title, QStringLiteral("Remove?"));
    EXPECT_EQ(none.detail, QString());
    EXPECT_EQ(none.illustration, LFRemoveIllustration::none());
}

TEST_F(ApplicationReviewFlowTest, MovingToTheTrashRecordsNoFreeSpaceAndLeavesNoTrashSentence)
{
    fixture.listingsWhileRunning = 0;
    review();
    confirmation.setViewModel(model.get());
    confirmation.present();
    ASSERT_TRUE(confirmation.confirmsMove());
    QSignalSpy states(model.get(), &AppUninstallerViewModel::stateChanged);
    confirmation.presentation()->dialog()->confirm();
    EXPECT_FALSE(confirmation.confirmsMove()) << "the dialog closes once it has answered";
    EXPECT_FALSE(confirmation.hasFreeBefore());
    EXPECT_TRUE(spaceReadAt.isEmpty());
    EXPECT_TRUE(confirmation.hasRemovedIcon());
    EXPECT_FALSE(confirmation.removedIcon().isNull());
    EXPECT_TRUE(icons.contains(fixture.bundle)) << "kept in the illustration's cache";
    EXPECT_EQ(receipt.spinnerText(), QStringLiteral("Moving to the Trash…"));

    while (model->stateKind() != AppUninstallerState::Kind::completed
           && model->stateKind() != AppUninstallerState::Kind::failed) {

        ASSERT_TRUE(states.wait(30000));
    }
    ASSERT_EQ(model->stateKind(), AppUninstallerState::Kind::completed) << model->failureMessage().toStdString();
    EXPECT_FALSE(QFileInfo::exists(fixture.bundle));
    EXPECT_EQ(receipt.trashSentence(), QString());
    EXPECT_EQ(receipt.note(),
              QStringLiteral("Viewer removed · ") + formatByteCount(model->state().receipt.removedBytes()));
    if (!receipt.hasResidueReport()) {
        QSignalSpy report(model.get(), &AppUninstallerViewModel::residueReportChanged);
        ASSERT_TRUE(report.wait(30000));
    }
    EXPECT_EQ(receipt.leftBehindCount(), 0);
    EXPECT_EQ(receipt.places()->rowCount(), 0);
    EXPECT_EQ(receipt.nothingLeftSentence(),
              QStringLiteral("All %1 places checked in your Library are empty.")
                  .arg(model->residueReport()->inspectedLocationCount));
    receipt.showInFinder();
    EXPECT_EQ(reveals, 0) << "nothing to show";
}

TEST_F(ApplicationReviewFlowTest, DeletingRecordsTheFreeSpaceFirstAndShowsAPlaceLeftBehindWithItsReason)
{
    fixture.listingsWhileRunning = 0;
    review();
    const QString cache = fixture.home.path(QStringLiteral("Library/Caches/com.example.viewer"));
    fixture.beforeMove = [&](const ApplicationFileCandidate& candidate) {
        if (candidate.url == cache)
            throw std::runtime_error("busy");
    };
    confirmation.setViewModel(model.get());
    QSignalSpy states(model.get(), &AppUninstallerViewModel::stateChanged);
    confirmation.confirmRemoval(LFRemovalMethod::deletePermanently);

    EXPECT_EQ(statesWhenSpaceRead, QList{AppUninstallerState::Kind::ready}) << "read before the removal starts";
    EXPECT_EQ(spaceReadAt, QStringList{fixture.home.homePath()});
    EXPECT_EQ(confirmation.freeBefore(), freeSpace);
    EXPECT_EQ(receipt.spinnerText(), QStringLiteral("Deleting…"));

    while (model->stateKind() != AppUninstallerState::Kind::completed
           && model->stateKind() != AppUninstallerState::Kind::failed) {

        ASSERT_TRUE(states.wait(30000));
    }
    ASSERT_EQ(model->stateKind(), AppUninstallerState::Kind::completed) << model->failureMessage().toStdString();
    ASSERT_TRUE(QFileInfo::exists(cache));
    if (!receipt.hasResidueReport()) {
        QSignalSpy report(model.get(), &AppUninstallerViewModel::residueReportChanged);
        ASSERT_TRUE(report.wait(30000));
    }
    ASSERT_EQ(model->residueReport()->remainingVerifiedURLs, QStringList{cache});
    EXPECT_EQ(receipt.leftBehindCount(), 1);
    EXPECT_EQ(receipt.leftBehindHeading(), QStringLiteral("1 small folder was left behind"));
    EXPECT_EQ(receipt.leftBehindClosing(), QStringLiteral("It’s harmless, and App Leftovers can clear it later."));
    EXPECT_EQ(receipt.nothingLeftSentence(), QString());
    const RemovalLeftBehindPlaces& places = *receipt.places();
    ASSERT_EQ(places.rowCount(), 1);
    EXPECT_EQ(places.data(places.index(0), int(RemovalLeftBehindPlaces::Role::path)).toString(),
              QStringLiteral("~/Library/Caches/com.example.viewer"));
    const QString reason = places.data(places.index(0), int(RemovalLeftBehindPlaces::Role::reason)).toString();
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(reason, model->leftInPlaceReasons().value(cache));
    EXPECT_EQ(receipt.trashSentence(), QString());

    receipt.showInFinder();
    EXPECT_EQ(reveals, 1);
    EXPECT_EQ(revealed, QStringList{cache});
}

TEST(RemovalLeftBehindPlacesTest, ListsTheFirstTwoPlacesWithTheirReasonsByStandardizedPath)
{
    RemovalLeftBehindPlaces places(QStringLiteral("/home/tester"));
    test::ItemModelCheck check(&places);
    const QString longPath = QStringLiteral("/Volumes/Data/") + QString(200, QLatin1Char('x'));
    places.show({QStringLiteral("/home/tester/Library/./Caches/a/"), longPath, QStringLiteral("/home/tester/c")},
                {{QStringLiteral("/home/tester/Library/Caches/a"), QStringLiteral("Busy.")}});
    ASSERT_EQ(places.rowCount(), 2) << "the third is counted, not listed";
    const auto at = [&](int row, RemovalLeftBehindPlaces::Role role) {
        return places.data(places.index(row), int(role));
    };
    EXPECT_EQ(at(0, RemovalLeftBehindPlaces::Role::path).toString(), QStringLiteral("~/Library/Caches/a"));
    EXPECT_EQ(at(0, RemovalLeftBehindPlaces::Role::reason).toString(), QStringLiteral("Busy."));
    EXPECT_EQ(at(1, RemovalLeftBehindPlaces::Role::path).toString(), longPath) << "outside the home: in full";
    EXPECT_FALSE(at(1, RemovalLeftBehindPlaces::Role::hasReason).toBool());

    QSignalSpy changed(&places, &QAbstractItemModel::dataChanged);
    places.show({QStringLiteral("/home/tester/Library/Caches/a"), longPath}, {});
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(at(0, RemovalLeftBehindPlaces::Role::hasReason).toBool());
    places.show({}, {});
    EXPECT_EQ(places.rowCount(), 0);
    EXPECT_TRUE(check.failures().isEmpty()) << check.text();
}

} // namespace
} // namespace corvane
