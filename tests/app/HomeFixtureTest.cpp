/*
 * Checks on disk what HomeFixture claims to have built: a test asks it for files, links,
 * application bundles or a launch agent, then reads the result back with lstat, QFileInfo or an
 * XML reader. Property lists pass through topLevelDictionary, which flattens them to a map of
 * strings so that a whole list can be compared at once. The last test turns to the scoped
 * environment changes, which end with their block, so its inner braces decide when each value is
 * put back.
 */
#include "support/HomeFixture.h"
#include "support/FileEntries.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimeZone>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>

#include <sys/stat.h>

namespace corvane::test {
namespace {

// Uses lstat and not stat, so a symbolic link is described itself instead of its target. The link
// test needs this twice: to see S_ISLNK, and to look at a link whose target is missing, where stat
// would fail.
struct stat statOf(const QString& path)
{
    // Zeroed first, because a failed lstat only records a test failure and the struct is returned
    // all the same.
    struct stat info {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info;
}

// The top-level dictionary of an XML property list, each value as its text, or as
// "true"/"false", or as its strings joined with "|" for an array.
std::map<QString, QString> topLevelDictionary(const QByteArray& xml)
{
    std::map<QString, QString> values;
    QXmlStreamReader reader(xml);
    QString key;
    // Counts the open elements: plist is 1, its dict 2, the keys and values 3, and the strings of
    // an array 4.
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            const auto name = reader.name();
            if (depth == 3 && name == QLatin1String("key")) {
                key = reader.readElementText();
                // readElementText has read past the closing tag, so the end branch below won't see
                // it and the depth is lowered here instead.
                --depth;
            } else if (depth == 3 && (name == QLatin1String("true") || name == QLatin1String("false"))) {
                // The reader reports an end for an empty element too, so unlike the text branches
                // this one leaves the depth to the end branch.
                values[key] = name.toString();
            } else if (depth == 3 && name == QLatin1String("array")) {
                // Entered before any of its strings, so an empty array still has an entry.
                values[key] = QString();
            } else if (depth == 4) {
                // The key is still the array's own, so the strings gather under it: "x" and then
                // "y&z" become "x|y&z".
                QString& joined = values[key];
                joined += (joined.isEmpty() ? QString() : QStringLiteral("|")) + reader.readElementText();
                --depth;
            } else if (depth == 3) {
                // Numbers, strings and other plain values. A nested dictionary would end up here
                // as well, and readElementText raises an error on child elements, which the check
                // after the loop reports.
                values[key] = reader.readElementText();
                --depth;
            }
        } else if (reader.isEndElement()) {
            --depth;
        }
    }
    // The loop also ends when the reader meets an error, so this tells a list read to its end from
    // a malformed one.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return values;
}

TEST(HomeFixtureTest, BuildsTheStandardFolders)
{
    HomeFixture home;
    // The slash makes the home lie strictly below the root: neither the root itself nor a sibling
    // whose name merely begins the same would pass.
    EXPECT_TRUE(home.homePath().startsWith(home.rootPath() + QLatin1Char('/')));
    EXPECT_TRUE(QFileInfo(home.applicationsPath()).isDir());
    for (const QString& folder : HomeFixture::standardFolders())
        EXPECT_TRUE(QFileInfo(home.path(folder)).isDir()) << folder.toStdString();
    EXPECT_TRUE(QFileInfo(home.libraryPath(QStringLiteral("Group Containers"))).isDir());
    // An absolute path comes back as given and isn't put below the home.
    EXPECT_EQ(home.path(QStringLiteral("/elsewhere")), QStringLiteral("/elsewhere"));
}

TEST(HomeFixtureTest, FilesHaveTheirSizeAndAllocation)
{
    struct Case {
        const char* name;
        qint64 size;
        HomeFixture::Allocation allocation;
    };
    constexpr qint64 eightMiB = 8 << 20;
    // The third size is 1,048,579 bytes, three more than 1 MiB, so the end of the file doesn't
    // fall on a round boundary. The two large cases differ in nothing but their allocation.
    const Case cases[] = {
        {"empty", 0, HomeFixture::Allocation::Real},
        {"one byte", 1, HomeFixture::Allocation::Real},
        {"across write chunks", (1 << 20) + 3, HomeFixture::Allocation::Real},
        {"large real", eightMiB, HomeFixture::Allocation::Real},
        {"large sparse", eightMiB, HomeFixture::Allocation::Sparse},
    };
    HomeFixture home;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path =
            home.addFile(QStringLiteral("Downloads/") + QString::fromLatin1(c.name), c.size, c.allocation, 'z');
        const struct stat info = statOf(path);
        EXPECT_EQ(info.st_size, c.size);
        // st_blocks counts units of 512 bytes, whatever block size the file system itself uses.
        const qint64 allocated = static_cast<qint64>(info.st_blocks) * 512;
        // For 8 MiB the sparse file must stay below 4,194,304 bytes on disk. A real file must take
        // at least its size, which the empty one meets with 0.
        if (c.allocation == HomeFixture::Allocation::Sparse)
            EXPECT_LT(allocated, c.size / 2) << "a sparse file takes (almost) no blocks";
        else
            EXPECT_GE(allocated, c.size);
        if (c.allocation == HomeFixture::Allocation::Real && c.size > 0) {
            const QByteArray contents = test::fileContents(path);
            // With the size already checked, as many 'z' as bytes means that nothing else was
            // written, the last odd bytes included.
            EXPECT_EQ(contents.count('z'), c.size);
        }
    }
    // Parent folders are made on the way.
    const QString nested = home.addFile(QStringLiteral("Library/Caches/com.example/a/b.bin"), "abc");
    EXPECT_EQ(test::fileContents(nested), QByteArray("abc"));
}

TEST(HomeFixtureTest, ApplicationBundleHasInfoExecutableAndIcon)
{
    HomeFixture home;
    AppBundleDescription appInfo;
    // The ampersand has to be escaped in the property list yet stay as it is in the folder's name.
    appInfo.name = QStringLiteral("Notes & Sketches");
    appInfo.bundleIdentifier = QStringLiteral("com.example.notes");
    appInfo.shortVersion = QStringLiteral("2.4.1");
    appInfo.version = QStringLiteral("241");
    appInfo.executable = QStringLiteral("notes");
    appInfo.iconFile = QStringLiteral("AppIcon");
    appInfo.extraInfo = {{QStringLiteral("LSUIElement"), true}};
    const QString bundle = home.addApplication(appInfo);

    EXPECT_EQ(bundle, home.applicationsPath() + QStringLiteral("/Notes & Sketches.app"));
    const auto info = topLevelDictionary(test::fileContents(bundle + QStringLiteral("/Contents/Info.plist")));
    const std::map<QString, QString> expected = {
        {QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.example.notes")},
        {QStringLiteral("CFBundleName"), QStringLiteral("Notes & Sketches")},
        {QStringLiteral("CFBundleShortVersionString"), QStringLiteral("2.4.1")},
        {QStringLiteral("CFBundleVersion"), QStringLiteral("241")},
        {QStringLiteral("CFBundleExecutable"), QStringLiteral("notes")},
        {QStringLiteral("CFBundleIconFile"), QStringLiteral("AppIcon")},
        {QStringLiteral("LSUIElement"), QStringLiteral("true")},
    };
    // Compares the whole map, so a key too many fails as well as one that is missing or wrong.
    EXPECT_EQ(info, expected);

    const QFileInfo program(bundle + QStringLiteral("/Contents/MacOS/notes"));
    EXPECT_TRUE(program.isFile());
    EXPECT_TRUE(program.isExecutable());
    EXPECT_TRUE(test::fileContents(program.filePath()).startsWith("#!/bin/sh\n"));
    EXPECT_TRUE(QFileInfo(bundle + QStringLiteral("/Contents/Resources/AppIcon.icns")).isFile());
}

TEST(HomeFixtureTest, ApplicationDefaultsAndOtherFolder)
{
    HomeFixture home;
    // Leaves the executable, version and icon unset, so the bundle has to fall back on its
    // defaults: the program is named after the application and the short version is 1.0.
    AppBundleDescription appInfo;
    appInfo.name = QStringLiteral("Plain");
    appInfo.bundleIdentifier = QStringLiteral("com.example.plain");
    appInfo.parentFolder = home.path(QStringLiteral("Applications"));
    appInfo.script = "#!/bin/sh\nexit 3\n";
    const QString bundle = home.addApplication(appInfo);

    EXPECT_EQ(bundle, home.path(QStringLiteral("Applications/Plain.app")));
    const auto info = topLevelDictionary(test::fileContents(bundle + QStringLiteral("/Contents/Info.plist")));
    EXPECT_EQ(info.at(QStringLiteral("CFBundleExecutable")), QStringLiteral("Plain"));
    EXPECT_EQ(info.at(QStringLiteral("CFBundleShortVersionString")), QStringLiteral("1.0"));
    // Without an icon there is neither the key nor a Resources folder to hold one.
    EXPECT_EQ(info.count(QStringLiteral("CFBundleIconFile")), 0u);
    EXPECT_FALSE(QDir(bundle + QStringLiteral("/Contents/Resources")).exists());
    EXPECT_EQ(test::fileContents(bundle + QStringLiteral("/Contents/MacOS/Plain")), appInfo.script);
}

TEST(HomeFixtureTest, PlistTextEscapesAndNestsValues)
{
    // Covers text that needs escaping, a number past 32 bits (1 << 40 is 1,099,511,627,776), a
    // boolean and an array.
    const QByteArray xml = plistXml({
        {QStringLiteral("Text"), QStringLiteral("a<b>&\"c\"")},
        {QStringLiteral("Count"), 42},
        {QStringLiteral("Big"), qint64(1) << 40},
        {QStringLiteral("Off"), false},
        {QStringLiteral("List"), QStringList{QStringLiteral("x"), QStringLiteral("y&z")}},
    });
    // Looks at the raw bytes, because the reader used below undoes the escaping and would give the
    // same text back.
    EXPECT_TRUE(xml.contains("<string>a&lt;b&gt;&amp;&quot;c&quot;</string>"));
    const auto values = topLevelDictionary(xml);
    const std::map<QString, QString> expected = {
        {QStringLiteral("Text"), QStringLiteral("a<b>&\"c\"")},   {QStringLiteral("Count"), QStringLiteral("42")},
        {QStringLiteral("Big"), QStringLiteral("1099511627776")}, {QStringLiteral("Off"), QStringLiteral("false")},
        {QStringLiteral("List"), QStringLiteral("x|y&z")},
    };
    EXPECT_EQ(values, expected);
}

TEST(HomeFixtureTest, LaunchAgentLinksAndTimes)
{
    HomeFixture home;
    const QString agent = home.addLaunchAgent(QStringLiteral("com.example.agent"),
                                              {QStringLiteral("/usr/bin/true"), QStringLiteral("--quiet")});
    EXPECT_EQ(agent, home.libraryPath(QStringLiteral("LaunchAgents/com.example.agent.plist")));
    const auto plist = topLevelDictionary(test::fileContents(agent));
    EXPECT_EQ(plist.at(QStringLiteral("Label")), QStringLiteral("com.example.agent"));
    EXPECT_EQ(plist.at(QStringLiteral("ProgramArguments")), QStringLiteral("/usr/bin/true|--quiet"));
    EXPECT_EQ(plist.at(QStringLiteral("RunAtLoad")), QStringLiteral("true"));

    const QString original = home.addFile(QStringLiteral("Documents/report.txt"), "report");
    // The target is relative to the link's own folder, so from Desktop it leads up and into
    // Documents. The hard link further down names its source from the home instead.
    const QString symlink =
        home.addSymlink(QStringLiteral("Desktop/report link"), QStringLiteral("../Documents/report.txt"));
    const QString broken = home.addSymlink(QStringLiteral("Desktop/broken"), QStringLiteral("/nonexistent/target"));
    const QString hardLink =
        home.addHardLink(QStringLiteral("Music/report copy"), QStringLiteral("Documents/report.txt"));

    EXPECT_TRUE(S_ISLNK(statOf(symlink).st_mode));
    EXPECT_EQ(QFile::symLinkTarget(symlink), QFileInfo(original).canonicalFilePath());
    EXPECT_TRUE(S_ISLNK(statOf(broken).st_mode));
    // exists() follows the link, so it says no here although lstat has just found the link itself.
    EXPECT_FALSE(QFileInfo::exists(broken)) << "the link's target is missing";
    EXPECT_EQ(statOf(hardLink).st_ino, statOf(original).st_ino);
    // The file's own name and the hard link make two; a symbolic link doesn't add to the count.
    EXPECT_EQ(statOf(original).st_nlink, 2u);

    const QDateTime old(QDate(2019, 6, 1), QTime(12, 0), QTimeZone::utc());
    home.setModificationTime(QStringLiteral("Documents/report.txt"), old);
    EXPECT_EQ(QFileInfo(original).lastModified().toUTC(), old);
    EXPECT_EQ(test::fileContents(original), QByteArray("report")) << "setting the time keeps the contents";
}

TEST(HomeFixtureTest, ScopedHomeRedirectsAndRestores)
{
    const QByteArray name = "CORVANE_FIXTURE_PROBE";
    // An empty optional means the variable is unset, which is kept apart from set to an empty
    // value.
    struct Case {
        const char* name;
        std::optional<QByteArray> before;
        std::optional<QByteArray> during;
    };
    const Case cases[] = {
        {"set over set", QByteArray("old"), QByteArray("new")},
        {"set over unset", std::nullopt, QByteArray("new")},
        {"unset over set", QByteArray("old"), std::nullopt},
        {"set to empty over set", QByteArray("old"), QByteArray("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.before)
            qputenv(name.constData(), *c.before);
        else
            qunsetenv(name.constData());
        {
            ScopedEnvironmentVariable scoped(name, c.during);
            // Asked separately, since qgetenv gives an empty array both for an unset variable and
            // for an empty one.
            EXPECT_EQ(qEnvironmentVariableIsSet(name.constData()), c.during.has_value());
            if (c.during) {
                EXPECT_EQ(qgetenv(name.constData()), *c.during);
            }
        }
        EXPECT_EQ(qEnvironmentVariableIsSet(name.constData()), c.before.has_value());
        if (c.before) {
            EXPECT_EQ(qgetenv(name.constData()), *c.before);
        }
    }
    qunsetenv(name.constData());

    const QByteArray realHome = qgetenv("HOME");
    // Stands for a user who has the variable set already. It would win over HOME when the data
    // folder is looked up, so redirecting HOME alone would not pass the checks below.
    ScopedEnvironmentVariable outsideData("XDG_DATA_HOME", QByteArray("/somewhere/else"));
    {
        HomeFixture home;
        // Declared after the fixture and so destroyed before it: the environment is back in place
        // before the fixture's own cleanup.
        ScopedHome scoped(home.homePath());
        EXPECT_EQ(QDir::homePath(), home.homePath());
        EXPECT_TRUE(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).startsWith(home.homePath()));
        EXPECT_TRUE(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation).startsWith(home.homePath()));
    }
    EXPECT_EQ(qgetenv("HOME"), realHome);
    EXPECT_EQ(qgetenv("XDG_DATA_HOME"), QByteArray("/somewhere/else"));
}

} // namespace
} // namespace corvane::test
