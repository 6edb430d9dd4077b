/*
 * Checks how a tool gets its picture: its bundle identifiers are asked for in turn, the first one
 * installed gives a path, and the path gives an icon; failing that no icon comes back, which the
 * tests write as <tile>. FakeWorkspace answers both questions through callbacks and logs them, so
 * the tests can compare the lookups made as well as the answer. The first test takes a fresh
 * workspace for each case; the second keeps one AIToolIcons and changes the installs under it to
 * show that answers are remembered.
 */
#include "tools/aiclutter/view/AIToolIcons.h"

#include <QColor>
#include <QHash>
#include <QImage>

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Applications as the test installs them, and every identifier the icons asked for.
struct FakeWorkspace {
    QHash<QString, QString> installed; // bundle identifier → bundle path
    QStringList asked;
    QStringList iconsRead;

    // Both callbacks hold a pointer to this workspace, so it has to stay in place and outlive the
    // icons made here. The tests declare it first, so it is destroyed last.
    AIToolIcons makeIcons()
    {
        return AIToolIcons(
            [this](const QString& identifier) -> std::optional<QString> {
                // Logged before the search, so identifiers that are not installed are counted too;
                // the cases that end in a miss rely on it.
                asked << identifier;
                if (auto found = installed.constFind(identifier); found != installed.cend())
                    return *found;
                return std::nullopt;
            },
            [this](const QString& path) {
                iconsRead << path;
                // A bundle named "Broken" has an icon this host cannot draw.
                if (path.contains(QLatin1String("Broken")))
                    return QImage();
                QImage icon(8, 8, QImage::Format_ARGB32);
                // The path travels inside the image as text. The pixels are the same for every
                // bundle, so this text alone tells which one an icon came from.
                icon.setText(QStringLiteral("path"), path);
                icon.fill(QColor(0x336699));
                return icon;
            });
    }
};

// An optional holding a null image would give an empty string here, not <tile>, so the "Broken"
// case also checks that an undrawable icon comes back as no value.
QString iconPath(const std::optional<QImage>& icon)
{
    return icon ? icon->text(QStringLiteral("path")) : QStringLiteral("<tile>");
}

const QString claudeId = QStringLiteral("com.anthropic.claudefordesktop");
const QString ollamaElectronId = QStringLiteral("com.electron.ollama");
const QString ollamaId = QStringLiteral("com.ollama.ollama");

TEST(AIToolIconsTest, TheFirstInstalledApplicationLendsItsIcon)
{
    struct Row {
        const char* name;
        AITool tool;
        QHash<QString, QString> installed;
        QString expected; // the icon's bundle, or <tile>
        QStringList asked;
    };
    // With all of this installed, an empty log for Hugging Face shows that nothing was asked, and
    // a single entry for Ollama shows that the search stopped at its first hit.
    const QHash<QString, QString> everything{
        {claudeId, QStringLiteral("/Applications/Claude.app")},
        {ollamaElectronId, QStringLiteral("/Applications/Ollama.app")},
        {ollamaId, QStringLiteral("/Applications/Ollama Server.app")},
    };
    const Row rows[] = {
        {"Hugging Face has no application to ask", AITool::huggingFace, everything, QStringLiteral("<tile>"), {}},
        {"Claude Code wears Claude's icon",
         AITool::claudeCode,
         {{claudeId, QStringLiteral("/Applications/Claude.app")}},
         QStringLiteral("/Applications/Claude.app"),
         {claudeId}},
        {"Claude Code without Claude", AITool::claudeCode, {}, QStringLiteral("<tile>"), {claudeId}},
        {"Ollama's first identifier wins",
         AITool::ollama,
         everything,
         QStringLiteral("/Applications/Ollama.app"),
         {ollamaElectronId}},
        {"Ollama's second identifier when the first is missing",
         AITool::ollama,
         {{ollamaId, QStringLiteral("/Applications/Ollama Server.app")}},
         QStringLiteral("/Applications/Ollama Server.app"),
         {ollamaElectronId, ollamaId}},
        {"Ollama with neither", AITool::ollama, {}, QStringLiteral("<tile>"), {ollamaElectronId, ollamaId}},
        {"an installed application whose icon cannot be drawn",
         AITool::claude,
         {{claudeId, QStringLiteral("/Applications/Broken.app")}},
         QStringLiteral("<tile>"),
         {claudeId}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Answers are remembered, so a workspace or icons shared between rows would let one row's
        // lookups hide the next one's.
        FakeWorkspace workspace;
        workspace.installed = row.installed;
        AIToolIcons icons = workspace.makeIcons();
        EXPECT_EQ(iconPath(icons.applicationIcon(row.tool)), row.expected);
        EXPECT_EQ(workspace.asked, row.asked);
    }
}

TEST(AIToolIconsTest, EachToolIsLookedUpOnceAndAMissIsRemembered)
{
    FakeWorkspace workspace;
    workspace.installed.insert(claudeId, QStringLiteral("/Applications/Claude.app"));
    AIToolIcons icons = workspace.makeIcons();

    EXPECT_EQ(iconPath(icons.applicationIcon(AITool::claude)), QStringLiteral("/Applications/Claude.app"));
    EXPECT_EQ(iconPath(icons.applicationIcon(AITool::ollama)), QStringLiteral("<tile>"));
    const QStringList firstLookups = workspace.asked;
    // Two tools, three questions: Claude is found at once, while Ollama's miss is settled only
    // after both of its identifiers.
    ASSERT_EQ(firstLookups, (QStringList{claudeId, ollamaElectronId, ollamaId}));

    // Installed or removed later: nothing changes until the next launch.
    workspace.installed.insert(ollamaId, QStringLiteral("/Applications/Ollama.app"));
    workspace.installed.remove(claudeId);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(iconPath(icons.applicationIcon(AITool::claude)), QStringLiteral("/Applications/Claude.app"));
        EXPECT_EQ(iconPath(icons.applicationIcon(AITool::ollama)), QStringLiteral("<tile>"));
    }
    EXPECT_EQ(workspace.asked, firstLookups);
    EXPECT_EQ(workspace.iconsRead, QStringList{QStringLiteral("/Applications/Claude.app")});

    // Claude Code is a tool of its own: it is looked up once too, with Claude's identifier.
    EXPECT_EQ(iconPath(icons.applicationIcon(AITool::claudeCode)), QStringLiteral("<tile>"));
    // The identifier was removed above, so this new tool misses while AITool::claude still has its
    // icon: the memory goes by tool, not by identifier. The count goes from 3 to 4.
    EXPECT_EQ(workspace.asked.size(), firstLookups.size() + 1);
}

} // namespace
} // namespace corvane
