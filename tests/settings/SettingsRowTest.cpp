/*
 * Checks settings rows, clear buttons, switches and pills by loading small QML pages and
 * inspecting the items they produce. The first two tests build their own engine, since their pages
 * need no defaults; the later ones go through the page fixture, which adds a theme, accessibility
 * and warning capture. Expectations are mostly tables of cases run against one page, with the row
 * or control name printed on failure.
 */
#include <QCoreApplication>
#include <QFont>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtQml/qqmlextensionplugin.h>

#include "SettingsPageFixture.h"
#include "support/QuickItemSearch.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <memory>

// Statically linked QML plugins have to be named in the program, or the linker may drop them and
// the imports in the pages below would fail.
Q_IMPORT_QML_PLUGIN(Corvane_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_UIPlugin)

namespace {

// Covers a detail with a size, a size alone and a detail alone, plus an indented row. The object
// names are the keys of the case table.
const char* const rowsPage = R"(
import QtQuick
import Corvane.Settings
Window {
    width: 540; height: 600; visible: true
    Column {
        width: 540
        SettingsRow { objectName: "both"; title: "What Corvane remembers"; detail: "Speeds up Duplicates, Similar Photos and Space Map. Rebuilds itself."; size: "1.2 GB" }
        SettingsRow { objectName: "sizeOnly"; title: "Cache"; size: "1 GB"; SettingsClearButton { text: "Clear" } }
        SettingsRow { objectName: "detailOnly"; title: "Corvane 1.0"; detail: "Nothing leaves your Mac. No analytics, no account." }
        SettingsRow { objectName: "indented"; indented: true; title: "Already turned it on?"; detail: "macOS lets Corvane use it after a restart."; SettingsClearButton { text: "Quit & Reopen" } }
    }
}
)";

// Finds the detail by name and reaches the title through their common parent, so the title has to
// remain that parent's first child.
TEST(SettingsRow, ShowsTitleDetailAndSizeAsTheyAreGiven)
{
    // Declared before `root`, so the page is destroyed while its engine still exists.
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(rowsPage, QUrl(QStringLiteral("file:///rows.qml")));
    std::unique_ptr<QObject> root(component.create());
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    struct Case {
        const char* row;
        bool detailShown;
        // Written with ordinary spaces; the loop turns them into no-break spaces before comparing.
        const char* sizePart; // empty: none after the detail
        qreal textLeft;
    };
    const Case cases[] = {
        {"both", true, " \u00B7 1.2 GB", 0},
        {"sizeOnly", false, "", 0},
        {"detailOnly", true, "", 0},
        {"indented", true, "", 26},
    };
    for (const Case& c : cases) {
        QQuickItem* row = corvane::test::findVisualItem(window->contentItem(), QString::fromLatin1(c.row));
        ASSERT_NE(row, nullptr) << c.row;
        QQuickItem* detail = corvane::test::findVisualItem(row, QStringLiteral("settingsRowDetail"));
        ASSERT_NE(detail, nullptr) << c.row;
        QQuickItem* texts = detail->parentItem();
        QQuickItem* title = texts->childItems().first();

        EXPECT_EQ(detail->isVisible(), c.detailShown) << c.row;
        const QString shown = detail->property("text").toString();
        // The size part's spaces never break, so the size stays on its words' line.
        const QString sizePart = QString::fromUtf8(c.sizePart).replace(u' ', QChar(0x00A0));
        // Looks for the separator alone, so a row that should show no size is caught whatever size
        // text follows the dot. "sizeOnly" has a size but no detail to append it to, and expects
        // none.
        EXPECT_EQ(shown.contains(QString::fromUtf8("\u00A0\u00B7\u00A0")), qstrlen(c.sizePart) > 0) << c.row;
        if (qstrlen(c.sizePart) > 0) {
            EXPECT_TRUE(shown.contains(sizePart)) << c.row;
        }
        EXPECT_EQ(texts->x(), c.textLeft) << c.row;
        // The explanation sits under the title, and the row is tall enough for both and its padding.
        if (c.detailShown) {
            EXPECT_GE(detail->y(), title->y() + title->height()) << c.row;
            // The 24 is the vertical padding: a title of 17 and a detail of 30 would need a row of
            // at least 71.
            EXPECT_GE(row->height(), title->height() + detail->height() + 24) << c.row;
        }
        // Content taller than its row would give a negative y when centred, even if the heights
        // alone looked right.
        EXPECT_GE(texts->mapToItem(row, QPointF(0, 0)).y(), 0) << c.row;
    }
}

// The test drives `rowWidth` from outside. The window is wider than the largest width tried, so
// the row always fits in it.
const char* const sizedRowPage = R"(
import QtQuick
import Corvane.Settings
Window {
    property real rowWidth: 540
    width: 800; height: 300; visible: true
    SettingsRow { objectName: "withSize"; width: rowWidth; title: "What Corvane remembers"; detail: "Speeds up Duplicates, Similar Photos and Space Map. Rebuilds itself."; size: "29 KB" }
}
)";

// The explanation's last line, laid out as the row lays out its paragraph.
QString lastLine(const QQuickItem& paragraph)
{
    // Repeats the layout with the item's own font, text and width, because the item does not
    // expose its lines. A difference in any of the three could move the breaks.
    QTextDocument document;
    document.setDefaultFont(paragraph.property("font").value<QFont>());
    document.setHtml(paragraph.property("text").toString());
    document.setTextWidth(paragraph.width());
    // Asking for the size forces the layout; until then the block may have no lines to read.
    document.size();
    const QTextBlock block = document.lastBlock();
    const QTextLayout* layout = block.layout();
    if (!layout || layout->lineCount() == 0)
        return {};
    const QTextLine line = layout->lineAt(layout->lineCount() - 1);
    // The line's start and length count characters within its block, so they index straight into
    // the block's text.
    return block.text().mid(line.textStart(), line.textLength());
}

// However narrow the row, a size without room after the explanation goes down with the
// explanation's last word, never alone on a line of its own.
TEST(SettingsRow, ASizeWithoutRoomTakesTheLastWordAlongToTheNextLine)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(sizedRowPage, QUrl(QStringLiteral("file:///sized.qml")));
    std::unique_ptr<QObject> root(component.create());
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QQuickItem* row = corvane::test::findVisualItem(window->contentItem(), QStringLiteral("withSize"));
    QQuickItem* detail = row ? corvane::test::findVisualItem(row, QStringLiteral("settingsRowDetail")) : nullptr;
    // The laid-out paragraph is the first child of the detail item; its font, text and width are
    // what `lastLine` reads.
    ASSERT_TRUE(detail && !detail->childItems().isEmpty());
    const QQuickItem& paragraph = *detail->childItems().first();

    // Tries 251 widths, 200 to 700 in steps of 2, so that the line break falls at many different
    // places in the text.
    for (int width = 200; width <= 700; width += 2) {
        root->setProperty("rowWidth", width);
        // Lets work queued by the new width run before the paragraph is measured.
        QCoreApplication::processEvents();
        // Trimming also removes a no-break space ahead of the dot. A last line of "itself. · 29
        // KB" passes, while "· 29 KB" would start with the dot and fail.
        const QString last = lastLine(paragraph).trimmed();
        EXPECT_FALSE(last.startsWith(QChar(0x00B7))) << "at " << width << ": " << last.toStdString();
    }
}

} // namespace

namespace {

// `cleared` counts clicks from both buttons and `switchedOn` holds the switch's value, so tests
// read results from the root object. The switch is bound to `switchedOn` and writes back to it
// when toggled.
const char* const blocksPage = R"(
import QtQuick
import Corvane.Settings
Window {
    required property QtObject defaults
    property int cleared: 0
    property bool switchedOn: false
    width: 540; height: 400; visible: true
    Column {
        width: 540
        SettingsRow { objectName: "plain"; title: "Play sounds"; detail: "A soft note." }
        SettingsRow { objectName: "sizeOnly"; title: "Cache"; size: "1 GB" }
        SettingsRow {
            objectName: "indented"; indented: true; title: "Already turned it on?"; detail: "After a restart."
            SettingsClearButton { objectName: "disabledClear"; text: "Quit & Reopen"; enabled: false; onClicked: ++cleared }
            SettingsClearButton { objectName: "enabledClear"; text: "Clear"; onClicked: ++cleared }
        }
        SettingsRow {
            title: "Show the fuzzle"
            SettingsSwitch { objectName: "switch"; checked: switchedOn; onToggled: switchedOn = checked }
        }
        SettingsRow {
            title: "Full Disk Access"
            SettingsPill { objectName: "goodPill"; title: "On"; good: true }
            SettingsPill { objectName: "badPill"; title: "Off"; good: false }
        }
    }
}
)";

class SettingsBlocksTest : public corvane::test::SettingsPageTest {};

// Compares the visible texts as an ordered list, so an extra, missing or misplaced text fails.
// "sizeOnly" expects just "Cache": its "1 GB" must not appear anywhere in the row.
TEST_F(SettingsBlocksTest, TitlesWeighIndentationAndASizeAloneShowsNothingUnderTheTitle)
{
    load(blocksPage);
    // An assertion that fails inside `load` does not end the test by itself, and `window` could
    // still be null here.
    if (HasFatalFailure())
        return;
    struct Case {
        const char* row;
        int weight;
        qreal left;
        QStringList texts;
    };
    const Case cases[] = {
        {"plain", QFont::DemiBold, 0, {"Play sounds", "A soft note."}},
        {"sizeOnly", QFont::DemiBold, 0, {"Cache"}},
        {"indented", QFont::Medium, 26, {"Already turned it on?", "After a restart.", "Quit & Reopen", "Clear"}},
    };
    for (const Case& c : cases) {
        QQuickItem* row = item(QString::fromLatin1(c.row));
        ASSERT_NE(row, nullptr) << c.row;
        QQuickItem* title = corvane::test::findVisualItem(row, QStringLiteral("settingsRowTitle"));
        ASSERT_NE(title, nullptr) << c.row;
        EXPECT_EQ(title->property("weight").toInt(), c.weight) << c.row;
        EXPECT_EQ(title->property("size").toReal(), 13.5) << c.row;
        EXPECT_EQ(title->mapToItem(row, QPointF(0, 0)).x(), c.left) << c.row;
        // A text item and the one it wraps both report the same text.
        QStringList shown = corvane::test::visibleTexts(row);
        // Keeps the first of equal texts, so the order survives. A row must therefore not be
        // expected to show the same text twice.
        shown.removeDuplicates();
        EXPECT_EQ(shown, c.texts) << c.row;
    }
    EXPECT_TRUE(warnings.isEmpty()) << warnings.text();
}

// Both buttons add to the same counter and the page is loaded once, so the order of cases matters.
// The disabled button leaves it at 0, then the enabled one brings it to 1; swapped, the disabled
// case would read 1.
TEST_F(SettingsBlocksTest, ADisabledClearButtonIsFaintAndDeaf)
{
    load(blocksPage);
    if (HasFatalFailure())
        return;
    struct Case {
        const char* button;
        qreal opacity;
        int clearedAfterClick;
    };
    const Case cases[] = {
        {"disabledClear", 0.45, 0},
        {"enabledClear", 1, 1},
    };
    for (const Case& c : cases) {
        QQuickItem* button = item(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr) << c.button;
        EXPECT_EQ(button->opacity(), c.opacity) << c.button;
        click(QString::fromLatin1(c.button));
        EXPECT_EQ(root->property("cleared").toInt(), c.clearedAfterClick) << c.button;
    }
}

// Clicks twice, off to on and back. If one click toggled the value twice, it would end where it
// began and the first pass would fail.
TEST_F(SettingsBlocksTest, TheSwitchChangesItsValueOnceAndSaysOnOrOff)
{
    load(blocksPage);
    if (HasFatalFailure())
        return;
    QQuickItem* toggle = item(QStringLiteral("switch"));
    ASSERT_NE(toggle, nullptr);
    QQuickItem* knob = corvane::test::findVisualItem(toggle, QStringLiteral("settingsSwitchKnob"));
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(toggle->size(), QSizeF(36, 22));
    // The resting place when off, 2 from the leading edge; the knob travels 14 to reach 16 when
    // on.
    EXPECT_EQ(knob->x(), 2);

    for (const bool on : {true, false}) {
        click(QStringLiteral("switch"));
        EXPECT_EQ(root->property("switchedOn").toBool(), on);
        EXPECT_EQ(spoken(toggle, QAccessible::Description), on ? "On" : "Off");
        EXPECT_EQ(accessibleState(toggle).checked, on);
        // The knob springs to the trailing end when on.
        EXPECT_TRUE(corvane::test::waitUntil([&] { return qAbs(knob->x() - (on ? 16 : 2)) < 0.05; })) << knob->x();
    }
}

// Reloads the page for each case, so a pill is always built under the look being tested.
TEST_F(SettingsBlocksTest, PillsAreGreenWhenGoodAndOrangeWhenNotInBothLooks)
{
    struct Case {
        const char* look;
        const char* pill;
        // Plain red, green and blue with no alpha, which is why the comparisons mask the top byte.
        QRgb text;
        QRgb fill;
    };
    const Case cases[] = {
        {"light", "goodPill", 0x0F5A36, 0xDDF1E6},
        {"light", "badPill", 0x8E3A07, 0xFCE3D3},
        {"dark", "goodPill", 0x74BB97, 0x20372D},
        {"dark", "badPill", 0xE8A06F, 0x442E23},
    };
    for (const Case& c : cases) {
        // Written before the load so the page's first colours already follow it. The theme itself
        // is the fixture's and lives across all four cases.
        defaults.setValue(QStringLiteral("appearance"), QString::fromLatin1(c.look));
        load(blocksPage);
        if (HasFatalFailure())
            return;
        QQuickItem* pill = item(QString::fromLatin1(c.pill));
        ASSERT_NE(pill, nullptr) << c.pill;
        QQuickItem* title = corvane::test::findVisualItem(pill, QStringLiteral("settingsPillTitle"));
        ASSERT_NE(title, nullptr);
        // `rgb()` sets the alpha byte to 0xFF: 0xFFDDF1E6 masked with 0xFFFFFF leaves 0xDDF1E6,
        // the form used in the table.
        EXPECT_EQ(pill->property("color").value<QColor>().rgb() & 0xFFFFFF, c.fill) << c.look << " " << c.pill;
        EXPECT_EQ(title->property("color").value<QColor>().rgb() & 0xFFFFFF, c.text) << c.look << " " << c.pill;
        // `load` empties the list first, so a warning here belongs to this look and pill.
        EXPECT_TRUE(warnings.isEmpty()) << c.look << ": " << warnings.text();
    }
}

} // namespace
