/*
 * Checks what picking or applying an app icon leaves in four places: the settings store, the Dock
 * icon folder, the application's window icon and the bus. The fixture supplies private versions of
 * the first and the last, small solid-colour icon resources and a folder below a temporary home. A
 * case prepares the old state, calls select or apply with the fixture's targets, then compares
 * files, colours and the signals collected by the listener. Select acts at once unless the mascot
 * icon is on; then it stores the pick and a later apply does the rest.
 */
#include "ui/AppIconChoice.h"

#include "platform/foundation/DockIconFiles.h"
#include "platform/foundation/UserDefaults.h"
#include "support/FileEntries.h"
#include "support/IcnsFixture.h"
#include "support/LogCapture.h"
#include "support/PrivateBus.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "ui/DockIconSignal.h"
#include "ui/FuzzleAppIcon.h"
#include "ui/FuzzleAppIconRenderer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace corvane {
namespace {

// What a listener on the bus heard of the Dock icon signal. The test ends each action with a
// marker sent on the same connection as the signal, so once the marker is in, every signal the
// action posted is in too and the count is final.
class DockIconListener : public QObject {
    Q_OBJECT

public:
    // Opens a second connection to the test's bus, so signals are observed from outside the
    // connection that sends them.
    explicit DockIconListener(const QString& busAddress)
        : busAddress_(busAddress)
        , bus_(QDBusConnection::connectToBus(busAddress, QStringLiteral("dock icon listener")))
    {
        // Any sender, any path: a signal on a wrong path or interface must not be missed.
        bus_.connect(QString(), QString(), QString(), DockIconFiles::signalMember(), this, SLOT(heard(QDBusMessage)));
        // The marker goes to its own slot and only raises a counter, so it never appears among the
        // signals that settle returns.
        bus_.connect(QString(), QString(), QString(), markerMember(), this, SLOT(markerHeard()));
        settle(); // the listener's rules are in place before anything is posted
    }
    // Qt keeps connections by name and hands back the existing one for a name already in use.
    // Dropping it lets the next listener, made under the same name, connect to its own bus.
    ~DockIconListener() override { QDBusConnection::disconnectFromBus(bus_.name()); }

    // Means only that the bus accepted the connection; the fixture checks it before any case
    // relies on silence.
    bool isConnected() const { return bus_.isConnected(); }

    // Waits for everything posted so far and returns what was heard since the last call.
    QList<QDBusMessage> settle()
    {
        // Markers are counted over the listener's whole life. The constructor sends number 1, so
        // the first check in a test waits for 2, and a late earlier marker cannot satisfy it.
        const int expected = ++markersSent_;
        dockIconBus(busAddress_)
            .send(QDBusMessage::createSignal(QStringLiteral("/test"), QStringLiteral("test.Marker"), markerMember()));
        // Waiting runs the event loop, which is what lets the slots be called. After a timeout the
        // failure is recorded but the call still returns what has arrived.
        EXPECT_TRUE(QTest::qWaitFor([&] { return markersHeard_ >= expected; }, test::waitMs));
        QList<QDBusMessage> result;
        // Swapping empties the stored list, so the next call reports only newer signals.
        result.swap(heard_);
        return result;
    }

private Q_SLOTS:
    // Keeps the whole message, so a check can look at path, interface and arguments and not just
    // the number of signals.
    void heard(const QDBusMessage& message) { heard_.append(message); }
    void markerHeard() { ++markersHeard_; }

private:
    static QString markerMember() { return QStringLiteral("marker"); }

    QString busAddress_;
    QDBusConnection bus_;
    // Filled by the slot while the event loop runs and emptied by settle; both happen on the
    // listener's thread.
    QList<QDBusMessage> heard_;
    int markersSent_ = 0;
    int markersHeard_ = 0;
};

// Builds an icon file with pictures of 16, 64 and 32 pixels, the widest in the middle. Code that
// took the first picture would show green, and code that took the last would show blue, so a
// different colour for the widest one tells them apart.
QByteArray solidIcns(QColor largest)
{
    return test::icnsOf(
        {test::pngOfWidth(16, Qt::green), test::pngOfWidth(64, largest), test::pngOfWidth(32, Qt::blue)});
}

// Both 32 pixel helpers convert to one fixed format, so that images compare by their pixels and
// not by how the platform stored them.
QImage windowIconImage()
{
    return QGuiApplication::windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The reference for cases where no ready-made icon is shown and the window falls back to the
// bundle's icon.
QImage bundleIconImage()
{
    return QIcon(FuzzleAppIcon::bundleIconPath()).pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

// A settings store, icon resources, a Dock icon folder and a bus, all of the test's own.
class AppIconChoiceTest : public ::testing::Test {
protected:
    // A skip or a failed assertion here leaves the function at once, and the test body does not
    // run. The listener must exist before a case acts, or early signals would be lost.
    void SetUp() override
    {
        if (bus_.address().isEmpty())
            GTEST_SKIP() << "no dbus-daemon to run a bus of the test's own";
        listener_ = std::make_unique<DockIconListener>(bus_.address());
        ASSERT_TRUE(listener_->isConnected());
        // Pink folder is left out on purpose: cases use it as the choice whose resource is
        // missing.
        dir_.writeFile(QStringLiteral("resources/AppIcon-aurora.icns"), aurora_);
        dir_.writeFile(QStringLiteral("resources/AppIcon-risograph.icns"), solidIcns(Qt::magenta));
        dir_.writeFile(QStringLiteral("resources/AppIcon-blue-folder.icns"), solidIcns(Qt::blue));
        dir_.writeFile(QStringLiteral("resources/AppIcon-film.icns"), film_);
        dir_.writeFile(QStringLiteral("resources/AppIcon-white-on-white.icns"), noPicture_);
        // Zarid has a resource here too, which must never be installed.
        dir_.writeFile(QStringLiteral("resources/AppIcon-zarid.icns"), solidIcns(Qt::yellow));
        // The window icon belongs to the whole application, so one set by an earlier test would
        // still be there.
        QGuiApplication::setWindowIcon(QIcon());
    }

    AppIconTargets targets() const
    {
        // Built anew on each call, so a test may change its own copy, such as clearing the folder,
        // without affecting later calls.
        return AppIconTargets{&defaults_, dir_.filePath(QStringLiteral("resources")), dockFolder_, bus_.address()};
    }
    QString icnsPath() const { return dockFolder_ + QLatin1Char('/') + DockIconFiles::icnsName(); }
    QString pngPath() const { return dockFolder_ + QLatin1Char('/') + DockIconFiles::pngName(); }
    QString writeDockFile(const QString& name, const QByteArray& contents) const
    {
        // The directory helper takes paths relative to its root, so the absolute Dock folder path
        // is turned back into a relative one. Cases call this right after removing the folder and
        // rely on it being created again.
        return dir_.writeFile(QDir(dir_.path()).relativeFilePath(dockFolder_ + QLatin1Char('/') + name), contents);
    }
    // Lists hidden and system entries too, so a leftover temporary file or a dangling link shows
    // up as an extra name.
    QStringList dockFiles() const { return QDir(dockFolder_).entryList(QDir::Files | QDir::System | QDir::Hidden); }

    // Checks that exactly one Dock icon signal, of the agreed shape, went out since the last check.
    void expectOneSignal() const
    {
        // Taking the signals also clears them, so in a loop each pass is judged on its own
        // signals.
        const QList<QDBusMessage> heard = listener_->settle();
        // A failure leaves only this helper, not the calling test; it also guards the front()
        // calls below against an empty list.
        ASSERT_EQ(heard.size(), 1);
        // Path, interface and member are spelled out here, so changing the shared constants alone
        // cannot hide a change in what listeners see.
        EXPECT_EQ(heard.front().path(), QStringLiteral("/app/corvane/Corvane"));
        EXPECT_EQ(heard.front().interface(), QStringLiteral("app.corvane.Corvane"));
        EXPECT_EQ(heard.front().member(), QStringLiteral("dockIconChanged"));
        EXPECT_TRUE(heard.front().arguments().isEmpty());
        EXPECT_TRUE(heard.front().signature().isEmpty());
    }

    test::PrivateBus bus_;
    test::TemporaryDirectory dir_;
    // Mutable because the const targets() hands out a plain pointer to it. It is built from dir_,
    // which therefore has to be declared earlier.
    mutable UserDefaults defaults_{dir_.filePath(QStringLiteral("defaults.plist"))};
    const QString dockFolder_ = DockIconFiles::folder(dir_.filePath(QStringLiteral("home")));
    const QByteArray aurora_ = solidIcns(Qt::red);
    const QByteArray film_ = solidIcns(Qt::darkCyan);
    // An icon file of the old kind: a bitmap entry and no PNG picture.
    const QByteArray noPicture_ = test::icnsOf({QByteArray(64, 'x')});
    // Made in SetUp, once the bus address is known to be usable. As the last member it is
    // destroyed first, while the bus still exists.
    std::unique_ptr<DockIconListener> listener_;
};

TEST(AppIconChoices, TwelveChoicesInOrderWithTheirStoredTextsAndTitles)
{
    struct Row {
        AppIconChoice choice;
        const char* rawValue;
        const char* title;
    };
    // Pins order, stored text and title together. The enumerator kraft is stored as "zarid", so
    // the text cannot be derived from the enumerator's name. Changing a stored text would make
    // settings that hold the old one read as Zarid.
    const Row rows[] = {
        {AppIconChoice::kraft, "zarid", "Zarid"},
        {AppIconChoice::heroBands, "hero-bands", "Bands"},
        {AppIconChoice::exactHero, "exact-hero", "Website"},
        {AppIconChoice::pinkFolder, "pink-folder", "Pink folder"},
        {AppIconChoice::littleWindow, "little-window", "Little window"},
        {AppIconChoice::risograph, "risograph", "Risograph"},
        {AppIconChoice::blueFolder, "blue-folder", "Blue folder"},
        {AppIconChoice::whiteOnWhite, "white-on-white", "White on white"},
        {AppIconChoice::coolPaper, "cool-paper", "Cool paper"},
        {AppIconChoice::aurora, "aurora", "Aurora"},
        {AppIconChoice::film, "film", "Film"},
        {AppIconChoice::warmFilm, "warm-film", "Warm film"},
    };
    const std::span<const AppIconChoice> all = AppIconChoices::allCases();
    // Must stop the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(all.size(), std::size(rows));
    for (std::size_t index = 0; index < all.size(); ++index) {
        const Row& row = rows[index];
        SCOPED_TRACE(row.rawValue);
        EXPECT_EQ(all[index], row.choice);
        EXPECT_EQ(AppIconChoices::rawValue(row.choice), QLatin1String(row.rawValue));
        EXPECT_EQ(AppIconChoices::title(row.choice), QLatin1String(row.title));
        // The way back from text to choice, so the two directions cannot drift apart.
        EXPECT_EQ(AppIconChoices::fromRawValue(QString::fromLatin1(row.rawValue)), row.choice);
    }

    // Only the exact texts name a choice; anything else stored reads as Zarid.
    test::TemporaryDirectory dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("defaults.plist")));
    // Nothing has been stored yet, which also reads as Zarid.
    EXPECT_EQ(AppIconChoices::stored(defaults), AppIconChoice::kraft);
    // Wrong capital, unknown word, leading space, underscore for hyphen, empty text, and a
    // boolean, which becomes the text "true". No trimming or case folding may rescue them.
    for (const QVariant& stored :
         {QVariant(QStringLiteral("Zarid")), QVariant(QStringLiteral("mint")), QVariant(QStringLiteral(" aurora")),
          QVariant(QStringLiteral("hero_bands")), QVariant(QString()), QVariant(true)}) {
        SCOPED_TRACE(stored.toString().toStdString());
        EXPECT_FALSE(AppIconChoices::fromRawValue(stored.toString()).has_value());
        defaults.setValue(AppIconChoices::choiceKey(), stored);
        EXPECT_EQ(AppIconChoices::stored(defaults), AppIconChoice::kraft);
    }
    // A valid text after the rejected ones shows that the fallback does not stick.
    defaults.setValue(AppIconChoices::choiceKey(), QStringLiteral("warm-film"));
    EXPECT_EQ(AppIconChoices::stored(defaults), AppIconChoice::warmFilm);
}

TEST(AppIconChoices, TheBundledIconsAreThereForEveryChoiceButZarid)
{
    test::TemporaryDirectory dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("defaults.plist")));
    // Uses the application's own targets with a temporary home, so the real icon resources are
    // read while the Dock folder path stays below the test's directory.
    const AppIconTargets bundled = AppIconTargets::forApplication(defaults, dir.filePath(QStringLiteral("home")));
    EXPECT_EQ(AppIconChoices::resourceURL(AppIconChoice::coolPaper, bundled),
              QStringLiteral(":/corvane/appicons/AppIcon-cool-paper.icns"));
    EXPECT_EQ(bundled.dockIconFolder, dir.filePath(QStringLiteral("home/Library/Application Support/Corvane")));
    for (const AppIconChoice choice : AppIconChoices::allCases()) {
        SCOPED_TRACE(AppIconChoices::rawValue(choice).toStdString());
        const bool bundledIcon = choice != AppIconChoice::kraft;
        EXPECT_EQ(AppIconChoices::resourceURL(choice, bundled).has_value(), bundledIcon);
        const QImage image = AppIconChoices::image(choice, bundled);
        // A null image has width 0, which is what Zarid gives; the bundled files must each yield a
        // picture 512 pixels wide.
        EXPECT_EQ(image.width(), bundledIcon ? 512 : 0);
    }
    // A process without a home of its own keeps no Dock icon files.
    EXPECT_TRUE(AppIconTargets::forApplication(defaults, QString()).dockIconFolder.isEmpty());
}

TEST_F(AppIconChoiceTest, TheImageIsTheWidestPictureOfTheResource)
{
    struct Case {
        AppIconChoice choice;
        int width; // 0: no image
        QColor colour;
    };
    // Aurora holds pictures of 16, 64 and 32 pixels, so 64 and red are expected. The other two
    // rows reach "no image" in different ways: a file without a usable picture, and no file at
    // all.
    const Case cases[] = {
        {AppIconChoice::aurora, 64, Qt::red},
        {AppIconChoice::whiteOnWhite, 0, {}}, // no PNG picture in it
        {AppIconChoice::pinkFolder, 0, {}}, // no resource
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(AppIconChoices::rawValue(c.choice).toStdString());
        const QImage image = AppIconChoices::image(c.choice, targets());
        EXPECT_EQ(image.width(), c.width);
        // A null image has no pixels to read, so the colour is checked only where a picture is
        // expected.
        if (c.width > 0) {
            EXPECT_EQ(image.pixelColor(1, 1), c.colour);
        }
    }
    // Tells a missing resource apart from one that exists but holds no picture.
    EXPECT_FALSE(AppIconChoices::resourceURL(AppIconChoice::pinkFolder, targets()).has_value());
}

TEST_F(AppIconChoiceTest, SelectingInstallsTheIconWritesTheDockFileAndTellsOnce)
{
    // Stands for data that a write through the planted link would overwrite.
    const QByteArray outsideContents("a file of the user's, outside the Dock icon folder");
    const QString outside = dir_.writeFile(QStringLiteral("outside/picture.icns"), outsideContents);
    struct Case {
        const char* what;
        AppIconChoice choice;
        std::function<void()> before;
        QByteArray icns; // empty: no "DockIcon.icns" afterwards
        QColor windowColour; // invalid: the bundle's icon
    };
    // The rows start from different old states: a link, the mascot's PNG, both files, an earlier
    // icon, and an empty folder. In all of them the folder must end with the chosen icon alone or
    // with nothing.
    const Case cases[] = {
        {"a link planted at the name, pointing outside", AppIconChoice::aurora,
         [&] {
             QDir().mkpath(dockFolder_);
             test::placeLink(icnsPath(), outside);
         },
         aurora_, Qt::red},
        {"the mascot's PNG goes before the icon is written", AppIconChoice::blueFolder,
         [&] { writeDockFile(DockIconFiles::pngName(), "mascot"); }, solidIcns(Qt::blue), Qt::blue},
        {"Zarid removes both files and writes none",
         AppIconChoice::kraft,
         [&] {
             writeDockFile(DockIconFiles::icnsName(), "earlier");
             writeDockFile(DockIconFiles::pngName(), "mascot");
         },
         {},
         {}},
        {"a missing resource removes both files and writes none",
         AppIconChoice::pinkFolder,
         [&] { writeDockFile(DockIconFiles::icnsName(), "earlier"); },
         {},
         {}},
        {"a resource without a PNG picture is still copied", AppIconChoice::whiteOnWhite, {}, noPicture_, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous row left, so a file found afterwards was planted or written in
        // this row.
        QDir(dockFolder_).removeRecursively();
        QGuiApplication::setWindowIcon(QIcon());
        // The last row has no preparation; calling an empty std::function would throw.
        if (c.before)
            c.before();

        AppIconChoices::select(c.choice, targets());

        // The pick is stored even when its resource is missing, as with "pink-folder". The key is
        // written out because settings on disk depend on that exact text.
        EXPECT_EQ(defaults_.stringValue(QStringLiteral("appIcon.choice")), AppIconChoices::rawValue(c.choice));
        EXPECT_EQ(test::fileContents(outside), outsideContents);
        if (c.icns.isEmpty()) {
            EXPECT_EQ(dockFiles(), QStringList());
        } else {
            EXPECT_EQ(dockFiles(), QStringList{QStringLiteral("DockIcon.icns")});
            // Comparing contents is not enough: writing through the link would give the same bytes
            // at this path. The link itself has to be replaced by a regular file.
            EXPECT_FALSE(QFileInfo(icnsPath()).isSymLink());
            EXPECT_EQ(test::fileContents(icnsPath()), c.icns);
        }
        // White on white takes the second branch although its file was installed: without a
        // picture to draw, the window shows the bundle's icon.
        if (c.windowColour.isValid()) {
            EXPECT_EQ(windowIconImage().pixelColor(16, 16), c.windowColour);
        } else {
            EXPECT_EQ(windowIconImage(), bundleIconImage());
        }
        // One signal goes out also when files were only removed, since the Dock icon changes then
        // too.
        expectOneSignal();
    }
}

TEST_F(AppIconChoiceTest, AFileWhereTheFolderShouldBeWritesNothingAndStillTells)
{
    const test::LogCapture log;
    // Puts a plain file at the very path of the Dock icon folder, so the folder cannot be created.
    const QString inTheWay = dir_.writeFile(QStringLiteral("home/Library/Application Support/Corvane"), "not a folder");

    AppIconChoices::select(AppIconChoice::risograph, targets());

    EXPECT_EQ(test::fileContents(inTheWay), QByteArray("not a folder"));
    // The full listing shows that nothing was left beside the file. The last name has no trailing
    // slash, so it is still a file and was not replaced by a folder.
    EXPECT_EQ(test::entriesBelow(dir_.filePath(QStringLiteral("home"))),
              (QStringList{QStringLiteral("Library/"), QStringLiteral("Library/Application Support/"),
                           QStringLiteral("Library/Application Support/Corvane")}));
    EXPECT_EQ(test::LogCapture::matching(QString()), QStringList());
    // The signal does not depend on a successful write.
    expectOneSignal();
}

TEST_F(AppIconChoiceTest, WithTheMascotIconOnAPickOnlyStoresAndSwitchesItOff)
{
    defaults_.setValue(FuzzleAppIcon::matchFuzzleKey(), true);
    const QString mascot = writeDockFile(DockIconFiles::pngName(), "mascot");
    // The pixels are never looked at; the icon serves only for its cache key, which identifies it
    // later.
    const QIcon before(QPixmap::fromImage(QImage(8, 8, QImage::Format_ARGB32)));
    QGuiApplication::setWindowIcon(before);

    // With the switch on, select changes two settings and stops. Files, window icon and bus stay
    // as they are until apply is called.
    AppIconChoices::select(AppIconChoice::heroBands, targets());

    EXPECT_EQ(defaults_.stringValue(QStringLiteral("appIcon.choice")), QStringLiteral("hero-bands"));
    EXPECT_EQ(defaults_.boolValue(QStringLiteral("appIcon.matchFuzzle")), false);
    EXPECT_EQ(dockFiles(), QStringList{QStringLiteral("DockIcon.png")});
    EXPECT_EQ(test::fileContents(mascot), QByteArray("mascot"));
    // An equal key means the icon was not set again, not even to one that looks the same.
    EXPECT_EQ(QGuiApplication::windowIcon().cacheKey(), before.cacheKey());
    EXPECT_TRUE(listener_->settle().isEmpty());
}

TEST_F(AppIconChoiceTest, ApplyingInstallsTheStoredChoiceAtEveryLaunch)
{
    struct Case {
        const char* what;
        QVariant stored; // invalid: nothing stored
        QByteArray icns; // empty: no "DockIcon.icns" afterwards
    };
    // The switch for the mascot icon is never set in this test, so apply takes the ready-made
    // path. The third and fourth rows follow a valid "film" and must not keep its icon.
    const Case cases[] = {
        {"nothing stored is Zarid", {}, {}},
        {"a stored choice", QStringLiteral("film"), film_},
        {"a capitalised text is no choice", QStringLiteral("Zarid"), {}},
        {"an unknown text is no choice", QStringLiteral("mint"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Planted anew in each row, so the listing below also proves that apply removes the
        // mascot's PNG when Zarid is the result.
        writeDockFile(DockIconFiles::pngName(), "mascot");
        defaults_.setValue(AppIconChoices::choiceKey(), c.stored);

        FuzzleAppIcon::apply(targets());

        // Zarid means an empty folder, because the bundle's icon needs no file.
        EXPECT_EQ(dockFiles(), c.icns.isEmpty() ? QStringList() : QStringList{QStringLiteral("DockIcon.icns")});
        if (!c.icns.isEmpty()) {
            EXPECT_EQ(test::fileContents(icnsPath()), c.icns);
        }
        // Applying never rewrites what is stored.
        EXPECT_EQ(defaults_.value(AppIconChoices::choiceKey()), c.stored);
        expectOneSignal();
    }

    // A process without Dock icon files of its own (hosted by tests) touches and tells nothing.
    AppIconTargets without = targets();
    // An empty folder path is how targets say that there are no Dock icon files to keep.
    without.dockIconFolder.clear();
    // Writing pending settings now keeps them from appearing between the two listings and looking
    // like the icon's work.
    defaults_.flush(); // the settings file is not the icon's to touch
    const QStringList before = test::entriesBelow(dir_.path());
    FuzzleAppIcon::apply(without);
    EXPECT_EQ(test::entriesBelow(dir_.path()), before);
    EXPECT_TRUE(listener_->settle().isEmpty());
}

// Converts to the same premultiplied format as the rendered images it is compared with. That
// format loses some colour detail in translucent pixels, so both sides have to go through it.
QImage windowIconAt(int side)
{
    return QGuiApplication::windowIcon()
        .pixmap(side, side)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST_F(AppIconChoiceTest, WithTheMascotIconOnApplyingWritesTheRenderedMascot)
{
    const QByteArray outsideContents("a picture of the user's, outside the Dock icon folder");
    const QString outside = dir_.writeFile(QStringLiteral("outside/picture.png"), outsideContents);
    struct Case {
        const char* what;
        QVariant style;
        QVariant look;
        FuzzleStyle drawnStyle;
        FuzzleAppIcon::Look drawnLook;
        std::function<void()> before;
    };
    // Each row pairs the stored texts with the style and look that must be drawn. "Sky" and
    // "Glass" differ from valid texts only in their capitals, yet count as unknown and give the
    // same drawing as nothing stored.
    const Case cases[] = {
        {"sky and sticker, over a ready-made icon", QStringLiteral("sky"), QStringLiteral("sticker"), FuzzleStyle::Sky,
         FuzzleAppIcon::Look::sticker, [&] { writeDockFile(DockIconFiles::icnsName(), aurora_); }},
        {"a link planted at the name, pointing outside", QStringLiteral("mint"), QStringLiteral("glass"),
         FuzzleStyle::Mint, FuzzleAppIcon::Look::glass,
         [&] {
             // A link needs an existing parent folder, which was removed at the start of the row.
             QDir().mkpath(dockFolder_);
             test::placeLink(pngPath(), outside);
         }},
        {"unknown texts draw tinted coral",
         QStringLiteral("Sky"),
         QStringLiteral("Glass"),
         FuzzleStyle::Coral,
         FuzzleAppIcon::Look::tinted,
         {}},
        {"nothing stored draws tinted coral", {}, {}, FuzzleStyle::Coral, FuzzleAppIcon::Look::tinted, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(dockFolder_).removeRecursively();
        QGuiApplication::setWindowIcon(QIcon());
        if (c.before)
            c.before();
        // Set on each pass, together with both texts, so that no row inherits a style or look from
        // the one before.
        defaults_.setValue(FuzzleAppIcon::matchFuzzleKey(), true);
        defaults_.setValue(QStringLiteral("sidebar.fuzzleStyle"), c.style);
        defaults_.setValue(QStringLiteral("appIcon.style"), c.look);

        FuzzleAppIcon::apply(targets());

        // The renderer is the reference, so this test covers how its picture is delivered and not
        // whether the drawing is right.
        const QImage expected = FuzzleAppIconRenderer::render(c.drawnStyle, c.drawnLook, 1024)
                                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // The first row planted a ready-made icon, so the PNG standing alone shows that the other
        // file was removed.
        EXPECT_EQ(dockFiles(), QStringList{QStringLiteral("DockIcon.png")});
        EXPECT_FALSE(QFileInfo(pngPath()).isSymLink());
        // The format is named, so a file with other contents under this name fails to load instead
        // of being recognised by its content.
        const QImage written = QImage(pngPath(), "PNG").convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(written.size(), QSize(1024, 1024));
        EXPECT_TRUE(written == expected);
        // The window gets the full 1024 pixel picture, not a smaller one scaled up.
        EXPECT_TRUE(windowIconAt(1024) == expected);
        EXPECT_EQ(test::fileContents(outside), outsideContents);
        expectOneSignal();
    }
}

// A window already open, as the main window is when the user picks, shows every pick in turn,
// not only the first.
TEST_F(AppIconChoiceTest, AnOpenWindowShowsEachNewIcon)
{
    // No icon is set on the window itself, so icon() falls back to the application's and follows
    // each change.
    QWindow window;
    const auto shown = [&](int side) {
        return window.icon().pixmap(side, side).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    // Pixel 16, 16 of 32 lies well inside the solid colour, away from edges that scaling might
    // blend.
    const auto centre = [&] { return shown(32).pixelColor(16, 16); };

    AppIconChoices::select(AppIconChoice::risograph, targets());
    EXPECT_EQ(centre(), QColor(Qt::magenta));
    // The second pick is the point of the test: an icon taken over only once would still be
    // magenta.
    AppIconChoices::select(AppIconChoice::blueFolder, targets());
    EXPECT_EQ(centre(), QColor(Qt::blue));

    defaults_.setValue(FuzzleAppIcon::matchFuzzleKey(), true);
    defaults_.setValue(QStringLiteral("sidebar.fuzzleStyle"), QStringLiteral("sunny"));
    defaults_.setValue(QStringLiteral("appIcon.style"), QStringLiteral("halo"));
    // Storing the settings draws nothing by itself; apply reads them and installs the mascot.
    FuzzleAppIcon::apply(targets());
    EXPECT_TRUE(shown(1024)
                == FuzzleAppIconRenderer::render(FuzzleStyle::Sunny, FuzzleAppIcon::Look::halo, 1024)
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied));

    // Zarid, picked with the mascot icon on, switches it off; applying then brings back the
    // bundle's own icon.
    AppIconChoices::select(AppIconChoice::kraft, targets());
    // The pick before this only stored Zarid and turned the switch off, so the window still shows
    // the mascot until this call.
    FuzzleAppIcon::apply(targets());
    EXPECT_EQ(shown(32), bundleIconImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

TEST_F(AppIconChoiceTest, AMascotThatCannotBeEncodedChangesNothing)
{
    defaults_.setValue(FuzzleAppIcon::matchFuzzleKey(), true);
    defaults_.setValue(QStringLiteral("appIcon.style"), QStringLiteral("halo"));
    // Apply with the mascot on would normally remove this file, so its survival shows that the
    // work stopped early.
    writeDockFile(DockIconFiles::icnsName(), aurora_);
    const QIcon before(QPixmap::fromImage(QImage(8, 8, QImage::Format_ARGB32)));
    QGuiApplication::setWindowIcon(before);
    AppIconTargets failing = targets();
    int encoded = 0;
    // Replaces the encoder with one that returns no bytes, which stands for failure. It also
    // checks the size of the picture it is given.
    failing.encodePng = [&](const QImage& image) {
        ++encoded;
        EXPECT_EQ(image.size(), QSize(1024, 1024));
        return QByteArray();
    };

    FuzzleAppIcon::apply(failing);

    // Shows that the encoder was really reached, without which the unchanged state below would
    // prove nothing, and that it was not tried again.
    EXPECT_EQ(encoded, 1);
    // Encoding has to come before the old file is removed; in the other order a failure would
    // leave the Dock without an icon file.
    EXPECT_EQ(dockFiles(), QStringList{QStringLiteral("DockIcon.icns")});
    EXPECT_EQ(test::fileContents(icnsPath()), aurora_);
    EXPECT_EQ(QGuiApplication::windowIcon().cacheKey(), before.cacheKey());
    // Nothing changed, so nothing is announced, unlike a ready-made pick whose folder cannot be
    // written.
    EXPECT_TRUE(listener_->settle().isEmpty());
}

TEST(FuzzleAppIconTest, TheSettingsThatMayChangeTheIcon)
{
    // These are the switch, the look and the mascot's style, the three settings that the mascot
    // cases above store before applying.
    for (const char* key : {"appIcon.matchFuzzle", "appIcon.style", "sidebar.fuzzleStyle"})
        EXPECT_TRUE(FuzzleAppIcon::isSettingKey(QString::fromLatin1(key))) << key;
    // A ready-made pick installs itself; the root view does not follow it.
    EXPECT_FALSE(FuzzleAppIcon::isSettingKey(QStringLiteral("appIcon.choice")));
    // A key from outside the icon settings whose beginning resembles theirs, so a loose match on
    // "app" would be caught.
    EXPECT_FALSE(FuzzleAppIcon::isSettingKey(QStringLiteral("appearance")));
}

} // namespace
} // namespace corvane

#include "AppIconChoiceTest.moc"
