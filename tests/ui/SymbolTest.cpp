/*
 * Checks that symbol names used in QML lead to glyphs that really draw. A small line scanner
 * collects the names written in QML text; it is tested on a sample first and then run over the QML
 * files of the source tree, looking each name up in the symbol table. Further tests cover the
 * answer for unknown names and its single log line. The last one renders the whole table as a grid
 * in a real window and counts dark pixels per cell, which catches a path that is present but
 * cannot be drawn.
 */
#include "platform/foundation/UserDefaults.h"
#include "support/TemporaryDirectory.h"
#include "ui/SymbolTable.h"
#include "ui/quick/LFIcons.h"
#include "ui/quick/LFTheme.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

#include "support/QmlWarningCapture.h"

#include <gtest/gtest.h>

#include <memory>

// The Corvane.UI plugin is imported once for this test program, by the gallery test.

using namespace corvane;

namespace {

// The symbol names a QML file writes: the literals given to a property or key that carries a
// symbol (systemImage, fallbackSystemImage, symbol, settingsSymbol, ...) and the name of an
// LFSymbol. A literal passed to a function is its argument, not a name.
QStringList symbolNamesIn(const QString& qml)
{
    // A key is a word directly followed by a colon. The colon of a ternary after a quoted string
    // does not match, because a quote stands before it.
    static const QRegularExpression key(QStringLiteral(R"(\b([A-Za-z_]\w*)\s*:\s*)"));
    // Matches a call whose argument list holds no further parentheses. A bare parenthesis, as in a
    // grouped ternary, has no name in front and is left alone.
    static const QRegularExpression call(QStringLiteral(R"([A-Za-z_][\w.]*\s*\([^()]*\))"));
    static const QRegularExpression literal(QStringLiteral(R"re("([^"]+)")re"));
    static const QRegularExpression typeBeforeBrace(QStringLiteral(R"(([A-Za-z_][\w.]*)\s*$)"));
    QStringList names;
    // Kept across lines, since an object usually opens on one line and writes its name on a later
    // one.
    QStringList enclosing; // the object type of each open brace; empty for a script block
    for (const QString& line : qml.split(QLatin1Char('\n'))) {
        // The enclosing type at each character of the line.
        QStringList typeAt;
        bool inString = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            // Recorded before the character is handled, so an opening brace still belongs to the
            // outer type and the text after it to the new one. In LFSymbol { name: ... } the key
            // name therefore sees LFSymbol.
            typeAt << (enclosing.isEmpty() ? QString() : enclosing.last());
            const QChar c = line.at(i);
            // Braces inside a string must not change the nesting. The flag starts afresh on each
            // line.
            if (c == QLatin1Char('"'))
                inString = !inString;
            else if (!inString && c == QLatin1Char('{')) {
                const auto before = typeBeforeBrace.match(line.left(i));
                const QString type = before.hasMatch() ? before.captured(1) : QString();
                // Only a capitalised word counts as an object type. Other braces push an empty
                // entry, which keeps the closing braces paired and stops a name key in a plain
                // object from being taken for a symbol.
                enclosing << (!type.isEmpty() && type.front().isUpper() ? type : QString());
            } else if (!inString && c == QLatin1Char('}') && !enclosing.isEmpty())
                enclosing.removeLast();
        }
        QList<QRegularExpressionMatch> keys;
        for (auto it = key.globalMatch(line); it.hasNext();)
            keys << it.next();
        for (qsizetype k = 0; k < keys.size(); ++k) {
            const QString name = keys[k].captured(1);
            // The first letter is left out of the endings so that one test covers both symbol and
            // settingsSymbol, and the other both systemImage and fallbackSystemImage. A plain name
            // counts only directly inside an LFSymbol.
            const bool carriesSymbol = name.endsWith(QLatin1String("ymbol"))
                || name.endsWith(QLatin1String("ystemImage"))
                || (name == QLatin1String("name")
                    && typeAt.value(keys[k].capturedStart()) == QLatin1String("LFSymbol"));
            if (!carriesSymbol)
                continue;
            // A value runs to the next key on the line, or to the line's end. In systemImage:
            // "arrow.right"; objectName: "go" this keeps "go" out of the symbol's value.
            const qsizetype end = k + 1 < keys.size() ? keys[k + 1].capturedStart() : line.size();
            QString value = line.mid(keys[k].capturedEnd(), end - keys[k].capturedEnd());
            // Calls go before literals are read, so routeSymbol("settings") yields nothing, while
            // both branches of a ternary remain and are collected.
            value.remove(call);
            for (auto it = literal.globalMatch(value); it.hasNext();)
                names << it.next().captured(1);
        }
    }
    return names;
}

} // namespace

TEST(SymbolTable, TheNamesFinderReadsEveryWayQmlWritesASymbol)
{
    // The sample holds the traps beside the real names: an Item's name, the name and label of a
    // plain object, an objectName and a function argument must all stay out of the result.
    const QString qml = QStringLiteral(R"(
        LFSymbol { name: root.on ? "bolt.fill" : (root.off ? "trash" : "checkmark.circle") }
        LFPrimaryButton { systemImage: "arrow.right"; objectName: "go" }
        Item { name: "not.a.symbol" }
        readonly property var rows: [{ name: "close", symbol: "xmark", label: "Close" }]
        readonly property string symbol: ticked ? "checkmark.square.fill" : "square"
        RailButton { settingsSymbol: context.routeSymbol("settings") }
    )");
    EXPECT_EQ(symbolNamesIn(qml),
              (QStringList{"bolt.fill", "trash", "checkmark.circle", "arrow.right", "xmark", "checkmark.square.fill",
                           "square"}));
}

TEST(SymbolTable, EverySymbolNameOurScreensWriteIsInTheTable)
{
    // Misses are gathered with their file names and reported together, so one run shows the full
    // list.
    QStringList unresolved;
    int files = 0;
    int names = 0;
    QDirIterator it(QStringLiteral(CORVANE_SOURCE_DIR), {QStringLiteral("*.qml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        ++files;
        for (const QString& name : symbolNamesIn(QString::fromUtf8(file.readAll()))) {
            ++names;
            if (!symbolGlyph(name).known)
                unresolved << name + QStringLiteral(" (") + it.fileName() + QLatin1Char(')');
        }
    }
    // These floors keep the test from passing on nothing, as it would with a wrong source folder
    // or a scanner that stopped finding names.
    EXPECT_GT(files, 50);
    EXPECT_GT(names, 40);
    EXPECT_TRUE(unresolved.isEmpty()) << unresolved.join(QStringLiteral(", ")).toStdString();
}

TEST(SymbolTable, AnUnknownNameDrawsNothingAndIsLoggedOnce)
{
    const SymbolGlyph unknown = symbolGlyph(QStringLiteral("no.such.symbol"));
    EXPECT_FALSE(unknown.known);
    EXPECT_TRUE(unknown.strokePath.isEmpty());
    EXPECT_TRUE(unknown.fillPath.isEmpty());

    test::QmlWarningCapture log;
    LFIcons icons;
    // Asking three times stands for a symbol that is drawn again on later frames; only the first
    // request may log.
    for (int frame = 0; frame < 3; ++frame) {
        const QVariantMap glyph = icons.symbol(QStringLiteral("never.drawn.symbol"));
        EXPECT_FALSE(glyph.value(QStringLiteral("known")).toBool());
        EXPECT_TRUE(glyph.value(QStringLiteral("strokePath")).toString().isEmpty());
        EXPECT_TRUE(glyph.value(QStringLiteral("fillPath")).toString().isEmpty());
    }
    // No name at all is a view without a symbol, not a missing one.
    icons.symbol(QString());
    // Must stop the test on failure, since the next line reads the first warning. The count also
    // covers the empty name asked for just above.
    ASSERT_EQ(log.warnings().size(), 1) << log.text();
    EXPECT_TRUE(log.warnings().first().contains(QLatin1String("never.drawn.symbol"))) << log.text();
}

// A path the drawing cannot read draws nothing, silently; every glyph of the table must leave ink.
TEST(SymbolTable, EveryGlyphOfTheTableDraws)
{
    test::TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath("defaults.plist")};
    LFTheme theme{defaults, nullptr};
    // LFSymbol in the sheet needs a theme to work with. This one lives on the stack, so the shared
    // pointer is cleared again before the test returns normally.
    LFTheme::setSharedInstance(&theme);
    test::QmlWarningCapture warnings;
    const QStringList names = knownSymbolNames();
    // The cell size and column count are written again as 40 and 16 in the QML below; both places
    // have to change together, or the pixel count looks in the wrong cells.
    constexpr int kCell = 40;
    constexpr int kColumns = 16;
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        warnings.watch(engine);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Corvane.UI
            Window {
                property var names: []
                width: 40 * 16
                height: 40 * Math.ceil(names.length / 16)
                visible: true
                color: "white"
                Grid {
                    columns: 16
                    Repeater {
                        model: names
                        delegate: Item {
                            required property string modelData
                            width: 40
                            height: 40
                            LFSymbol {
                                anchors.centerIn: parent
                                width: 32
                                height: 32
                                name: parent.modelData
                                color: "black"
                            }
                        }
                    }
                }
            })",
                          QUrl(QStringLiteral("qrc:/symbol-sheet.qml")));
        std::unique_ptr<QObject> root(component.createWithInitialProperties({{"names", names}}));
        ASSERT_NE(root, nullptr) << component.errorString().toStdString();
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        ASSERT_NE(window, nullptr);
        // The window has to be on screen before it is grabbed, otherwise there may be no rendered
        // frame to read.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        const QImage sheet = window->grabWindow();
        ASSERT_FALSE(sheet.isNull());
        // Kept for a person to look at; the test never depends on it being written.
        sheet.save(QDir::temp().filePath(QStringLiteral("corvane-symbols.png")));
        for (qsizetype i = 0; i < names.size(); ++i) {
            // Cells fill row by row: index 17 is column 1 of row 1, so its corner is at 40, 40.
            // The 32 pixel symbol is centred, which leaves 4 pixels free on each side.
            const int left = int(i % kColumns) * kCell;
            const int top = int(i / kColumns) * kCell;
            int inked = 0;
            for (int y = top; y < top + kCell; ++y) {
                for (int x = left; x < left + kCell; ++x)
                    inked += qGray(sheet.pixel(x, y)) < 128 ? 1 : 0;
            }
            // Twelve dark pixels out of 1600 is a low bar that thin glyphs can meet and an empty
            // cell cannot. Faint edge pixels with a grey of 128 or more are not counted.
            EXPECT_GE(inked, 12) << names[i].toStdString();
        }
    }
    // Comes after the inner block, so the window and engine are gone before the theme is
    // withdrawn, and warnings from their destruction are still captured.
    LFTheme::setSharedInstance(nullptr);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.text();
}
