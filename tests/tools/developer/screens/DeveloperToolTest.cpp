/*
 * Checks the lookups that turn a tool, a breakdown name or a scan finding into what the screen
 * shows, mostly by walking tables of inputs and expected values. A breakdown name leads to a tool,
 * a finding's rule and breakdown names lead to a title, a summary and a list of tools, and a
 * tool's logo name leads to a fill path read from an SVG resource. Table rows run under
 * SCOPED_TRACE, so a failure names the row it belongs to. The one stateful object, the logo cache,
 * is built inside its own test, so the tests can run in any order.
 */
#include "tools/developer/screens/DeveloperTool.h"
#include "tools/developer/screens/DeveloperPlaceNote.h"
#include "tools/developer/screens/DeveloperToolLogoCache.h"
#include "tools/developer/screens/DeveloperToolPresentation.h"
#include "tools/scanning/ScanFinding.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using Tool = DeveloperTool;

TEST(DeveloperToolTest, EveryToolHasItsTitleColoursGlyphAndApplication)
{
    struct Row {
        Tool tool;
        const char* title;
        std::uint32_t top;
        std::uint32_t bottom;
        const char* logo; // "" for none
        const char* symbol;
        const char* app; // "" for none
    };
    // Rows stand in the order of allDeveloperTools(), because each is compared with the entry at
    // the same index. A tool inserted in the middle needs its row at the same position, or the
    // rows after it fail too.
    const Row rows[] = {
        {Tool::xcode, "Xcode", 0x5AAEFF, 0x1463E6, "", "hammer.fill", "com.apple.dt.Xcode"},
        {Tool::simulator, "Simulator", 0x63636B, 0x26262B, "", "iphone", "com.apple.iphonesimulator"},
        {Tool::archives, "Xcode Archives", 0xC4976A, 0x8A5A2E, "", "archivebox.fill", ""},
        {Tool::npm, "npm", 0xE8605A, 0xB3262A, "npm", "shippingbox.fill", ""},
        {Tool::homebrew, "Homebrew", 0xF8C866, 0xD98B1C, "homebrew", "mug.fill", ""},
        {Tool::swiftPackages, "Swift Packages", 0xFF9466, 0xE5482B, "swift", "shippingbox.fill", ""},
        {Tool::yarn, "Yarn", 0x4FB3D9, 0x1E7FA8, "yarn", "shippingbox.fill", ""},
        {Tool::pnpm, "pnpm", 0xF5B84A, 0xC97D12, "pnpm", "shippingbox.fill", ""},
        {Tool::cocoaPods, "CocoaPods", 0xF16B5A, 0xC8352A, "cocoapods", "shippingbox.fill", ""},
        {Tool::gradle, "Gradle", 0x4DC88A, 0x1C8A55, "gradle", "shippingbox.fill", ""},
        {Tool::maven, "Maven", 0xD5607C, 0x9C2F4B, "apachemaven", "shippingbox.fill", ""},
        {Tool::pip, "pip", 0x5A8FD6, 0x2F5FA8, "pypi", "shippingbox.fill", ""},
        {Tool::dart, "Dart & Flutter", 0x40C4FF, 0x0175C2, "dart", "shippingbox.fill", ""},
        {Tool::cargo, "Cargo", 0xB7775A, 0x6B3A1E, "rust", "shippingbox.fill", ""},
        {Tool::bun, "Bun", 0x4A4A52, 0x17181D, "bun", "shippingbox.fill", ""},
        {Tool::docker, "Docker", 0x5A97F8, 0x1D5FD6, "docker", "cube.box.fill", "com.docker.docker"},
        {Tool::backups, "iPhone backups", 0xA3ACB7, 0x5D6672, "", "iphone.gen3", ""},
        {Tool::logs, "Logs", 0x9AA0AA, 0x5E6470, "", "doc.text.fill", ""},
        {Tool::browser, "Browsers", 0x6FB8F0, 0x2F7FD0, "", "globe", ""},
        {Tool::appCache, "App caches", 0xB48CFF, 0x6F3BC8, "", "app.badge.fill", ""},
        {Tool::trash, "Trash", 0x9AA0AA, 0x4E535C, "", "trash.fill", ""},
        {Tool::system, "macOS", 0x9AA0AA, 0x5E6470, "", "gearshape.fill", ""},
        {Tool::generic, "Developer data", 0x9AA0AA, 0x5E6470, "", "folder.fill", ""},
    };
    // Has to be fatal: the loop indexes allDeveloperTools() by row number, so with fewer tools
    // than rows it would read past the end. It also makes a newly added tool fail until it gets a
    // row.
    ASSERT_EQ(std::size(rows), allDeveloperTools().size());
    for (std::size_t index = 0; index < std::size(rows); ++index) {
        const Row& row = rows[index];
        SCOPED_TRACE(row.title);
        EXPECT_EQ(allDeveloperTools()[index], row.tool);
        const DeveloperToolLook shown = look(row.tool);
        EXPECT_EQ(shown.title, QString::fromUtf8(row.title));
        // The free function title() has to agree with the title inside the look, so both are held
        // to the same row.
        EXPECT_EQ(title(row.tool), QString::fromUtf8(row.title));
        // Colours are compared as whole 32-bit numbers. A look that carried an alpha byte,
        // 0xFF5AAEFF instead of 0x5AAEFF, would fail here.
        EXPECT_EQ(shown.topColour, row.top);
        EXPECT_EQ(shown.bottomColour, row.bottom);
        // A tool without a logo holds nullopt, which value_or turns into an empty QString that can
        // be compared with the row directly, without a separate branch.
        EXPECT_EQ(shown.logoName.value_or(QString()), QLatin1String(row.logo));
        EXPECT_EQ(shown.symbolName, QLatin1String(row.symbol));
        EXPECT_EQ(shown.installedBundleIdentifier.value_or(QString()), QLatin1String(row.app));
    }
}

TEST(DeveloperToolTest, RecognisesTheToolOfABreakdownName)
{
    // Besides the plain names, the rows pin the finer rules. Case does not matter (HOMEBREW Cache,
    // flutter tool cache), pnpm Store must not be taken for npm, and Flutter shares the Dart tool.
    // Names of tools without an entry of their own, such as npx, Deno or Go, fall back to generic.
    const std::pair<const char*, Tool> rows[] = {
        {"npm Download Cache", Tool::npm},
        {"npx Cache", Tool::generic},
        {"node-gyp Headers", Tool::generic},
        {"Deno Cache", Tool::generic},
        {"Go Build Cache", Tool::generic},
        {"HOMEBREW Cache", Tool::homebrew},
        {"Swift Package Manager Cache", Tool::swiftPackages},
        {"Yarn Cache", Tool::yarn},
        {"pnpm Store", Tool::pnpm},
        {"CocoaPods Cache", Tool::cocoaPods},
        {"Gradle Cache", Tool::gradle},
        {"Maven Repository", Tool::maven},
        {"pip Cache", Tool::pip},
        {"Dart & Flutter Git Packages", Tool::dart},
        {"flutter tool cache", Tool::dart},
        {"Cargo Sources", Tool::cargo},
        {"Bun Cache", Tool::bun},
        {"Docker Desktop Cache", Tool::docker},
        {"Simulator Cache", Tool::simulator},
        {"Xcode Derived Data", Tool::xcode},
        {"Playwright Browsers", Tool::generic},
        // Only a few names are searched past their start.
        {"Global npm", Tool::generic},
        {"My Swift things", Tool::generic},
        {"", Tool::generic},
    };
    for (const auto& [name, tool] : rows) {
        SCOPED_TRACE(name);
        EXPECT_EQ(developerToolForBreakdownName(QString::fromUtf8(name)), tool);
    }
}

// The default name and explanation act as markers. Where a case expects "Own name" or "Own
// explanation.", the presentation must have passed the finding's text through; any other text was
// chosen by the rule.
ScanFinding toolFinding(const char* rule, QStringList breakdownNames, QString name = QStringLiteral("Own name"),
                        QString explanation = QStringLiteral("Own explanation."))
{
    ScanFinding made;
    made.ruleIdentifier = QString::fromLatin1(rule);
    made.name = std::move(name);
    made.explanation = std::move(explanation);
    // One name fills the three leading strings of the breakdown, so a case does not depend on
    // which of them the presentation reads.
    for (const QString& breakdownName : breakdownNames)
        made.breakdowns.append({breakdownName, breakdownName, breakdownName, 1, 1, std::nullopt, {}});
    return made;
}

TEST(DeveloperToolTest, PresentsAFindingByItsRule)
{
    // The first four cases share this rule and differ only in their breakdown names, which shows
    // how those names alone change the title, the summary and the tools.
    const char* packages = "developer.package.download-cache.v1";
    struct Row {
        const char* label;
        ScanFinding finding;
        DeveloperToolPresentation expected;
    };
    // For package downloads the summary names at most three tools while the tool list keeps them
    // all: five breakdowns give "Swift Packages, Gradle, Cargo" but five tools. Two breakdowns of
    // one tool collapse into one entry, and a single tool lends its own title, so "pnpm Store" and
    // "pnpm Cache" become "pnpm". Without breakdowns a general sentence is used and npm supplies
    // the icon. Derived data counts each breakdown as one project, so A, B and C read "3
    // projects".
    const Row rows[] = {
        {"five package tools",
         toolFinding(packages,
                     {"Swift Package Manager Cache", "Gradle Cache", "Cargo Sources", "Bun Cache", "Homebrew Cache"}),
         {"Package downloads",
          "Swift Packages, Gradle, Cargo: downloaded packages fetched again on the next install.",
          {Tool::swiftPackages, Tool::gradle, Tool::cargo, Tool::bun, Tool::homebrew}}},
        {"three with a generic one",
         toolFinding(packages, {"npm Download Cache", "npx Cache", "Yarn Cache"}),
         {"Package downloads",
          "npm, Developer data, Yarn: downloaded packages fetched again on the next install.",
          {Tool::npm, Tool::generic, Tool::yarn}}},
        {"one tool twice",
         toolFinding(packages, {"pnpm Store", "pnpm Cache"}),
         {"pnpm", "pnpm: downloaded packages fetched again on the next install.", {Tool::pnpm}}},
        {"no package tool",
         toolFinding(packages, {}),
         {"Package downloads", "Downloaded packages your tools fetch again when needed.", {Tool::npm}}},
        {"derived data of three projects",
         toolFinding("developer.xcode.derived-data.v1", {"A", "B", "C"}),
         {"Xcode build data",
          "Build leftovers for 3 projects. Xcode makes them again on the next build.",
          {Tool::xcode}}},
        {"derived data of one project",
         toolFinding("developer.xcode.derived-data.v1", {"A"}),
         {"Xcode build data",
          "Build leftovers for 1 project. Xcode makes them again on the next build.",
          {Tool::xcode}}},
        {"Xcode caches",
         toolFinding("developer.xcode.cache.v1", {"Simulator Cache"}),
         {"Xcode caches", "Module, index and simulator caches Xcode regenerates as needed.", {Tool::xcode}}},
        {"archives",
         toolFinding("review.xcode-archives.v1", {}),
         {"Xcode Archives", "Builds you archived. Keep any you might need to debug or ship.", {Tool::archives}}},
        {"simulator data",
         toolFinding("review.simulator-data.v1", {"Devices"}),
         {"Simulator data", "Old simulator devices, including any test data inside them.", {Tool::simulator}}},
        {"backups",
         toolFinding("review.device-backups.v1", {}),
         {"iPhone & iPad backups", "Local device backups older than 30 days.", {Tool::backups}}},
        {"old logs", toolFinding("general.old-logs.v1", {}), {"Own name", "Own explanation.", {Tool::logs}}},
        {"diagnostics", toolFinding("general.diagnostics.v1", {}), {"Own name", "Own explanation.", {Tool::logs}}},
        {"browser caches",
         toolFinding("general.browser-cache.v1", {}),
         {"Own name", "Temporary website files. Passwords, cookies and history stay.", {Tool::browser}}},
        {"app caches with Docker",
         toolFinding("general.application-cache.v1", {"Slack Cache", "Docker Desktop Cache"}),
         {"Own name", "Own explanation.", {Tool::docker}}},
        {"app caches without Docker",
         toolFinding("general.application-cache.v1", {"Slack Cache"}),
         {"Own name", "Own explanation.", {Tool::appCache}}},
        {"trash", toolFinding("general.trash.v1", {}), {"Trash", "Own explanation.", {Tool::trash}}},
        {"known temporary",
         toolFinding("general.known-temporary-resources.v1", {}),
         {"Own name", "Own explanation.", {Tool::system}}},
        {"a junk rule",
         toolFinding("junk.user-caches.v1", {"npm Cache"}),
         {"Own name", "Own explanation.", {Tool::generic}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const DeveloperToolPresentation shown = DeveloperToolPresentation::make(row.finding);
        EXPECT_EQ(shown.title, row.expected.title);
        EXPECT_EQ(shown.summary, row.expected.summary);
        EXPECT_EQ(shown.tools, row.expected.tools);
    }
    // Zero takes the plural. The derived data cases above only reach the phrase with one and three
    // projects.
    EXPECT_EQ(projectCountPhrase(0), "0 projects");
}

TEST(DeveloperToolTest, KeepsLoadedLogosAndLooksForMissingOnesAgain)
{
    // The loader notes each name it is asked for, and the flag decides whether it finds a logo.
    // Together they tell an answer kept by the cache from a fresh lookup.
    QStringList asked;
    bool present = false;
    DeveloperToolLogoCache cache([&](const QString& name) -> std::optional<DeveloperToolLogo> {
        asked << name;
        if (!present)
            return std::nullopt;
        return DeveloperToolLogo{QStringLiteral("M0 0 H24 V24 Z")};
    });
    // A miss is not remembered: asking twice reaches the loader twice, so a logo that turns up
    // later can still be found.
    EXPECT_FALSE(cache.logo("npm"));
    EXPECT_FALSE(cache.logo("npm"));
    present = true;
    EXPECT_EQ(cache.logo("npm"), DeveloperToolLogo{QStringLiteral("M0 0 H24 V24 Z")});
    // From here the loader would find nothing, so the next hit can only come from the cache.
    present = false;
    EXPECT_TRUE(cache.logo("npm"));
    // Four lookups make three loader calls: two misses and the first success. The fourth lookup is
    // served without asking.
    EXPECT_EQ(asked, (QStringList{"npm", "npm", "npm"}));
}

TEST(DeveloperToolTest, ReadsALogoOnlyFromASquareGlyphGridWithPaths)
{
    // The first row shows what a good file becomes: paths are collected in document order, also
    // from inside a group, runs of spaces shrink to one, and the pieces are joined by a space. The
    // rest must give nothing: a 48 by 48 grid, a drawing without a path, an svg element left open,
    // another root element and bytes that are not XML.
    const std::pair<const char*, std::optional<QString>> rows[] = {
        {R"(<svg viewBox="0 0 24 24"><path d="M1 1 H5 Z"/><g><path d=" M2  2 V6 Z"/></g></svg>)",
         QStringLiteral("M1 1 H5 Z M2 2 V6 Z")},
        {R"(<svg viewBox="0 0 48 48"><path d="M1 1 H5 Z"/></svg>)", std::nullopt},
        {R"(<svg viewBox="0 0 24 24"><rect width="4" height="4"/></svg>)", std::nullopt},
        {R"(<svg viewBox="0 0 24 24"><path d="M1 1 H5 Z"/>)", std::nullopt},
        {R"(<html><path d="M1 1 H5 Z"/></html>)", std::nullopt},
        {"", std::nullopt},
        {"\x89PNG\r\n", std::nullopt},
    };
    for (const auto& [svg, expected] : rows) {
        SCOPED_TRACE(svg);
        const std::optional<DeveloperToolLogo> read = DeveloperToolLogoCache::read(QByteArray(svg));
        // Fatal, because the comparison below dereferences the expected value, which is only valid
        // when both sides agree that there is one.
        ASSERT_EQ(read.has_value(), expected.has_value());
        if (read) {
            EXPECT_EQ(read->fillPath, *expected);
        }
    }
}

TEST(DeveloperToolTest, EveryLogoOfTheToolsIsAResourceThatReads)
{
    // Ties the table of looks to the bundled resources: a logo name without a resource, or one
    // whose file cannot be read as a glyph, fails here instead of leaving an empty tile on screen.
    for (const Tool tool : allDeveloperTools()) {
        const std::optional<QString> name = look(tool).logoName;
        if (!name)
            continue;
        SCOPED_TRACE(name->toStdString());
        EXPECT_TRUE(DeveloperToolLogoCache::loadResource(*name));
    }
    // An unknown name yields an empty result, which callers can treat like any other missing logo.
    EXPECT_FALSE(DeveloperToolLogoCache::loadResource(QStringLiteral("no-such-logo")));
}

TEST(DeveloperToolTest, OnlyTheMavenRepositoryPlaceCarriesTheRepositoryNote)
{
    EXPECT_EQ(repositoryNote(QStringLiteral(".m2/repository")),
              "Only artifacts downloaded from a remote repository go. Artifacts installed on this Mac are kept.");
    // The path must match exactly. A trailing slash, other letter case, the parent folder and a
    // folder inside the repository each get no note.
    for (const char* other : {".m2/repository/", ".M2/Repository", ".m2", ".m2/repository/org", ""})
        EXPECT_FALSE(repositoryNote(QString::fromLatin1(other))) << other;
}

} // namespace
} // namespace corvane
