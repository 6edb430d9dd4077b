#include "tools/uninstaller/view/ApplicationListRows.h"
#include "tools/uninstaller/view/ApplicationRemoveConfirmation.h"
#include "tools/uninstaller/view/ApplicationsPageModel.h"

#include "../ReviewFixture.h"
#include "ui/ManualAnimationClock.h"
#include "ui/QmlPageTest.h"

#include <QFileInfo>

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
    // The fixture's bundles carry no icon, which the icon views note as they fall back.
    for (const QString& warning : warnings_.warnings())
        EXPECT_TRUE(warning.contains(QStringLiteral("Failed to get image from provider"))) << warning.toStdString();
}

} // namespace
} // namespace corvane
