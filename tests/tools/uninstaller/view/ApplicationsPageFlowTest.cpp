#include "tools/uninstaller/view/ApplicationListRows.h"
#include "tools/uninstaller/view/ApplicationRemoveConfirmation.h"
#include "tools/uninstaller/view/ApplicationsPageModel.h"

#include "../ReviewFixture.h"
#include "support/PageWalk.h"
#include "ui/ManualAnimationClock.h"
#include "ui/QmlPageTest.h"
#include "ui/remove/LFRemoveDialog.h"
#include "ui/remove/LFRemovePresentation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSize>
#include <QStringList>

#include <stdexcept>

namespace corvane {
namespace {

using test::waitFor;

// The App Uninstaller page over a home with "Viewer" (with its Library data) and "Notes".
class ApplicationsPageFlow : public test::QmlPageTest {
protected:
    void SetUp() override
    {
        animation.install();
        fixture.listingsWhileRunning = 0;
        fixture.home.addApplication(
            {.name = QStringLiteral("Notes"), .bundleIdentifier = QStringLiteral("com.example.notes")});
        model = fixture.make();
    }
    void TearDown() override
    {
        QmlPageTest::TearDown();
        animation.uninstall();
    }

    bool waitForState(AppUninstallerState::Kind kind)
    {
        return QTest::qWaitFor([&] { return model->stateKind() == kind; }, 30000);
    }

    test::ManualAnimationClock animation;
    ReviewFixture fixture;
    std::unique_ptr<AppUninstallerViewModel> model;
};

TEST_F(ApplicationsPageFlow, ReviewsMovesToTheTrashShowsTheReceiptAndStartsOver)
{
    loadPage(QStringLiteral("ApplicationsPageGallery.qml"), {{"viewModel", QVariant::fromValue(model.get())}}, false);
    ASSERT_FALSE(HasFatalFailure());
    auto* page = window->findChild<ApplicationsPageModel*>();
    auto* confirmation = window->findChild<ApplicationRemoveConfirmation*>();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(confirmation, nullptr);
    // The page lists the apps when it first shows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->rows()->rowCount() == 2; }, 30000));
    waitFor(model->sizeMeasurementFinished());

    page->chooseRow(fixture.bundle);
    EXPECT_EQ(page->selectedAppID(), fixture.bundle);
    ASSERT_TRUE(waitForState(AppUninstallerState::Kind::ready)) << model->failureMessage().toStdString();
    animation.advance(1);
    EXPECT_NE(item("applicationsReview"), nullptr);

    confirmation->present();
    EXPECT_TRUE(confirmation->confirmsMove());
    confirmation->confirmRemoval(LFRemovalMethod::moveToTrash);
    // Until the first progress the detail column shows the spinner on its card.
    if (model->stateKind() == AppUninstallerState::Kind::executing && !model->removalProgress()) {
        QQuickItem* spinner = item("applicationsRemovalSpinner");
        ASSERT_NE(spinner, nullptr);
        EXPECT_TRUE(spinner->isVisible());
        EXPECT_GT(spinner->parentItem()->width(), 0);
    }
    ASSERT_TRUE(waitForState(AppUninstallerState::Kind::completed)) << model->failureMessage().toStdString();
    animation.advance(2);
    QQuickItem* done = item("applicationsDone");
    ASSERT_NE(done, nullptr);
    ASSERT_EQ(model->state().receipt.items.size(), 3);
    EXPECT_EQ(done->property("detail").toString(), QStringLiteral("Viewer and 2 related items moved to the Trash"));
    EXPECT_FALSE(QFileInfo::exists(fixture.bundle));
    EXPECT_TRUE(QFileInfo::exists(fixture.home.path(QStringLiteral(".local/share/Trash/files/Viewer.app"))));
    // The removed app's icon first, then the apps still installed.
    QQuickItem* folder = item("receiptFolder");
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->property("icons").toList().size(), 2);
    EXPECT_NE(item("receiptFooter"), nullptr);

    page->startOver();
    EXPECT_EQ(model->stateKind(), AppUninstallerState::Kind::idle);
    EXPECT_EQ(page->selectedAppID(), QString());
    animation.advance(1);
    EXPECT_EQ(page->rows()->rowCount(), 1);

    // An app that cannot be reviewed shows the failure panel.
    (void)model->inspectApplication(fixture.home.path(QStringLiteral("Applications/Gone.app")));
    ASSERT_TRUE(waitForState(AppUninstallerState::Kind::failed));
    animation.advance(1);
    EXPECT_NE(item("applicationsFailure"), nullptr);
    // The fixture's bundles carry no icon: the icon views draw their stand-ins without a word.
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// The receipt of an app of a long name whose Library data ran to many places, one of which
// would not move, walked at both window sizes: the picture, its note, the footer with the place
// left behind and "Start over" whole, nothing cut or out of Tab's reach.
TEST_F(ApplicationsPageFlow, PageWalkTheReceiptOfARemovalThatLeftAPlaceBehindAtBothWindowSizes)
{
    const QString identifier = QStringLiteral("com.northwind.photo-viewer-and-raw-converter-professional");
    QStringList faults;
    for (const QSize size : test::PageWalk::windowSizes()) {
        ReviewFixture local;
        local.listingsWhileRunning = 0;
        const QString bundle = local.home.addApplication(
            {.name = QStringLiteral("Northwind Photo Viewer and Raw Converter Professional Edition"),
             .bundleIdentifier = identifier});
        for (const QString& place :
             {QStringLiteral("Library/Preferences/%1.plist"), QStringLiteral("Library/Caches/%1/cache.db"),
              QStringLiteral("Library/Application Support/%1/catalogue.db"), QStringLiteral("Library/Logs/%1/run.log"),
              QStringLiteral("Library/Saved Application State/%1.savedState/windows.plist"),
              QStringLiteral("Library/HTTPStorages/%1/cookies"), QStringLiteral("Library/WebKit/%1/store")})
            local.home.addFile(place.arg(identifier), QByteArray(4000, 'd'));
        const QString cache = local.home.path(QStringLiteral("Library/Caches/") + identifier);
        local.beforeMove = [cache](const ApplicationFileCandidate& candidate) {
            if (candidate.url == cache)
                throw std::runtime_error("busy");
        };
        std::unique_ptr<AppUninstallerViewModel> viewModel = local.make();
        loadPage(QStringLiteral("ApplicationsPageGallery.qml"), {{"viewModel", QVariant::fromValue(viewModel.get())}},
                 false);
        ASSERT_FALSE(HasFatalFailure());
        window->resize(test::PageWalk::pageArea(size));
        auto* page = window->findChild<ApplicationsPageModel*>();
        auto* confirmation = window->findChild<ApplicationRemoveConfirmation*>();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(confirmation, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->rows()->rowCount() == 2; }, 30000));
        waitFor(viewModel->sizeMeasurementFinished());
        page->chooseRow(bundle);
        ASSERT_TRUE(QTest::qWaitFor([&] { return viewModel->stateKind() == AppUninstallerState::Kind::ready; }, 30000));
        animation.advance(1);
        confirmation->present();
        // As "Move to Trash" answers it, which also closes the dialog.
        confirmation->presentation()->dialog()->confirm();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return viewModel->stateKind() == AppUninstallerState::Kind::completed; }, 30000))
            << viewModel->failureMessage().toStdString();
        animation.advance(3);
        ASSERT_NE(item("applicationsDone"), nullptr);
        ASSERT_NE(item("receiptFooter"), nullptr);
        QCoreApplication::processEvents();
        test::PageWalk walk(*window, window->contentItem());
        walk.keepMenuCornerFree();
        faults << walk.faults(QStringLiteral("applications-receipt-%1x%2").arg(size.width()).arg(size.height()));
        engine.reset();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// Rows that join the list while others move, and a list scrolled meanwhile, end fully drawn:
// no fade is left halfway when the view's transitions are cut short.
TEST_F(ApplicationsPageFlow, RowsThatJoinWhileTheListMovesEndFullyDrawn)
{
    for (int index = 0; index < 30; ++index)
        fixture.home.addApplication({.name = QStringLiteral("App %1").arg(index, 2, 10, QLatin1Char('0')),
                                     .bundleIdentifier = QStringLiteral("com.example.app%1").arg(index)});
    loadPage(QStringLiteral("ApplicationsPageGallery.qml"), {{"viewModel", QVariant::fromValue(model.get())}}, false);
    ASSERT_FALSE(HasFatalFailure());
    auto* page = window->findChild<ApplicationsPageModel*>();
    ASSERT_NE(page, nullptr);
    QQuickItem* list = item("applicationsList");
    ASSERT_NE(list, nullptr);
    // While the rows come in and their sizes sort them, a few frames at a time, the list is
    // scrolled to its end and back.
    for (int step = 0; step < 40 && !(page->rows()->rowCount() == 32 && model->sizeMeasurementFinished().isFinished());
         ++step) {
        QCoreApplication::processEvents();
        animation.advance(0.05);
        QMetaObject::invokeMethod(list, step % 2 ? "positionViewAtBeginning" : "positionViewAtEnd");
    }
    waitFor(model->sizeMeasurementFinished());
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->rows()->rowCount() == 32; }, 30000));
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    animation.advance(2);
    int rows = 0;
    for (QQuickItem* row : list->property("contentItem").value<QQuickItem*>()->childItems()) {
        if (!row->isVisible() || !row->property("bundlePath").isValid())
            continue;
        ++rows;
        EXPECT_DOUBLE_EQ(row->opacity(), 1) << row->property("displayName").toString().toStdString();
    }
    EXPECT_GT(rows, 0);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

} // namespace
} // namespace corvane
