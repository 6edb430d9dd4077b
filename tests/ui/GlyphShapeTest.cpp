/*
 * Checks how vector outlines are read and drawn, from the parser up to whole windows. Path data is
 * first parsed on its own and compared with hand-built painter paths or with the geometry of a
 * circle; then the cached glyph pictures are compared by identity and size. The last two tests
 * build QML windows from inline source and judge grabbed frames, against Qt Quick shapes of the
 * same paths or against earlier frames of the same sheet. Each of those installs a local theme as
 * the shared one before creating the window and clears it at the end.
 */
#include "platform/foundation/UserDefaults.h"
#include "support/QmlWarningCapture.h"
#include "support/TemporaryDirectory.h"
#include "ui/SvgPathData.h"
#include "ui/quick/LFFilePageShape.h"
#include "ui/quick/LFGlyphShape.h"
#include "ui/quick/LFTheme.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPainterPath>
#include <QPointF>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

// The Corvane.UI plugin is imported once for this test program, by the gallery test.

namespace corvane {
namespace {

// One entry of a painter path, copied out so that two paths can be compared entry by entry with a
// tolerance on the coordinates.
struct Element {
    QPainterPath::ElementType type;
    QPointF at;
};

// Control points are entries of their own: a cubic curve takes three, so a move followed by one
// curve gives four. Comparing these lists therefore compares the shape of curves and not just
// their ends.
std::vector<Element> elementsOf(const QPainterPath& path)
{
    std::vector<Element> elements;
    for (int i = 0; i < path.elementCount(); ++i)
        elements.push_back({path.elementAt(i).type, QPointF(path.elementAt(i))});
    return elements;
}

// Lets an expected outline be written as drawing calls on an empty path, so it passes through the
// same QPainterPath conversions as the parsed one; a quadratic curve, for example, is stored as a
// cubic on both sides.
std::vector<Element> elementsOf(const std::function<void(QPainterPath&)>& build)
{
    QPainterPath path;
    build(path);
    return elementsOf(path);
}

TEST(SvgPathDataTest, ReadsEachCommandAbsoluteOrRelativeAndStopsWhereItCannotRead)
{
    struct Case {
        const char* name;
        const char* data;
        std::function<void(QPainterPath&)> expected;
    };
    // The one outline that the first three cases spell in different ways.
    const auto lines = [](QPainterPath& p) {
        p.moveTo(1, 2);
        p.lineTo(3, 4);
        p.lineTo(5, 4);
        p.lineTo(5, 6);
        p.closeSubpath();
        p.moveTo(1, 2);
        p.lineTo(2, 2);
    };
    // Relative commands count from the point reached. In the second case z returns to (1, 2), so
    // "m0 0" starts there and "l1 0" ends at (2, 2). In the curve case the cubic starts at (2, 0),
    // so its offsets become (3, 1), (4, 1) and (5, 0). In the two broken outlines, what was read
    // before the fault stays and nothing after it is added: "L9 9" is dropped along with the
    // unknown X.
    const Case cases[] = {
        {"absolute lines and a close", "M1 2 L3 4 H5 V6 Z M1 2 L2 2", lines},
        {"relative lines from the point reached, a close going back", "m1 2 l2 2 h2 v2 z m0 0 l1 0", lines},
        {"commas and no spaces", "M1,2L3,4H5V6Z M1,2 L2,2", lines},
        {"a move's further pairs are lines", "M1 2 3 4 5 6",
         [](QPainterPath& p) {
             p.moveTo(1, 2);
             p.lineTo(3, 4);
             p.lineTo(5, 6);
         }},
        {"repeated lines and negative numbers", "M0 0 L1 -1 2.5 -2e1",
         [](QPainterPath& p) {
             p.moveTo(0, 0);
             p.lineTo(1, -1);
             p.lineTo(2.5, -20);
         }},
        {"a quadratic and a cubic curve", "M0 0 Q1 1 2 0 c1 1 2 1 3 0",
         [](QPainterPath& p) {
             p.moveTo(0, 0);
             p.quadTo(1, 1, 2, 0);
             p.cubicTo(3, 1, 4, 1, 5, 0);
         }},
        {"an unknown command ends the outline", "M1 1 L2 2 X5 5 L9 9",
         [](QPainterPath& p) {
             p.moveTo(1, 1);
             p.lineTo(2, 2);
         }},
        {"a number missing ends the outline", "M1 1 L2 2 L3",
         [](QPainterPath& p) {
             p.moveTo(1, 1);
             p.lineTo(2, 2);
         }},
        {"nothing", "", [](QPainterPath&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Element> read = elementsOf(svgPathData(QString::fromLatin1(c.data)));
        const std::vector<Element> expected = elementsOf(c.expected);
        // Must stop the test on a mismatch, because the loop indexes both lists with one counter.
        // For empty data both are empty and the loop does not run.
        ASSERT_EQ(read.size(), expected.size());
        for (size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].type, expected[i].type) << i;
            EXPECT_NEAR(read[i].at.x(), expected[i].at.x(), 1e-9) << i;
            EXPECT_NEAR(read[i].at.y(), expected[i].at.y(), 1e-9) << i;
        }
    }
}

TEST(SvgPathDataTest, AnArcKeepsToItsEllipseOnTheSideItsFlagsChoose)
{
    struct Case {
        const char* name;
        const char* data;
        QPointF centre;
        qreal radius;
        QPointF halfway; // the arc's point halfway along it
    };
    // All arcs lie on the circle of radius 9 around (12, 12), with y growing downwards. From (3,
    // 12) to (21, 12) is a full diameter, so the sweep flag alone decides between the lower point
    // (12, 21) and the upper (12, 3). The quarter turn passes 9 / √2, about 6.36, from the centre
    // on each axis, at (18.36, 5.64). A radius of 2 cannot span 18 and is scaled up to 9. In "1018
    // 0" the flags are single digits: 1, 0, then x 18 and y 0.
    const Case cases[] = {
        {"a large arc swept back, under", "M3 12 A9 9 0 1 0 21 12", {12, 12}, 9, {12, 21}},
        {"a large arc swept on, over", "M3 12 A9 9 0 1 1 21 12", {12, 12}, 9, {12, 3}},
        {"a quarter turn, the small arc",
         "M12 3 A9 9 0 0 1 21 12",
         {12, 12},
         9,
         {12 + 9 / std::sqrt(2.0), 12 - 9 / std::sqrt(2.0)}},
        {"three quarters, the large arc",
         "M12 3 A9 9 0 1 0 21 12",
         {12, 12},
         9,
         {12 - 9 / std::sqrt(2.0), 12 + 9 / std::sqrt(2.0)}},
        {"a radius too small grows to reach", "M3 12 A2 2 0 0 0 21 12", {12, 12}, 9, {12, 21}},
        {"relative, flags run together", "M3 12 a9 9 0 1018 0", {12, 12}, 9, {12, 21}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPainterPath arc = svgPathData(QString::fromLatin1(c.data));
        // More than the opening move must have been read, otherwise there is no arc to walk along.
        ASSERT_GT(arc.elementCount(), 1);
        // Takes 41 points, both ends included. The small tolerance is there because curve pieces
        // only approximate a circle.
        for (int step = 0; step <= 40; ++step) {
            const QPointF on = arc.pointAtPercent(step / 40.0);
            EXPECT_NEAR(QLineF(c.centre, on).length(), c.radius, 0.02) << step;
        }
        // The distance check cannot tell two arcs of one circle apart: the first two cases both
        // pass it. The halfway point shows which side was drawn.
        const QPointF halfway = arc.pointAtPercent(0.5);
        EXPECT_NEAR(halfway.x(), c.halfway.x(), 0.05);
        EXPECT_NEAR(halfway.y(), c.halfway.y(), 0.05);
    }
}

// Pictures are told apart by QImage's cacheKey(), which copies sharing the same data have in
// common. An equal picture drawn a second time would have another key, so equal keys prove that
// the first one was handed out again.
TEST(GlyphShapeTest, GlyphsAlikeShareOnePictureAndADifferenceDrawsAnother)
{
    LFGlyphShape::Look look;
    look.strokePath = QStringLiteral("M5 12 H19 M13 6 L19 12 L13 18");
    look.strokeColor = Qt::black;
    look.fillColor = Qt::black;
    look.lineWidth = 1.5;
    look.width = 20;
    look.height = 20;
    const QImage first = LFGlyphShape::picture(look, 1);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(LFGlyphShape::picture(look, 1).cacheKey(), first.cacheKey());
    LFGlyphShape::Look red = look;
    red.strokeColor = Qt::red;
    EXPECT_NE(LFGlyphShape::picture(red, 1).cacheKey(), first.cacheKey());
    // The second argument scales the pixels: the same look at 2 gives twice the width and height.
    EXPECT_EQ(LFGlyphShape::picture(look, 2).size(), first.size() * 2);
    LFGlyphShape::Look empty = look;
    // No fill path was ever set on this look, so without the stroke there is nothing to draw and
    // the picture is null. The zero width below leads to the same result.
    empty.strokePath.clear();
    EXPECT_TRUE(LFGlyphShape::picture(empty, 1).isNull());
    LFGlyphShape::Look none = look;
    none.width = 0;
    EXPECT_TRUE(LFGlyphShape::picture(none, 1).isNull());
}

// The glyphs and file pages as the shapes of Qt Quick draw the same paths, beside ours: the
// pictures must look the same, up to the arcs' curves being made of slightly different pieces.
TEST(GlyphShapeTest, GlyphsAndPagesDrawAsShapesOfTheSamePathsDo)
{
    test::TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath("defaults.plist")};
    LFTheme theme{defaults, nullptr};
    LFTheme::setSharedInstance(&theme);
    test::QmlWarningCapture warnings;
    // Declared after the theme and the capture, so it is destroyed before both of them.
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    warnings.watch(engine);
    QQmlComponent component(&engine);
    // Each row is 60 high and holds two cells of 120: ours on the left, the reference at the same
    // offset on the right. Six glyphs and three pages make a window of 240 by 540. The reference
    // is drawn on a 24-unit square and scaled, so its stroke is divided by that scale first: for
    // the 44 by 30 glyph the unit is 30 / 24 = 1.25, and a stroke of 2.5 is given as 2.
    component.setData(R"(
        import QtQuick
        import QtQuick.Shapes
        import Corvane.UI
        Window {
            id: window
            // [symbol name, size, weight, width, height]
            property var glyphs: [
                ["arrow.right", 24, Font.Normal, 24, 24],
                ["arrow.clockwise", 32, Font.Bold, 32, 32],
                ["checkmark.circle.fill", 40, Font.Normal, 40, 40],
                ["exclamationmark.triangle.fill", 18, Font.Medium, 18, 18],
                ["trash", 30, Font.Black, 44, 30],
                ["xmark.circle.fill", 13, Font.Normal, 13, 13]
            ]
            // [page width, page height]
            property var pages: [[32.4, 40], [81, 100], [20, 24.7]]
            width: 120 * 2
            height: 60 * (glyphs.length + pages.length)
            visible: true
            color: "#dfe4ea"
            Column {
                Repeater {
                    model: window.glyphs
                    delegate: Row {
                        required property var modelData
                        readonly property var glyph: LFIcons.symbol(modelData[0])
                        readonly property real lineWidth: ours.strokeFor(modelData[2]) * Math.min(modelData[3], modelData[4]) / 24
                        Item {
                            width: 120; height: 60
                            LFSymbol {
                                id: ours
                                x: 20; y: 10
                                width: modelData[3]; height: modelData[4]
                                name: modelData[0]
                                weight: modelData[2]
                                color: "#1b4f9c"
                            }
                        }
                        Item {
                            width: 120; height: 60
                            Item {
                                id: reference
                                x: 20; y: 10
                                width: modelData[3]; height: modelData[4]
                                readonly property real unit: Math.min(width, height) / 24
                                Shape {
                                    width: 24; height: 24
                                    anchors.centerIn: parent
                                    scale: reference.unit
                                    antialiasing: true
                                    ShapePath {
                                        strokeColor: glyph.strokePath.length > 0 ? "#1b4f9c" : "transparent"
                                        strokeWidth: lineWidth / reference.unit
                                        fillColor: "transparent"
                                        capStyle: ShapePath.RoundCap
                                        joinStyle: ShapePath.RoundJoin
                                        PathSvg { path: glyph.strokePath }
                                    }
                                    ShapePath {
                                        strokeColor: "transparent"
                                        strokeWidth: 0
                                        fillColor: glyph.fillPath.length > 0 ? "#1b4f9c" : "transparent"
                                        fillRule: ShapePath.OddEvenFill
                                        PathSvg { path: glyph.fillPath }
                                    }
                                }
                            }
                        }
                    }
                }
                Repeater {
                    model: window.pages
                    delegate: Row {
                        required property var modelData
                        readonly property var layout: LFIcons.fileIconLayout("pdf", modelData[0], modelData[1])
                        Item {
                            width: 120; height: 60
                            LFFilePageShape {
                                x: 10; y: 5
                                width: modelData[0]; height: modelData[1]
                                pagePath: layout.pagePath
                                foldPath: layout.foldPath
                            }
                        }
                        Item {
                            width: 120; height: 60
                            Shape {
                                x: 10; y: 5
                                width: modelData[0]; height: modelData[1]
                                antialiasing: true
                                ShapePath {
                                    fillColor: "white"
                                    strokeColor: Qt.rgba(0, 0, 0, 0.09)
                                    strokeWidth: 1
                                    PathSvg { path: layout.pagePath }
                                }
                                ShapePath {
                                    fillColor: "#ECECE8"
                                    strokeColor: "transparent"
                                    strokeWidth: 0
                                    PathSvg { path: layout.foldPath }
                                }
                            }
                        }
                    }
                }
            }
        })",
                      QUrl(QStringLiteral("qrc:/glyph-shapes.qml")));
    // create() returns null if the source does not compile or a type is missing, and the component
    // then holds the reason. The pointer owns the window.
    std::unique_ptr<QObject> root(component.create());
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QImage sheet = window->grabWindow().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(sheet.isNull());
    const int rows = window->height() / 60;
    // The grab may have more pixels than the window has units: 480 pixels for a width of 240 give
    // a scale of 2 and cells of 240 by 120.
    const qreal scale = sheet.width() / qreal(window->width());
    const int cellWidth = int(120 * scale);
    const int cellHeight = int(60 * scale);
    for (int row = 0; row < rows; ++row) {
        SCOPED_TRACE(row);
        // Three figures per row: how many reference pixels differ from the background, how many
        // pixels differ noticeably between the cells, and the largest difference seen.
        int inked = 0;
        int differing = 0;
        int worst = 0;
        for (int y = row * cellHeight; y < (row + 1) * cellHeight; ++y) {
            for (int x = 0; x < cellWidth; ++x) {
                const QRgb ours = sheet.pixel(x, y);
                const QRgb drawn = sheet.pixel(x + cellWidth, y);
                // The largest gap in any one channel, so a shift of hue counts even where
                // brightness stays equal.
                const int difference =
                    std::max({std::abs(qRed(ours) - qRed(drawn)), std::abs(qGreen(ours) - qGreen(drawn)),
                              std::abs(qBlue(ours) - qBlue(drawn))});
                // The background is read at the row's left edge, which no shape touches, as they
                // start at least 10 units in. That holds even where the page 100 high runs over
                // into the next row, and it does so alike in both cells.
                inked += drawn != sheet.pixel(0, row * cellHeight) ? 1 : 0;
                differing += difference > 8 ? 1 : 0;
                worst = std::max(worst, difference);
            }
        }
        // Guards against two blank cells, which would agree perfectly.
        EXPECT_GT(inked, 20);
        // Differences up to 8 are ignored, at most two pixels may go beyond that, and none beyond
        // 16.
        EXPECT_LE(differing, 2) << "worst " << worst;
        EXPECT_LE(worst, 16);
    }
    EXPECT_TRUE(warnings.isEmpty()) << warnings.text();
    // The theme is a local and ends with this function, so the shared pointer must let go of it
    // first.
    LFTheme::setSharedInstance(nullptr);
}

// A sheet's contents leave the window as it closes and come back as it opens again, their
// scene-graph nodes made anew each time: every symbol and file icon in it draws again, and a
// new node that happens to get the freed one's address must not be taken for the old one.
TEST(GlyphShapeTest, SymbolsAndFileIconsOfASheetOpenedAgainAndAgainDrawEachTime)
{
    test::TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath("defaults.plist")};
    LFTheme theme{defaults, nullptr};
    LFTheme::setSharedInstance(&theme);
    test::QmlWarningCapture warnings;
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    warnings.watch(engine);
    QQmlComponent component(&engine);
    // The popup has no background or padding and lies on a white window, so dark pixels inside its
    // area come from the icons alone. The six symbols and four file icons take 6 × 24 + 4 × 40 =
    // 304 of its 360 units, and so fit in one row.
    component.setData(R"(
        import QtQuick
        import QtQuick.Controls
        import Corvane.UI
        Window {
            property alias sheet: sheet
            width: 400
            height: 300
            visible: true
            color: "white"
            Popup {
                id: sheet
                x: 20; y: 20
                width: 360; height: 120
                padding: 0
                background: null
                Flow {
                    anchors.fill: parent
                    Repeater {
                        model: ["trash", "checkmark.circle.fill", "xmark", "arrow.clockwise", "folder", "magnifyingglass"]
                        delegate: LFSymbol { required property string modelData; width: 24; height: 24; name: modelData; color: "black" }
                    }
                    Repeater {
                        model: ["pdf", "zip", "png", "mp4"]
                        delegate: LFFileIcon { required property string modelData; width: 40; height: 48; fileExtension: modelData }
                    }
                }
            }
        })",
                      QUrl(QStringLiteral("qrc:/sheet-of-glyphs.qml")));
    std::unique_ptr<QObject> root(component.create());
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QObject* sheet = root->property("sheet").value<QObject*>();
    ASSERT_NE(sheet, nullptr);
    // Counts dark pixels in the popup's area, x from 20 to 380 and y from 20 to 140. These limits
    // repeat the popup's position and size in the QML above, so the two must change together.
    const auto inked = [](const QImage& frame) {
        int count = 0;
        for (int y = 20; y < 140; ++y) {
            for (int x = 20; x < 380; ++x)
                count += qGray(frame.pixel(x, y)) < 160 ? 1 : 0;
        }
        return count;
    };
    // Negative until the first round has set the amount that later rounds must match.
    int firstInk = -1;
    // Repeated many times because whether a freed address is used again is a matter of chance in
    // each round.
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        QMetaObject::invokeMethod(sheet, "open");
        // A popup reports opened once its enter transition has ended, so the grab does not catch
        // icons still fading in.
        ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->property("opened").toBool(); }, 2000));
        const int ink = inked(window->grabWindow());
        if (firstInk < 0)
            firstInk = ink;
        // Equality alone would also hold if each round drew nothing, so a minimum amount is
        // required too.
        EXPECT_GT(ink, 100);
        EXPECT_EQ(ink, firstInk);
        QMetaObject::invokeMethod(sheet, "close");
        // Waits for visible rather than opened, which already turns false when closing begins.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet->property("visible").toBool(); }, 2000));
        // Besides proving that the sheet is gone, this grab renders a frame without it, so the
        // scene graph gives up the old nodes before the next opening makes new ones.
        EXPECT_EQ(inked(window->grabWindow()), 0);
    }
    EXPECT_TRUE(warnings.isEmpty()) << warnings.text();
    LFTheme::setSharedInstance(nullptr);
}

} // namespace
} // namespace corvane
