/*
 * Loads the gallery page DeveloperGallery.qml in its different states and checks the items it
 * finds there by name. A test builds view models or a results state in C++, hands them over as
 * page properties, moves the animation clock by hand and then reads the items' properties.
 * Simulator commands are answered by a fake from fixed listings, and a gate can hold them back to
 * freeze a load or a removal midway. The fixture owns the gate, the clocks and the simulator view
 * models, and its teardown depends on a strict order: page, gate, background work, then view
 * models.
 */
#include "DeveloperFindingFixtures.h"
#include "platform/concurrency/BackgroundPool.h"
#include "platform/concurrency/ManualClock.h"
#include "support/ManualAnimationClock.h"
#include "support/TestConstants.h"
#include "tools/developer/screens/DeveloperFilesViewState.h"
#include "tools/developer/screens/SimulatorScreenModel.h"
#include "tools/developer/screens/view/DeveloperToolArt.h"
#include "tools/simulators/FakeSimulatorCommands.h"
#include "ui/QmlPageTest.h"
#include "ui/remove/LFRemovePresentation.h"

#include <QLocale>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>

#include <cmath>
#include <future>
#include <limits>
#include <memory>

// In a static build the linker drops QML plugins that no code refers to, and the page's imports
// would then fail. These macros create the reference.
Q_IMPORT_QML_PLUGIN(Corvane_UIPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_UI_RemovePlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_JunkPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_DeveloperPlugin)

namespace corvane {
namespace {

using test::device;
using test::deviceListing;
using test::FakeSimulatorCommands;

using corvane::test::waitMs;
// The gallery offers the folder 500 × 480: twice its base size.
constexpr double k = 2;

// Pads the number with zeros to the twelve digits of the last group, so udid(1) ends in
// 000000000001 and different small numbers give different devices.
QString udid(int n)
{
    return QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 10, QLatin1Char('0'));
}

// One runtime is available and one is not, yet both count as installed: the screen's heading is
// expected to say 2.
const QByteArray twoRuntimes = R"(
    {"identifier":"rt.ios","name":"iOS 17.2","version":"17.2","isAvailable":true},
    {"identifier":"rt.watch","name":"watchOS 10.2","version":"10.2","isAvailable":false})";

// The sizes, 2,000,000,000 and 5,000,000,000 bytes, add up to the "7 GB" expected in the section
// header. The runtime identifiers match none of those in twoRuntimes.
const QByteArray twoImages = R"({
    "w":{"identifier":"W","platformIdentifier":"com.apple.platform.watchsimulator","version":"10.2",
         "runtimeIdentifier":"rt.none","sizeBytes":2000000000,"deletable":true},
    "i":{"identifier":"I","platformIdentifier":"com.apple.platform.iphonesimulator","version":"17.2",
         "runtimeIdentifier":"rt.none2","sizeBytes":5000000000,"deletable":true}
})";

// Holds the commands that wait on it until the test opens it.
class Gate {
public:
    // Releases commands still waiting when the gate goes away, so that no thread stays blocked on
    // it.
    ~Gate() { open(); }
    void open()
    {
        // A promise can be fulfilled only once and throws on a second set_value. The guard lets a
        // test open the gate and TearDown and the destructor open it again. Nothing closes it
        // afterwards.
        if (!opened_) {
            opened_ = true;
            promise_.set_value();
        }
    }
    // Returns at once when the gate is already open. The future is shared, so several commands can
    // wait at the same time.
    void wait() const { future_.wait(); }

private:
    std::promise<void> promise_;
    // Taken from promise_ during construction, so it has to stay declared below it.
    std::shared_future<void> future_ = promise_.get_future().share();
    bool opened_ = false;
};

class DeveloperViewsTest : public test::QmlPageTest {
protected:
    void SetUp() override
    {
        // Read before the default is replaced, because a default-constructed QLocale is a copy of
        // the current default. TearDown puts it back for the tests that follow.
        savedLocale = QLocale();
        // The expected texts, such as "7 GB" and "3 GB cleared", depend on number and unit
        // formatting, so the locale must not come from the machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        clock.install();
        // Pages loaded after this point use the fixture's art, whose lookup finds no application,
        // so icons look the same whatever is installed on the machine.
        DeveloperToolArt::setSharedInstance(&art);
    }

    void TearDown() override
    {
        // The page goes first because its items still refer to the view models that are destroyed
        // further down.
        QmlPageTest::TearDown();
        // Must come before the wait below: a command still held by the gate would never finish,
        // and waitForDone would block forever.
        gate.open();
        // Commands run by the fake use the gate through this fixture, so the work has to end
        // before the view models and the fixture itself go away.
        corvane::backgroundPool().waitForDone();
        viewModels.clear();
        // The shared pointer refers to a member of this fixture and would dangle after the test if
        // it were left set.
        DeveloperToolArt::setSharedInstance(nullptr);
        clock.uninstall();
        QLocale::setDefault(savedLocale);
    }

    // Selects which commands wait at the gate: the device and image listings, or every command
    // that is not a listing. Only the listings case also keeps simulators() from loading the
    // model.
    enum class Held { nothing, listings, deletions };

    // A simulator view model over the given listings, loaded unless the listings are held; the
    // commands `held` names wait for the gate.
    SimulatorManagementViewModel* simulators(QByteArray devices, QByteArray images = "{}", Held held = Held::nothing)
    {
        // With its listings held a load could not finish before the gate opens, so the wait below
        // would time out. The caller then gets an unloaded model and starts the load itself.
        const bool loaded = held != Held::listings;
        // The listings are captured by value because the commands run after this function has
        // returned. Capturing this is fine as long as TearDown drains the pool before the fixture
        // ends.
        FakeSimulatorCommands commands([this, devices, images, held](const QStringList& arguments) -> QByteArray {
            const bool listing = test::isDeviceList(arguments) || test::isRuntimeImageList(arguments);
            // The wait happens inside the command, before it answers, so the view model sees a
            // command that is still running. Anything that is not a listing counts as a deletion
            // here.
            if ((held == Held::listings && listing) || (held == Held::deletions && !listing))
                gate.wait();
            if (test::isDeviceList(arguments))
                return devices;
            if (test::isRuntimeImageList(arguments))
                return images;
            return {};
        });
        // The fixture keeps ownership and tests get a plain pointer. It stays valid until
        // TearDown, also when the vector grows, since only the unique_ptr moves and not the model.
        viewModels.push_back(std::make_unique<SimulatorManagementViewModel>(commands.service(), simulatorClock));
        SimulatorManagementViewModel* made = viewModels.back().get();
        if (loaded) {
            const QFuture<void> load = made->load();
            // Waits with the event loop running, so results delivered through it can arrive.
            // EXPECT is used because a fatal ASSERT cannot return from a function that has a
            // return value.
            EXPECT_TRUE(QTest::qWaitFor([&] { return load.isFinished(); }, waitMs));
        }
        return made;
    }

    void load(const QVariantMap& properties, bool reduceMotion = false)
    {
        loadPage(QStringLiteral("DeveloperGallery.qml"), properties, reduceMotion);
    }

    // Searches below one item, for names that repeat on a page, such as the remove button in each
    // runtime row. A null start gives null, so a failed lookup can be passed straight on.
    QQuickItem* in(QQuickItem* from, const char* name) const
    {
        return from ? test::findVisualItem(from, QString::fromLatin1(name)) : nullptr;
    }

    // Stores the model as a plain QObject pointer, the type under which the page receives it as a
    // property.
    QVariant viewModelValue(SimulatorManagementViewModel* viewModel)
    {
        return QVariant::fromValue(static_cast<QObject*>(viewModel));
    }

    QLocale savedLocale;
    test::ManualAnimationClock clock;
    ManualClock simulatorClock;
    Gate gate;
    // Declared after the clock and the gate, so it is destroyed before both.
    std::vector<std::unique_ptr<SimulatorManagementViewModel>> viewModels;
    // Declared before the art, whose lookup appends to it. It records each bundle identifier the
    // icons ask about.
    QStringList located;
    DeveloperToolArt art{[this](const QString& identifier) -> std::optional<QString> {
        located << identifier;
        // No application is ever found, so each tool has to fall back to its drawn tile.
        return std::nullopt;
    }};
};

TEST_F(DeveloperViewsTest, EveryViewLoadsInEveryStateWithoutWarnings)
{
    // Two simulators in one runtime, one with a known data size and one booted, so the page draws
    // both kinds of row.
    const QByteArray oneDevice = deviceListing("\"rt.ios\":[" + device(udid(1), ",\"dataPathSize\":2000000") + ","
                                                   + device(udid(2), {}, "Watch", "BOOTED") + "]",
                                               twoRuntimes);
    // The command path points at a file that does not exist in this fresh directory, which makes
    // the load end in the failed state.
    test::TemporaryDirectory noTool;
    viewModels.push_back(std::make_unique<SimulatorManagementViewModel>(
        SimulatorInventoryService(noTool.filePath("xcrun")), simulatorClock));
    SimulatorManagementViewModel* failed = viewModels.back().get();
    {
        const QFuture<void> load = failed->load();
        ASSERT_TRUE(QTest::qWaitFor([&] { return load.isFinished(); }, waitMs));
    }
    SimulatorManagementViewModel* listed = simulators(oneDevice, twoImages);
    SimulatorManagementViewModel* runtimesOnly = simulators(deviceListing({}, twoRuntimes));
    SimulatorManagementViewModel* empty = simulators(deviceListing({}));
    SimulatorManagementViewModel* loading = simulators(oneDevice, "{}", Held::listings);
    // Started but never awaited: the gate stays shut until TearDown, so this model is still
    // loading when its page is shown.
    loading->load();

    QList<PageCase> cases{{{{"state", "icons"}}, QStringLiteral("icons")}};
    // Phase 0 is the idle folder, 1 the running scan and 2 the finished one. In phase 1
    // hasFraction decides between a bar that follows the fraction and a looping scene, and the
    // fraction itself only matters when it is set.
    const auto folder = [](int phase, bool hasFraction, double fraction) {
        return QVariantMap{{"state", "folder"},
                           {"phase", phase},
                           {"hasFraction", hasFraction},
                           {"fraction", fraction},
                           {"freedBytes", 3'000'000'000.0}};
    };
    cases.append({folder(0, false, 0), QStringLiteral("idle")});
    QVariantMap tagged = folder(0, false, 0);
    tagged.insert("idleTag", QStringLiteral("3 GB \u00B7 last week"));
    cases.append({tagged, QStringLiteral("idleTagged")});
    cases.append({folder(1, true, 0.4), QStringLiteral("scan")});
    cases.append({folder(1, false, 0), QStringLiteral("loop")});
    cases.append({folder(2, false, 0), QStringLiteral("done")});
    const std::pair<const char*, SimulatorManagementViewModel*> models[] = {
        {"failed", failed}, {"listed", listed}, {"runtimesOnly", runtimesOnly}, {"empty", empty}, {"loading", loading}};
    for (const auto& [label, viewModel] : models) {
        // The sections only read counts: a listed and an empty view model show both of their looks.
        const bool sections = viewModel == listed || viewModel == empty;
        // All five models get the whole screen, but only the listed and the empty one get the two
        // sections, which makes 5 + 2 × 2 = 9 cases. With the icons, five folders and the sheet,
        // sixteen pages are loaded.
        for (const char* state : {"screen", "runtimes", "simulators"}) {
            if (!sections && QLatin1String(state) != QLatin1String("screen"))
                continue;
            cases.append({{{"state", state}, {"viewModel", viewModelValue(viewModel)}},
                          QStringLiteral("%1-%2").arg(QLatin1String(state), QLatin1String(label))});
        }
    }
    cases.append({{{"state", "sheet"}, {"viewModel", viewModelValue(listed)}}, QStringLiteral("sheet")});
    // The callback moves the hand-driven clock on by 1.5 seconds, so each page is also exercised
    // while and after its animations run, not just in its first frame.
    loadInEveryLook(QStringLiteral("DeveloperGallery.qml"), cases, QStringLiteral("corvane-developer"),
                    [this] { clock.advance(1.5); });
}

TEST_F(DeveloperViewsTest, ToolIconsDrawTheirTileWithALogoOrSymbolWhenTheAppIsAbsent)
{
    load({{"state", "icons"}});
    ASSERT_FALSE(HasFatalFailure());
    // Proves that the icons did ask for the application before falling back. Without this, the
    // tiles below could also pass if the lookup were never made.
    EXPECT_TRUE(located.contains(QStringLiteral("com.apple.dt.Xcode")));
    EXPECT_TRUE(located.contains(QStringLiteral("com.docker.docker")));

    struct Row {
        const char* icon;
        bool logo;
        const char* symbol;
    };
    // The number in an icon's name is the tool's position in allDeveloperTools(): 3 is npm, 15 is
    // Docker and 22, the last one, is generic.
    const Row rows[] = {
        {"icon0", false, "hammer.fill"}, // Xcode, not installed here
        {"icon1", false, "iphone"},
        {"icon3", true, ""}, // npm
        {"icon15", true, ""}, // Docker, not installed here
        {"icon22", false, "folder.fill"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.icon);
        QQuickItem* icon = item(row.icon);
        ASSERT_NE(icon, nullptr);
        // The parts of the icon can all be found, and visibility decides which one is seen, so
        // hidden parts are checked as well as shown ones.
        EXPECT_FALSE(in(icon, "toolApplicationIcon")->isVisible());
        EXPECT_TRUE(in(icon, "toolTile")->isVisible());
        EXPECT_EQ(in(icon, "toolLogo")->isVisible(), row.logo);
        // Logo and symbol exclude each other: a tool with a logo hides its symbol, which is why
        // the symbol's name is only compared for the others.
        EXPECT_EQ(in(icon, "toolSymbol")->isVisible(), !row.logo);
        if (!row.logo) {
            EXPECT_EQ(in(icon, "toolSymbol")->property("name").toString(), QLatin1String(row.symbol));
        }
    }

    // One upright at full size; two at 0.86, tilted -6 and 0, the first on top; five show three.
    QQuickItem* one = in(item("stackOfOne"), "stackedTool0");
    EXPECT_DOUBLE_EQ(one->width(), 40);
    EXPECT_DOUBLE_EQ(one->rotation(), 0);
    QQuickItem* twoFirst = in(item("stackOfTwo"), "stackedTool0");
    QQuickItem* twoSecond = in(item("stackOfTwo"), "stackedTool1");
    // A stack of two or more shrinks its icons: 40 × 0.86 = 34.4.
    EXPECT_DOUBLE_EQ(twoFirst->width(), 40 * 0.86);
    EXPECT_DOUBLE_EQ(twoFirst->rotation(), -6);
    EXPECT_DOUBLE_EQ(twoSecond->rotation(), 0);
    EXPECT_GT(twoFirst->z(), twoSecond->z());
    // Names count from zero, so three shown icons end at stackedTool2 and there must be no
    // stackedTool3 at all.
    EXPECT_EQ(test::findVisualItems(item("stackOfFive"), QStringLiteral("stackedTool3")).size(), 0);
    EXPECT_NE(in(item("stackOfFive"), "stackedTool2"), nullptr);
}

TEST_F(DeveloperViewsTest, CompilingFolderFillsItsBarByTheScan)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The full bar is 200 units wide, so 0.02 would give 4, less than the minimum of 8. A fraction
    // that is not a number gets the same minimum instead of an undefined width.
    for (const double fraction : {0.02, nan}) {
        SCOPED_TRACE(fraction);
        load({{"state", "folder"}, {"phase", 1}, {"hasFraction", true}, {"fraction", fraction}});
        ASSERT_FALSE(HasFatalFailure());
        clock.advance(1);
        EXPECT_NE(item("compilingScene-scan"), nullptr);
        EXPECT_DOUBLE_EQ(item("barFill")->width(), 8 * k);
    }

    // A new fraction keeps the scene and springs the bar to its new width.
    load({{"state", "folder"}, {"phase", 1}, {"hasFraction", true}, {"fraction", 0.2}});
    clock.advance(1);
    QQuickItem* scene = item("compilingScene-scan");
    ASSERT_NE(scene, nullptr);
    // 0.2 of 200 units is 40, which the gallery's scale of 2 turns into 80.
    EXPECT_DOUBLE_EQ(item("barFill")->width(), 40 * k);
    // Set on the open page, not through another load, because only a change on a living scene can
    // animate.
    window->setProperty("fraction", 0.5);
    // A short step that lands in the middle of the spring: the width must have left 80 but not yet
    // reached 200.
    clock.advance(0.05);
    // Comparing pointers shows that the scene item was kept and not rebuilt under the same name,
    // which would restart its animations.
    EXPECT_EQ(item("compilingScene-scan"), scene);
    const double moving = item("barFill")->width();
    EXPECT_GT(moving, 40 * k);
    EXPECT_LT(moving, 100 * k);
    clock.advance(2);
    // A spring only approaches its target, hence the tolerance of half a pixel.
    EXPECT_NEAR(item("barFill")->width(), 100 * k, 0.5);

    // Unknown progress builds a new scene.
    window->setProperty("hasFraction", false);
    clock.advance(0.1);
    // Scenes are named after their mode, so a missing scan scene and a present loop scene show
    // that the one replaced the other.
    EXPECT_EQ(item("compilingScene-scan"), nullptr);
    EXPECT_NE(item("compilingScene-loop"), nullptr);
}

TEST_F(DeveloperViewsTest, CompilingFolderUnderReducedMotionStandsStill)
{
    load({{"state", "folder"}, {"phase", 1}, {"hasFraction", false}}, true);
    ASSERT_FALSE(HasFatalFailure());
    clock.advance(2);
    // Without a fraction and without motion the bar rests at half of its 200 units and does not
    // sweep.
    EXPECT_DOUBLE_EQ(item("barFill")->width(), 100 * k);
    for (int line = 0; line < 5; ++line) {
        QQuickItem* mask = in(item(QStringLiteral("codeLine%1").arg(line).toLatin1().constData()), "codeLineMask");
        ASSERT_NE(mask, nullptr);
        // The mask uncovers the typed code, so a width above zero means that the line is visible
        // without its typing animation.
        EXPECT_GT(mask->width(), 0);
    }

    load({{"state", "folder"}, {"phase", 0}}, true);
    // Samples the caret five times over 1.5 seconds. A single look could fall into the visible
    // half of a blink and miss it.
    for (int step = 0; step < 5; ++step) {
        clock.advance(0.3);
        EXPECT_DOUBLE_EQ(item("caret")->opacity(), 1);
    }

    load({{"state", "folder"}, {"phase", 2}, {"freedBytes", 3'000'000'000.0}}, true);
    EXPECT_EQ(item("doneNote")->property("text").toString(), "3 GB cleared");
    // Shown straight away, with no clock step after the load. With motion the check only appears
    // after a delay, as the next test expects.
    EXPECT_TRUE(item("doneCheck")->property("shown").toBool());
}

TEST_F(DeveloperViewsTest, CompilingFolderWhenDoneNotesTheSpaceAndSpringsItsCheck)
{
    load({{"state", "folder"}, {"phase", 2}, {"freedBytes", 3'000'000'000.0}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(item("doneNote")->property("text").toString(), "3 GB cleared");
    // The folder is announced with the same words as its note, so the drawn text and the
    // accessible one cannot drift apart.
    EXPECT_EQ(item("folder")->property("accessibilityLabel").toString(), "3 GB cleared");
    EXPECT_EQ(item("cleanBuildLabel")->property("text").toString(), QStringLiteral("\u2713 Clean build"));
    EXPECT_DOUBLE_EQ(item("barFill")->width(), 200 * k);
    // The check must be absent at first and present by 0.4 seconds. Testing only the later state
    // would not notice a check that skips its entrance.
    EXPECT_FALSE(item("doneCheck")->property("shown").toBool());
    clock.advance(0.4);
    EXPECT_TRUE(item("doneCheck")->property("shown").toBool());

    load({{"state", "folder"}, {"phase", 0}, {"idleTag", QStringLiteral("3 GB \u00B7 last week")}});
    // When idle, the tag is appended to the folder's general label after a comma, and the progress
    // bar is hidden.
    EXPECT_EQ(item("folder")->property("accessibilityLabel").toString(),
              QStringLiteral("Developer Files folder, 3 GB \u00B7 last week"));
    EXPECT_FALSE(item("barFill")->isVisible());
}

TEST_F(DeveloperViewsTest, SimulatorScreenShowsRuntimesDevicesAndFailures)
{
    // Runtimes without any device: the runtime section and the panel for no devices appear
    // together, while the three device groups stay hidden.
    load({{"state", "screen"}, {"viewModel", viewModelValue(simulators(deviceListing({}, twoRuntimes)))}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(item("runtimeSection")->isVisible());
    // The count includes the watchOS runtime that is marked as not available.
    EXPECT_EQ(item("runtimeHeading")->property("text").toString(), QStringLiteral("Installed runtimes \u00B7 2"));
    EXPECT_TRUE(item("noDevicesPanel")->isVisible());
    for (const char* group : {"unavailableGroup", "oldGroup", "activeGroup"})
        EXPECT_FALSE(item(group)->isVisible()) << group;

    load({{"state", "screen"},
          {"viewModel",
           viewModelValue(simulators(deviceListing("\"rt.ios\":[" + device(udid(1), {}, "Watch", "BOOTED") + "]")))}});
    // Rows are named after the device's identifier. The temporary byte array lives until the end
    // of this statement, long enough for the lookup, but its data must not be kept.
    QQuickItem* booted = item(QStringLiteral("device-%1").arg(udid(1)).toLatin1().constData());
    ASSERT_NE(booted, nullptr);
    EXPECT_EQ(in(booted, "deviceSymbol")->property("name").toString(), "iphone.radiowaves.left.and.right");
    // A booted simulator keeps its delete button but cannot use it. The state also has to be
    // recognised in upper case, as given here.
    EXPECT_FALSE(in(booted, "deleteButton")->isEnabled());
    EXPECT_FALSE(item("noDevicesPanel")->isVisible());

    test::TemporaryDirectory noTool;
    viewModels.push_back(std::make_unique<SimulatorManagementViewModel>(
        SimulatorInventoryService(noTool.filePath("xcrun")), simulatorClock));
    // Unlike the models from simulators(), this one gets no load() call from the test, so the wait
    // below succeeds only if the model loads without being asked here.
    SimulatorManagementViewModel* failing = viewModels.back().get();
    load({{"state", "screen"}, {"viewModel", viewModelValue(failing)}});
    // Waits for the error as well as for the end of loading, since a model that has not started
    // yet is not loading either.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !failing->isLoading() && failing->errorMessage(); }, waitMs));
    QQuickItem* failed = item("failedState");
    EXPECT_TRUE(failed->isVisible());
    EXPECT_EQ(failed->property("title").toString(), "Simulators could not be loaded");
    EXPECT_EQ(failed->property("message").toString(), failing->errorMessageText());
}

TEST_F(DeveloperViewsTest, SimulatorsSheetHasItsOwnSizeAndClosesWithDone)
{
    load({{"state", "sheet"}, {"viewModel", viewModelValue(simulators(deviceListing({}, twoRuntimes)))}});
    ASSERT_FALSE(HasFatalFailure());
    clock.advance(0.5);
    // Looked up as a QObject among the window's children, not through item(), which the visual
    // parts of the page go through.
    QObject* sheet = window->findChild<QObject*>(QStringLiteral("sheet"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->property("visible").toBool());
    EXPECT_DOUBLE_EQ(sheet->property("width").toDouble(), 640);
    EXPECT_DOUBLE_EQ(sheet->property("height").toDouble(), 620);
    // The sheet brings its own size of 640 by 620 and must leave the window around it unchanged.
    EXPECT_EQ(window->width(), 1600);
    EXPECT_EQ(window->height(), 1000);
    QQuickItem* done = item("doneButton");
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->property("text").toString(), "Done");
    // Raises the signal directly, so the test depends neither on mouse events nor on where the
    // button is laid out.
    QMetaObject::invokeMethod(done, "clicked");
    // Lets the closing animation run out, as the sheet may count as visible until then.
    clock.advance(0.5);
    EXPECT_FALSE(sheet->property("visible").toBool());
}

TEST_F(DeveloperViewsTest, RuntimesSectionCountsAndLocksItsButtonsWhileOneIsRemoved)
{
    SimulatorManagementViewModel* viewModel = simulators(deviceListing({}), twoImages);
    load({{"state", "runtimes"}, {"viewModel", viewModelValue(viewModel)}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(item("runtimesHeader")->property("secondary").toString(), "2 runtimes");
    // The sum of both images: 2 GB + 5 GB, in decimal units.
    EXPECT_EQ(item("runtimesHeader")->property("primary").toString(), "7 GB");
    EXPECT_TRUE(test::visibleTexts(item("runtimesNote"))
                    .contains(QStringLiteral("Removed one at a time through Xcode, not with the Clean button.")));

    QQuickItem* watch = item("runtimeRow-W");
    QQuickItem* phone = item("runtimeRow-I");
    ASSERT_NE(watch, nullptr);
    ASSERT_NE(phone, nullptr);
    QMetaObject::invokeMethod(in(watch, "removeRuntimeButton"), "clicked");
    // The button only reports the image's id to the page. The removal itself starts with
    // deleteRuntimeImage(), so asking for confirmation can come in between.
    EXPECT_EQ(window->property("removed").toStringList(), QStringList{"W"});
    EXPECT_EQ(viewModel->runtimeImages().size(), 2); // asking removes nothing

    // While one is removed, every Remove… is disabled and that row spins.
    SimulatorManagementViewModel* held = simulators(deviceListing({}), twoImages, Held::deletions);
    load({{"state", "runtimes"}, {"viewModel", viewModelValue(held)}});
    std::optional<SimulatorRuntimeImage> image;
    for (const SimulatorRuntimeImage& candidate : held->removableRuntimeImages()) {
        // Deleting takes the image itself, not its id, so it is picked from the model's own list.
        if (candidate.id == QLatin1String("W"))
            image = candidate;
    }
    ASSERT_TRUE(image);
    // The listings passed the gate but this command waits at it, so the removal stays in progress
    // until the gate opens.
    const QFuture<void> removal = held->deleteRuntimeImage(*image);
    clock.advance(0.1);
    // The second load replaced the page, so the row pointers from the first one must not be used
    // any more.
    watch = item("runtimeRow-W");
    phone = item("runtimeRow-I");
    EXPECT_TRUE(in(watch, "runtimeSpinner")->isVisible());
    EXPECT_FALSE(in(watch, "removeRuntimeButton")->isVisible());
    // Removals run one at a time: the other row keeps its button visible but disabled, while the
    // busy row swaps its button for the spinner.
    EXPECT_FALSE(in(phone, "removeRuntimeButton")->isEnabled());
    gate.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return removal.isFinished(); }, waitMs));
    clock.advance(0.1);
    // The fake goes on listing both images, so a count of one shows that the model took the
    // removed image off its own list. It also pins the singular.
    EXPECT_EQ(item("runtimesHeader")->property("secondary").toString(), "1 runtime");
    EXPECT_TRUE(in(item("runtimeRow-I"), "removeRuntimeButton")->isEnabled());
}

TEST_F(DeveloperViewsTest, SimulatorsSectionCountsDevicesAndAsksForTheSheet)
{
    load({{"state", "simulators"},
          {"viewModel", viewModelValue(simulators(deviceListing("\"rt.ios\":[" + device(udid(1)) + "]")))}});
    ASSERT_FALSE(HasFatalFailure());
    // The number and its noun are separate texts, and the noun follows the number: "1" with
    // "device", "0" with "devices".
    EXPECT_EQ(item("simulatorsHeader")->property("primary").toString(), "1");
    EXPECT_EQ(item("simulatorsHeader")->property("secondary").toString(), "device");
    QMetaObject::invokeMethod(item("manageSimulatorsButton"), "clicked");
    EXPECT_EQ(window->property("manageRequests").toInt(), 1);

    load({{"state", "simulators"}, {"viewModel", viewModelValue(simulators(deviceListing({})))}});
    EXPECT_EQ(item("simulatorsHeader")->property("primary").toString(), "0");
    EXPECT_EQ(item("simulatorsHeader")->property("secondary").toString(), "devices");
    QMetaObject::invokeMethod(item("manageSimulatorsButton"), "clicked");
    EXPECT_EQ(window->property("manageRequests").toInt(), 1);
}

TEST_F(DeveloperViewsTest, TheResultsBodyShowsEveryKindOfRowAndDetailWithoutWarnings)
{
    SimulatorManagementViewModel* listed = simulators(
        deviceListing("\"rt.ios\":[" + device(udid(1), ",\"dataPathSize\":2000000") + "]", twoRuntimes), twoImages);
    SimulatorManagementViewModel* none = simulators(deviceListing({}));
    DeveloperCleanupPreferencesStore pins(defaults);
    // Discord is pinned and, through the list below, also running. That combination shows which of
    // the two states wins in its row.
    pins.togglePin(test::discord.relativePathPrefix);
    RunningApplicationInstances running;
    for (const char* identifier : {"com.tinyspeck.slackmacgap", "com.hnc.Discord", "com.spotify.client"})
        running.append(std::make_shared<test::FakeRunningApplication>(QStringLiteral("/Applications/X.app"),
                                                                      QString::fromLatin1(identifier)));
    const ScanFinding appCaches = test::finding(DeveloperCleanupCategory::applicationCache,
                                                {test::slack, test::discord, test::spotify}, CleanupRisk::moderate);
    const ScanFinding maven = test::finding(DeveloperCleanupCategory::packageDownloadCache,
                                            {test::place(".m2/repository", "Maven Repository", 5000, 40),
                                             test::place(".npm/_cacache", "npm Download Cache", 9000, 300)});
    // This finding has no breakdowns to add up, so its size and count are set by hand.
    ScanFinding trash = test::finding(DeveloperCleanupCategory::trash, {}, CleanupRisk::moderate);
    trash.bytes = 700;
    trash.itemCount = 3;

    std::vector<std::unique_ptr<DeveloperFilesViewState>> states;
    // Builds a state and wraps it as page properties. The defaults stand for the common case:
    // nothing focused, the direct edition and no unread places.
    const auto made = [&](QList<ScanFinding> findings, SimulatorManagementViewModel* simulatorModel,
                          std::optional<DeveloperResultRow> focused = std::nullopt,
                          DistributionEdition edition = DistributionEdition::direct, QStringList unread = {}) {
        states.push_back(std::make_unique<DeveloperFilesViewState>(
            pins, [&running] { return running; },
            [](const QString& identifier) { return identifier.section(QLatin1Char('.'), -1); },
            QStringLiteral("app.corvane.Corvane")));
        // The page holds this plain pointer. It stays valid while the vector grows, because the
        // states live on the heap behind unique pointers.
        DeveloperFilesViewState* state = states.back().get();
        state->setSimulators(simulatorModel);
        state->setEdition(edition);
        state->setResult({std::move(findings), {}}, std::move(unread));
        state->refreshRunningApplications();
        // The focus is set last, when the result that contains the row is already there.
        state->setFocusedRow(std::move(focused));
        return QVariantMap{{"state", "results"}, {"resultsState", QVariant::fromValue(static_cast<QObject*>(state))}};
    };
    const DeveloperResultRow focusApps{DeveloperResultRow::Kind::finding, appCaches.ruleIdentifier};
    // Later steps pick cases and states by index. The entries of a braced list are evaluated from
    // left to right, so states[1] belongs to cases[1]; a new case belongs at the end.
    const QList<PageCase> cases{
        {made({maven, appCaches, trash}, listed), QStringLiteral("results")},
        {made({maven, appCaches, trash}, listed, focusApps), QStringLiteral("held")},
        {made({appCaches}, none, focusApps, DistributionEdition::appStore), QStringLiteral("appStore")},
        {made({trash}, none, {}, DistributionEdition::direct, {"Library/Mail"}), QStringLiteral("onePlace")},
        {made({maven}, listed, DeveloperResultRow{DeveloperResultRow::Kind::runtimes, {}}), QStringLiteral("runtimes")},
        {made({}, listed, DeveloperResultRow{DeveloperResultRow::Kind::simulators, {}}), QStringLiteral("simulators")},
        {made({}, none), QStringLiteral("empty")},
    };
    loadInEveryLook(QStringLiteral("DeveloperGallery.qml"), cases, QStringLiteral("corvane-developer-results"),
                    [this] { clock.advance(1.5); });
    ASSERT_FALSE(HasFatalFailure());

    // The last page loaded is the empty one.
    EXPECT_NE(item("developerEmptyState"), nullptr);
    EXPECT_TRUE(item("developerEmptyState")->isVisible());

    // With Slack's place focused: the held rows lead with their quit box, the pinned one is dimmed.
    load(cases[1].properties);
    ASSERT_FALSE(HasFatalFailure());
    const char* slackName = "placeRow-Library/Caches/com.tinyspeck.slackmacgap";
    // The row may be created after the page has loaded, so the test waits until it exists before
    // reading it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(slackName) != nullptr; }, waitMs));
    QQuickItem* slackRow = item(slackName);
    QQuickItem* quitBox = in(slackRow, "placeCheckbox");
    ASSERT_NE(quitBox, nullptr);
    // In the direct edition a place held by a running application can still be chosen, with the
    // checkbox offering to quit the application first. The lock is for the App Store edition.
    EXPECT_TRUE(quitBox->isVisible());
    EXPECT_FALSE(in(slackRow, "placeLock")->isVisible());
    QQuickItem* discordRow = item("placeRow-Library/Caches/com.hnc.Discord");
    ASSERT_NE(discordRow, nullptr);
    // A pin outranks the running application: the row shows the pinned tag without the held note,
    // and its checkbox is dimmed.
    EXPECT_TRUE(in(discordRow, "placePinnedTag")->isVisible());
    EXPECT_FALSE(in(discordRow, "placeHeldNote")->isVisible());
    EXPECT_DOUBLE_EQ(in(discordRow, "placeCheckbox")->opacity(), 0.35);
    EXPECT_FALSE(item("developerNotInspected")->isVisible()); // a full completion
    // What a row or the page does not show is not made: the other icon, the held note of a
    // place no app holds, the detail of a row not shown, the empty state.
    for (const DeveloperCleanupBreakdown* place : {&test::slack, &test::discord, &test::spotify}) {
        QQuickItem* row = item(qPrintable(QStringLiteral("placeRow-") + place->relativePathPrefix));
        ASSERT_NE(row, nullptr) << place->displayName.toStdString();
        SCOPED_TRACE(place->displayName.toStdString());
        // The tile and the folder icon are alternatives, so the number of tiles is 0 or 1
        // depending on usesFolderIcon.
        EXPECT_EQ(test::findVisualItems(row, QStringLiteral("toolTile")).size(),
                  row->property("usesFolderIcon").toBool() ? 0 : 1);
        // A held row carries one of the two tags. A row that is not held must have neither, not
        // even a hidden one.
        EXPECT_EQ(in(row, "heldOpenTag") != nullptr || in(row, "heldQuitsTag") != nullptr,
                  row->property("held").toBool());
    }
    // Null, not merely hidden: details that are not shown must not be built at all.
    EXPECT_EQ(item("developerRuntimesDetail"), nullptr);
    EXPECT_EQ(item("developerSimulatorsDetail"), nullptr);
    EXPECT_EQ(item("developerEmptyState"), nullptr);

    // The App Store edition: the lock and how the place unlocks.
    load(cases[2].properties);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(slackName) != nullptr; }, waitMs));
    // The page was loaded anew, so the row has to be looked up again.
    slackRow = item(slackName);
    EXPECT_TRUE(in(slackRow, "placeLock")->isVisible());
    EXPECT_FALSE(in(slackRow, "placeCheckbox")->isVisible());
    // This edition does not offer to quit the application but asks the user to do so.
    EXPECT_EQ(in(slackRow, "heldHint")->property("text").toString(), "Quit slackmacgap, then it unlocks here");

    // The clean bar and its confirmation, with an app to quit first.
    load(cases[1].properties);
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* bar = item("developerCleanBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    // 9 KB equals the 9000 bytes of the npm cache alone. With the Maven repository's 5000 bytes it
    // would read 14 KB.
    EXPECT_EQ(in(bar, "actionBarSelection")->property("text").toString(), "<b>9 KB selected · 1 kind</b>");
    DeveloperFilesViewState* shown = states[1].get();
    // Chosen before the confirmation is requested, so that the confirmation has an application to
    // quit as well as places to clean.
    shown->toggleQuitAndClean(test::slack, appCaches);
    shown->requestCleanConfirmation();
    clock.advance(1.5);
    EXPECT_TRUE(shown->removal()->isPresented());
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// One detail serves every finding shown: picking another finding with as many places, after
// the first one scrolled, shows the new places from the top.
TEST_F(DeveloperViewsTest, AnotherFindingShowsItsPlacesFromTheTop)
{
    DeveloperCleanupPreferencesStore pins(defaults);
    const auto places = [](const char* kind) {
        QList<DeveloperCleanupBreakdown> made;
        // Thirty rows are more than the list can show at once, which the test needs in order to
        // scroll.
        for (int n = 0; n < 30; ++n) {
            DeveloperCleanupBreakdown part;
            // The kind is part of the path, so no row name of one finding can be mistaken for a
            // row of the other.
            part.relativePathPrefix = QStringLiteral("Library/%1/%2").arg(QLatin1String(kind)).arg(n);
            part.id = part.relativePathPrefix;
            part.displayName = QStringLiteral("%1 %2").arg(QLatin1String(kind)).arg(n);
            // Gives each place a different size, so that none of them tie.
            part.bytes = 1000 + n;
            part.itemCount = 1;
            made.append(part);
        }
        return made;
    };
    const ScanFinding logs = test::finding(DeveloperCleanupCategory::oldLogs, places("Logs"));
    const ScanFinding caches = test::finding(DeveloperCleanupCategory::applicationCache, places("Caches"));
    DeveloperFilesViewState state(
        pins, [] { return RunningApplicationInstances(); }, [](const QString& identifier) { return identifier; },
        QStringLiteral("app.corvane.Corvane"));
    state.setResult({{logs, caches}, {}}, {});
    state.setFocusedRow(DeveloperResultRow{DeveloperResultRow::Kind::finding, logs.ruleIdentifier});
    load({{"state", "results"}, {"resultsState", QVariant::fromValue(static_cast<QObject*>(&state))}});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("placeRow-Library/Logs/29") != nullptr; }, waitMs));
    QQuickItem* detail = item("developerFindingDetail");
    QQuickItem* list = item("developerPlaceRows");
    ASSERT_NE(list, nullptr);
    // The largest scroll offset: the height of the content less the part that is visible.
    const qreal bottom = list->property("contentHeight").toReal() - list->height();
    // Guards the test itself: if everything fitted, there would be no position to carry over and
    // the check at the end would prove nothing.
    ASSERT_GT(bottom, 100) << "the logs' places scroll";
    list->setProperty("contentY", bottom);

    state.setFocusedRow(DeveloperResultRow{DeveloperResultRow::Kind::finding, caches.ruleIdentifier});
    // The last row of the new finding shows that its places have replaced the old ones before the
    // position is read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("placeRow-Library/Caches/29") != nullptr; }, waitMs));
    // The same item is reused, so its old scroll position would survive unless it is reset on
    // purpose.
    EXPECT_EQ(item("developerFindingDetail"), detail);
    // Compared with originY and not with zero, because a list view may move the origin of its
    // content when its rows change.
    EXPECT_EQ(list->property("contentY").toReal(), list->property("originY").toReal()) << "from the top";
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

} // namespace
} // namespace corvane
