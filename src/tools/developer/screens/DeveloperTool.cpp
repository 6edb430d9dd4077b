/*
 * Keeps what is fixed about each developer tool in one constant table and answers from it by
 * direct indexing. The looks, titles, case names and the list of tools all come from the same
 * rows, so a tool is described in one place. Going the other way, a breakdown's display name is
 * matched against a second, ordered table of text fragments to find its tool. Both tables are
 * read-only, so calls depend on nothing but their argument.
 */
#include "tools/developer/screens/DeveloperTool.h"

#include "platform/foundation/EnumText.h"

#include <QStringList>

namespace corvane {

namespace {

struct ToolRow {
    DeveloperTool tool;
    // The case's own name, which toString() gives, while the title is the wording people read:
    // "swiftPackages" against "Swift Packages".
    const char16_t* name;
    const char16_t* title;
    std::uint32_t top;
    std::uint32_t bottom;
    const char16_t* logo; // empty: none
    const char16_t* symbol;
    const char16_t* installedApp; // empty: none
};

// One row per case, in declaration order.
constexpr std::array<ToolRow, developerToolCount> kTools{{
    {DeveloperTool::xcode, u"xcode", u"Xcode", 0x5AAEFF, 0x1463E6, u"", u"hammer.fill", u"com.apple.dt.Xcode"},
    {DeveloperTool::simulator, u"simulator", u"Simulator", 0x63636B, 0x26262B, u"", u"iphone",
     u"com.apple.iphonesimulator"},
    {DeveloperTool::archives, u"archives", u"Xcode Archives", 0xC4976A, 0x8A5A2E, u"", u"archivebox.fill", u""},
    {DeveloperTool::npm, u"npm", u"npm", 0xE8605A, 0xB3262A, u"npm", u"shippingbox.fill", u""},
    {DeveloperTool::homebrew, u"homebrew", u"Homebrew", 0xF8C866, 0xD98B1C, u"homebrew", u"mug.fill", u""},
    {DeveloperTool::swiftPackages, u"swiftPackages", u"Swift Packages", 0xFF9466, 0xE5482B, u"swift",
     u"shippingbox.fill", u""},
    {DeveloperTool::yarn, u"yarn", u"Yarn", 0x4FB3D9, 0x1E7FA8, u"yarn", u"shippingbox.fill", u""},
    {DeveloperTool::pnpm, u"pnpm", u"pnpm", 0xF5B84A, 0xC97D12, u"pnpm", u"shippingbox.fill", u""},
    {DeveloperTool::cocoaPods, u"cocoaPods", u"CocoaPods", 0xF16B5A, 0xC8352A, u"cocoapods", u"shippingbox.fill", u""},
    {DeveloperTool::gradle, u"gradle", u"Gradle", 0x4DC88A, 0x1C8A55, u"gradle", u"shippingbox.fill", u""},
    {DeveloperTool::maven, u"maven", u"Maven", 0xD5607C, 0x9C2F4B, u"apachemaven", u"shippingbox.fill", u""},
    {DeveloperTool::pip, u"pip", u"pip", 0x5A8FD6, 0x2F5FA8, u"pypi", u"shippingbox.fill", u""},
    {DeveloperTool::dart, u"dart", u"Dart & Flutter", 0x40C4FF, 0x0175C2, u"dart", u"shippingbox.fill", u""},
    {DeveloperTool::cargo, u"cargo", u"Cargo", 0xB7775A, 0x6B3A1E, u"rust", u"shippingbox.fill", u""},
    {DeveloperTool::bun, u"bun", u"Bun", 0x4A4A52, 0x17181D, u"bun", u"shippingbox.fill", u""},
    {DeveloperTool::docker, u"docker", u"Docker", 0x5A97F8, 0x1D5FD6, u"docker", u"cube.box.fill",
     u"com.docker.docker"},
    {DeveloperTool::backups, u"backups", u"iPhone backups", 0xA3ACB7, 0x5D6672, u"", u"iphone.gen3", u""},
    {DeveloperTool::logs, u"logs", u"Logs", 0x9AA0AA, 0x5E6470, u"", u"doc.text.fill", u""},
    {DeveloperTool::browser, u"browser", u"Browsers", 0x6FB8F0, 0x2F7FD0, u"", u"globe", u""},
    {DeveloperTool::appCache, u"appCache", u"App caches", 0xB48CFF, 0x6F3BC8, u"", u"app.badge.fill", u""},
    {DeveloperTool::trash, u"trash", u"Trash", 0x9AA0AA, 0x4E535C, u"", u"trash.fill", u""},
    {DeveloperTool::system, u"system", u"macOS", 0x9AA0AA, 0x5E6470, u"", u"gearshape.fill", u""},
    {DeveloperTool::generic, u"generic", u"Developer data", 0x9AA0AA, 0x5E6470, u"", u"folder.fill", u""},
}};

// The enum value is the row's index, with no search and no range check: docker is 15 and reads the
// sixteenth row. A new case therefore needs its row at the same position and developerToolCount
// raised with it, or the tools after it take a neighbour's look.
const ToolRow& rowOf(DeveloperTool tool)
{
    return kTools[static_cast<std::size_t>(tool)];
}

// Turns the table's empty text into no value, so a tool without a logo or an app is told apart by
// the optional and not by an empty string.
std::optional<QString> optionalText(const char16_t* text)
{
    if (QStringView(text).isEmpty())
        return std::nullopt;
    return QString::fromUtf16(text);
}

const auto& names()
{
    // Built on the first call and kept for the rest of the process, so the reference handed out
    // stays valid.
    static const auto table = enumTexts(kTools, &ToolRow::tool, &ToolRow::name);
    return table;
}

} // namespace

const std::array<DeveloperTool, developerToolCount>& allDeveloperTools()
{
    // Copied from the rows instead of listed again, so the order is that of the table.
    static const std::array<DeveloperTool, developerToolCount> all = [] {
        std::array<DeveloperTool, developerToolCount> tools{};
        for (std::size_t index = 0; index < developerToolCount; ++index)
            tools[index] = kTools[index].tool;
        return tools;
    }();
    return all;
}

DeveloperToolLook look(DeveloperTool tool)
{
    const ToolRow& row = rowOf(tool);
    // Filled by position: the order here must follow the members of DeveloperToolLook, where the
    // two colours could be swapped without a compile error.
    return {QString::fromUtf16(row.title), row.top, row.bottom, optionalText(row.logo), QString::fromUtf16(row.symbol),
            optionalText(row.installedApp)};
}

QString title(DeveloperTool tool)
{
    return QString::fromUtf16(rowOf(tool).title);
}

QString toString(DeveloperTool tool)
{
    return names().text(tool);
}

DeveloperTool developerToolForBreakdownName(const QString& displayName)
{
    // The texts below are compared as they stand, so each must be written in lower case.
    const QString name = displayName.toLower();
    struct Test {
        const char* text;
        // True finds the text at any position, false only at the start. "pnpm store" contains
        // "npm" but does not start with it, so it passes the first test and reaches pnpm.
        bool anywhere;
        DeveloperTool tool;
    };
    // First match wins; most look only at the start of the name.
    static constexpr std::array<Test, 16> kTests{{
        {"npm", false, DeveloperTool::npm},
        {"homebrew", false, DeveloperTool::homebrew},
        {"swift", false, DeveloperTool::swiftPackages},
        {"yarn", false, DeveloperTool::yarn},
        {"pnpm", false, DeveloperTool::pnpm},
        {"cocoapods", false, DeveloperTool::cocoaPods},
        {"gradle", false, DeveloperTool::gradle},
        {"maven", false, DeveloperTool::maven},
        {"pip", false, DeveloperTool::pip},
        {"dart", false, DeveloperTool::dart},
        {"flutter", true, DeveloperTool::dart},
        {"cargo", false, DeveloperTool::cargo},
        {"bun", false, DeveloperTool::bun},
        {"docker", true, DeveloperTool::docker},
        {"simulator", true, DeveloperTool::simulator},
        {"xcode", true, DeveloperTool::xcode},
    }};
    // The order decides when several texts fit: "Xcode Simulator caches" contains both "simulator"
    // and "xcode" and becomes simulator, because that test stands earlier.
    for (const Test& test : kTests) {
        const QLatin1String text(test.text);
        if (test.anywhere ? name.contains(text) : name.startsWith(text))
            return test.tool;
    }
    return DeveloperTool::generic;
}

} // namespace corvane
