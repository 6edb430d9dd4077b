/*
 * Shows the confirmation that comes before a Smart Scan clean and checks what it lists and how it
 * goes away. SetUp takes a view model through a scan that each test can treat as finished and
 * reviewed, then puts a controller over it. Preparing a confirmation on the controller makes the
 * page's dialog appear, and Escape or showing the page anew drops it again. The dialog fades in
 * and out, so the tests wait for the card or the scrim behind it before they go on.
 */
#include "../../SmartScanFixtures.h"
#include "disk/DiskWorkCoordinator.h"
#include "storage/UnavailableFileInventoryStore.h"
#include "support/PageWalk.h"
#include "support/TestConstants.h"
#include "tools/smartscan/screens/SmartCleanController.h"
#include "ui/QmlPageTest.h"
#include "ui/remove/FakeRunningApplication.h"
#include "ui/remove/LFRemoveDialog.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSize>
#include <QStringList>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Statically linked QML plug-ins have to be named in code to end up in the program. One source
// file does it for the whole test program.
Q_IMPORT_QML_PLUGIN(Corvane_UIPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_UI_RemovePlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_SmartScanPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_JunkPlugin)

using namespace corvane;
using namespace corvane::smartscan_fixtures;

namespace {

using corvane::test::fixedNow;
const QString terminal = QStringLiteral("com.googlecode.iterm2");
const QString editor = QStringLiteral("com.example.editor");
const QString projects = QStringLiteral("trash.project-builds");

// The owner is the identifier of an app that is also reported as running. It goes into the rule
// after "held." and into the name, so finding and running app carry the same identifier.
ScanFinding held(const QString& owner, qint64 bytes, CleanupRisk risk)
{
    ScanFinding made = finding(QStringLiteral("held.") + owner, bytes, risk);
    made.name = owner;
    return made;
}

// A reviewed Smart Scan with junk, developer caches, project builds and two open apps, one
// ticked and one not, and a controller over it with one quick fix to run.
class SmartCleanConfirmationDialogTest : public test::QmlPageTest {
protected:
    void SetUp() override
    {
        savedLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        SmartScanViewModel::Environment environment = temporaryEnvironment(dir, diskWork, fixedNow);
        // Replaces the real scan: nothing is run, and the generation is kept so that SetUp can end
        // that very scan with its own report. The parameter hides the member of the same name,
        // hence the explicit this.
        environment.unifiedRun = [this](SmartScanViewModel&, const std::shared_ptr<ScanService>&,
                                        const QUuid& generation) { this->generation = generation; };
        environment.runningApplications = [] {
            return RunningApplicationInstances{test::fakeInstance(terminal, false), test::fakeInstance(editor, false)};
        };
        viewModel = std::make_unique<SmartScanViewModel>(
            nullptr, AuthorizedRootStore(defaults),
            std::make_shared<UnavailableFileInventoryStore>(QStringLiteral("test")), std::move(environment));
        // The two held apps differ in risk: the editor's data is low and the terminal's moderate.
        SmartScanReport report = reportWith({finding(QStringLiteral("junk.applicationCaches"), 100'000'000),
                                             finding(QStringLiteral("developer.xcode.derived-data.v1"), 900'000'000),
                                             finding(projects, 120'000'000), held(editor, 60'000'000, CleanupRisk::low),
                                             held(terminal, 40'000'000, CleanupRisk::moderate)});
        report.trashFinds = {trashFind(QStringLiteral("a/build"), projects, 120'000'000)};
        // Starting the scan hands out the generation that completing it needs, and the review can
        // begin only on a finished scan, so these calls cannot change places.
        viewModel->startSmartScan();
        viewModel->completeUnifiedScan(generation, report);
        viewModel->beginReview();

        SmartCleanController::Environment cleanEnvironment;
        // No callback to run the fixes is given, because these tests stop at the confirmation and
        // do not confirm a clean.
        cleanEnvironment.quickFixes.runnableCount = [] { return qsizetype(1); };
        controller = std::make_unique<SmartCleanController>(*viewModel, std::move(cleanEnvironment));
    }

    void TearDown() override
    {
        // The page goes first, then the controller, which was built on a reference to the view
        // model, and the view model last.
        QmlPageTest::TearDown();
        controller.reset();
        viewModel.reset();
        QLocale::setDefault(savedLocale);
    }

    void showPage()
    {
        loadPage(QStringLiteral("SmartCleanConfirmationPage.qml"),
                 {{"controller", QVariant::fromValue(controller.get())}}, true);
    }

    // Returns null while the card is missing or hidden, so the tests can both poll for the dialog
    // and check that none is open.
    LFRemoveDialog* shownDialog() const
    {
        QQuickItem* card = item("removeDialog");
        if (!card || !card->isVisible())
            return nullptr;
        return qobject_cast<LFRemoveDialog*>(card->property("dialog").value<QObject*>());
    }

    QLocale savedLocale;
    DiskWorkCoordinator diskWork;
    QUuid generation;
    std::unique_ptr<SmartScanViewModel> viewModel;
    std::unique_ptr<SmartCleanController> controller;
};

TEST_F(SmartCleanConfirmationDialogTest, ShowsTheConfirmationWithHeldAppsSummaryAndChoiceWithoutWarnings)
{
    showPage();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(shownDialog(), nullptr);

    controller->prepareCleanConfirmation();
    ASSERT_TRUE(controller->hasCleanToConfirm());
    ASSERT_TRUE(QTest::qWaitFor([this] { return shownDialog() != nullptr; }));
    LFRemoveDialog* dialog = shownDialog();
    EXPECT_EQ(dialog->title(), controller->cleanToConfirm()->dialogContent().title);
    EXPECT_EQ(dialog->summaryCount(), 3) << "system junk, developer caches, quick fixes";
    EXPECT_TRUE(dialog->hasChoiceLabel());
    // Both open apps are listed, although just one of them is ticked.
    EXPECT_EQ(dialog->heldAppRowsModel()->rowCount(), 2);
    // Lets work that is still queued run first, so that a warning it raises is caught by the check
    // below.
    QCoreApplication::processEvents();
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(SmartCleanConfirmationDialogTest, ClosingTheDialogDropsTheConfirmationAndAPageShownAnewClosesIt)
{
    showPage();
    if (HasFatalFailure())
        return;
    controller->prepareCleanConfirmation();
    ASSERT_TRUE(QTest::qWaitFor([this] { return shownDialog() != nullptr; }));

    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(controller->hasCleanToConfirm());

    controller->prepareCleanConfirmation();
    // The scrim must have begun to show before the page is shown anew. Otherwise the wait for an
    // opacity of zero would pass at once and prove nothing about closing.
    ASSERT_TRUE(QTest::qWaitFor([this] { return item("removeScrim")->opacity() > 0; }));
    controller->pageShown();
    EXPECT_FALSE(controller->hasCleanToConfirm());
    EXPECT_TRUE(QTest::qWaitFor([this] { return item("removeScrim")->opacity() == 0; }));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

} // namespace

namespace {

// The clean's confirmation over the page, as a user meets it at both window sizes.
TEST_F(SmartCleanConfirmationDialogTest, PageWalkTheConfirmationAtBothWindowSizes)
{
    QStringList faults;
    for (const QSize size : test::PageWalk::windowSizes()) {
        // The page is loaded again for each size over the same controller, which is why each round
        // ends with Escape: the next one starts without a confirmation left open.
        showPage();
        ASSERT_FALSE(HasFatalFailure());
        window->resize(test::PageWalk::pageArea(size));
        controller->prepareCleanConfirmation();
        ASSERT_TRUE(QTest::qWaitFor([this] { return shownDialog() != nullptr; }));
        // The walk examines the page as it stands, so it waits until the fade is over and the
        // scrim is fully there.
        ASSERT_TRUE(QTest::qWaitFor([this] { return item("removeScrim")->opacity() == 1; }));
        test::PageWalk walk(*window, window->contentItem());
        faults << walk.faults(
            QStringLiteral("smartscan-clean-confirmation-%1x%2").arg(size.width()).arg(size.height()));
        QTest::keyClick(window, Qt::Key_Escape);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

} // namespace
