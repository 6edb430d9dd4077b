/*
 * Draws each row of a table twice in one window, the drawn item in the left half and the shape of
 * paths in the right, grabs the window and compares the halves pixel by pixel. The fixture first
 * settles what the whole run shares: the software renderer, reduced motion, the import path and
 * the capture of QML warnings. One engine then loads the rows one after another, each as a page of
 * its own built from text. Limits on the differing pixels are checked for each row, the collected
 * warnings once after the last.
 */
#include "support/QmlWarningCapture.h"
#include "ui/quick/LFMotion.h"

#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace corvane;

namespace {

// One drawing as the pages draw it now (`drawn`) and as the shape of paths it replaced drew it
// (`shape`), both in a cell of the same size, over the same ground.
struct Case {
    // Goes into the trace of the loop's body, so a failed check there says which row it belongs
    // to.
    const char* name;
    // Logical width of one cell; the window is twice as wide. It should give a whole number when
    // multiplied by the screen's scale: 30 at a scale of 1.5 is 45 pixels, but at 1.25 it is 37.5,
    // cut to 37, and twice 37 no longer matches a frame 75 pixels wide.
    int width;
    // Height of both cells and of the window. The cells clip, so a row leaves room for strokes
    // that reach past the item. The closed eye's curve sinks to y 4, and its stroke of 4 adds 2 on
    // either side: with the item at y 4 it covers about 2 to 10 of the cell's 16.
    int height;
    // QML source of exactly one object, pasted into the left cell. It is read as Latin-1, so keep
    // it to plain ASCII.
    const char* drawn;
    // QML source of one object for the right cell. Both sources end up in the same page, so an id
    // used here must not appear in `drawn` of the same row; other rows may use it again, since
    // each row is a separate page.
    const char* shape;
};

// Where the drawings' inputs come from: colours fixed, sizes as the pages use them.
constexpr char imports[] = R"(
import QtQuick
import QtQuick.Shapes
import Corvane.UI
import Corvane.App
import Corvane.Tools.TuneUp
import Corvane.Tools.Performance
import Corvane.Tools.SmartScan
import Corvane.Tools.Status
import Corvane.Tools.VevirOduz
)";

// The numbers in the shapes are worked out by hand from the inputs of the drawn items, so change
// both together. The folder's front is 100 wide in an item of 90, so it runs from (90 - 100) / 2 =
// -5 to 95; it is 50 high in 60, so it starts at y 10, and its top corners of 7 put the first
// point at 2 and the next at 88. The pie's 40 percent is a sweep of 360 * 0.4 = 144.
const Case cases[] = {
    {"four-pointed star", 40, 40, R"(VivuvarShape { width: 40; height: 40; color: "#1b4f9c" })",
     R"(Shape { id: s; width: 40; height: 40; antialiasing: true
          ShapePath { fillColor: "#1b4f9c"; strokeColor: "transparent"; startX: 0.5 * s.width; startY: 0.05 * s.height
            PathCubic { x: 0.95 * s.width; y: 0.5 * s.height; control1X: 0.5375 * s.width; control1Y: 0.35 * s.height; control2X: 0.65 * s.width; control2Y: 0.4625 * s.height }
            PathCubic { x: 0.5 * s.width; y: 0.95 * s.height; control1X: 0.65 * s.width; control1Y: 0.5375 * s.height; control2X: 0.5375 * s.width; control2Y: 0.65 * s.height }
            PathCubic { x: 0.05 * s.width; y: 0.5 * s.height; control1X: 0.4625 * s.width; control1Y: 0.65 * s.height; control2X: 0.35 * s.width; control2Y: 0.5375 * s.height }
            PathCubic { x: 0.5 * s.width; y: 0.05 * s.height; control1X: 0.35 * s.width; control1Y: 0.4625 * s.height; control2X: 0.4625 * s.width; control2Y: 0.35 * s.height } } })"},
    {"a living folder's back panel with its tab", 120, 90,
     R"(FolderBackShape { width: 110; height: 80; panelHeight: 60; k: 0.5; color: "#2a6bb0" })",
     R"(Shape { width: 110; height: 80; antialiasing: true
          ShapePath { strokeWidth: -1; strokeColor: "transparent"; fillColor: "#2a6bb0"; fillRule: ShapePath.WindingFill
            PathSvg { path: "M 12 20 H 98 A 12 12 0 0 1 110 32 V 68 A 12 12 0 0 1 98 80 H 12 A 12 12 0 0 1 0 68 V 32 A 12 12 0 0 1 12 20 Z M 8.5 8 H 41.5 A 8.5 8.5 0 0 1 50 16.5 V 40 A 0 0 0 0 1 50 40 H 0 A 0 0 0 0 1 0 40 V 16.5 A 8.5 8.5 0 0 1 8.5 8 Z" } } })"},
    {"a folder's front with a gradient, wider than its item", 120, 70,
     R"(FolderFrontShape { x: 10; width: 90; height: 60; frontWidth: 100; frontHeight: 50; topRadius: 7; bottomRadius: 10
          fillGradient: LFPathGradient { x1: 0; y1: 10; x2: 0; y2: 60
            LFPathGradientStop { position: 0; color: "#f5b342" } LFPathGradientStop { position: 1; color: "#d9822b" } } })",
     R"(Shape { x: 10; width: 90; height: 60; antialiasing: true
          ShapePath { strokeWidth: -1; strokeColor: "transparent"
            fillGradient: LinearGradient { x1: 0; y1: 10; x2: 0; y2: 60
              GradientStop { position: 0; color: "#f5b342" } GradientStop { position: 1; color: "#d9822b" } }
            PathSvg { path: "M 2 10 H 88 A 7 7 0 0 1 95 17 V 50 A 10 10 0 0 1 85 60 H 5 A 10 10 0 0 1 -5 50 V 17 A 7 7 0 0 1 2 10 Z" } } })"},
    {"a place icon's folder back", 40, 34, R"(FolderBack { width: 30; height: 24; color: "#a65a2a" })",
     R"(Shape { width: 30; height: 24; antialiasing: true
          ShapePath { strokeWidth: -1; strokeColor: "transparent"; fillColor: "#a65a2a"; fillRule: ShapePath.WindingFill
            PathSvg { path: "M 3 0 H 10.8 A 3 3 0 0 1 13.8 3 V 6.6 A 3 3 0 0 1 10.8 9.6 H 3 A 3 3 0 0 1 0 6.6 V 3 A 3 3 0 0 1 3 0 Z M 3 3.84 H 27 A 3 3 0 0 1 30 6.84 V 21 A 3 3 0 0 1 27 24 H 3 A 3 3 0 0 1 0 21 V 6.84 A 3 3 0 0 1 3 3.84 Z" } } })"},
    {"a history's line over its area", 100, 40,
     R"(StatusSparkline { width: 90; height: 30; color: "#1b4f9c"; values: [1, 3, 2, 5, 4, 4, 1] })",
     R"(Item { id: spark; width: 90; height: 30
          readonly property var points: StatusChartGeometry.sparklinePoints([1, 3, 2, 5, 4, 4, 1], false, 0, width, height)
          readonly property var areaPoints: [Qt.point(points[0].x, height)].concat(points).concat([Qt.point(points[points.length - 1].x, height)])
          Shape { anchors.fill: parent
            ShapePath { strokeColor: "transparent"; fillColor: Qt.rgba(0x1b / 255, 0x4f / 255, 0x9c / 255, 0.14); PathPolyline { path: spark.areaPoints } }
            ShapePath { strokeColor: "#1b4f9c"; strokeWidth: 2; fillColor: "transparent"; capStyle: ShapePath.RoundCap; joinStyle: ShapePath.RoundJoin; PathPolyline { path: spark.points } } } })"},
    {"an indeterminate three-quarter ring at rest", 30, 30, R"(SmartScanSpinner { x: 5; y: 5; color: "#555555" })",
     R"(Shape { id: ring; x: 5; y: 5; width: 20; height: 20; antialiasing: true
          ShapePath { strokeColor: "#555555"; strokeWidth: 2; fillColor: "transparent"; capStyle: ShapePath.RoundCap
            PathAngleArc { centerX: 10; centerY: 10; radiusX: 8; radiusY: 8; startAngle: 0; sweepAngle: 270 } } })"},
    {"a fix's turning quarter over its track at rest", 30, 30, R"(TuneUpSpinner { x: 5; y: 5; reduceMotion: true })",
     R"(Item { x: 5; y: 5; width: 20; height: 20
          LFColor { id: track; light: "#E6E6E1"; dark: "#2C2C31" }
          LFColor { id: arc; builder: LFColor.DeskTinted; light: "#C9850F" }
          Rectangle { anchors.fill: parent; radius: width / 2; color: "transparent"; border.width: 2; border.color: track.value; antialiasing: true }
          Shape { anchors.fill: parent; antialiasing: true
            ShapePath { strokeColor: arc.value; strokeWidth: 2; fillColor: "transparent"; capStyle: ShapePath.RoundCap
              PathAngleArc { centerX: 10; centerY: 10; radiusX: 9; radiusY: 9; startAngle: 0; sweepAngle: 90 } } } })"},
    {"a waiting fix's dashed ring", 30, 30, R"(TuneUpStateIcon { x: 5; y: 5 })",
     R"(Item { x: 5; y: 5; width: 20; height: 20
          LFColor { id: waitingEdge; light: "#C4C4BE"; dark: "#45454B" }
          Shape { anchors.fill: parent; antialiasing: true
            ShapePath { strokeColor: waitingEdge.value; strokeWidth: 1.5; fillColor: "transparent"; strokeStyle: ShapePath.DashLine; dashPattern: [2, 2]
              PathAngleArc { centerX: 10; centerY: 10; radiusX: 9.25; radiusY: 9.25; startAngle: 0; sweepAngle: 360 } } } })"},
    {"the health ring most of the way round", 100, 100,
     R"(PerformanceHealthGauge { x: 4; y: 4; tint: "#2e9e5b"; endFraction: 0.7; symbol: "" })",
     R"(Item { x: 4; y: 4; width: 92; height: 92
          Rectangle { anchors.fill: parent; radius: width / 2; color: Qt.rgba(0x2e / 255, 0x9e / 255, 0x5b / 255, 0.13); antialiasing: true }
          Shape { anchors.fill: parent; anchors.margins: 9
            ShapePath { strokeColor: "#2e9e5b"; strokeWidth: 8; fillColor: "transparent"; capStyle: ShapePath.RoundCap; joinStyle: ShapePath.MiterJoin
              PathAngleArc { centerX: 37; centerY: 37; radiusX: 37; radiusY: 37; startAngle: -90 + 360 * 0.08; sweepAngle: 360 * (0.7 - 0.08) } } } })"},
    {"the bolt on its disc, with the ink's gradient", 76, 76, R"(BoltBadge { x: 4; y: 4; size: 30 })",
     R"(Item { id: badge; x: 4; y: 4; width: 68; height: 68
          readonly property var glyph: LFIcons.symbol("bolt.fill")
          Rectangle { anchors.fill: parent; radius: Math.min(width, height) / 2; color: Qt.rgba(LFTheme.lfInk.r, LFTheme.lfInk.g, LFTheme.lfInk.b, 0.13) }
          Shape { width: 24; height: 24; anchors.centerIn: parent; scale: 30 * 1.2 / 24; antialiasing: true
            ShapePath { strokeColor: "transparent"; strokeWidth: 0
              fillGradient: LinearGradient { x1: 0; y1: 0; x2: 24; y2: 24
                GradientStop { position: 0; color: LFTheme.lfInk } GradientStop { position: 1; color: LFTheme.lfInkGradientEnd } }
              PathSvg { path: badge.glyph.fillPath } } } })"},
    {"a slice of a ring with a gradient and an outline", 90, 90,
     R"(RingArc { x: 5; y: 5; width: 80; height: 80; start: -30; end: 120; fillTop: "#e0533d"; fillBottom: "#3d6be0"; strokeColor: "white"; strokeWidth: 2.5 })",
     R"(Shape { id: ring; x: 5; y: 5; width: 80; height: 80
          component Sector: ShapePath {
            startX: 40 + 40 * Math.cos(-30 * Math.PI / 180); startY: 40 + 40 * Math.sin(-30 * Math.PI / 180)
            PathAngleArc { centerX: 40; centerY: 40; radiusX: 40; radiusY: 40; startAngle: -30; sweepAngle: 150; moveToStart: false }
            PathAngleArc { centerX: 40; centerY: 40; radiusX: 20.8; radiusY: 20.8; startAngle: 120; sweepAngle: -150; moveToStart: false }
            PathLine { x: 40 + 40 * Math.cos(-30 * Math.PI / 180); y: 40 + 40 * Math.sin(-30 * Math.PI / 180) } }
          Sector { strokeColor: "transparent"; strokeWidth: 0
            fillGradient: LinearGradient { x1: 0; y1: 0; x2: 0; y2: 80
              GradientStop { position: 0; color: "#e0533d" } GradientStop { position: 1; color: "#3d6be0" } } }
          Sector { fillColor: "transparent"; strokeColor: "white"; strokeWidth: 2.5; joinStyle: ShapePath.MiterJoin; miterLimit: 10 } })"},
    {"a working tool's pie at 40 in a hundred", 20, 20,
     R"(SidebarBusyPie { x: 4; y: 4; percent: 40; surround: "#dfe4ea" })",
     R"(Item { x: 4; y: 4; width: 12; height: 12
          LFColor { id: track; light: "#C9C9C3"; dark: "#45454B" }
          Rectangle { anchors.fill: parent; radius: width / 2; color: "#dfe4ea" }
          Rectangle { anchors.fill: parent; anchors.margins: 1.5; radius: width / 2; color: track.value }
          Shape { id: wedge; anchors.fill: parent; anchors.margins: 1.5
            ShapePath { fillColor: LFTheme.lfInk; strokeColor: "transparent"; strokeWidth: 0; startX: 4.5; startY: 4.5
              PathAngleArc { centerX: 4.5; centerY: 4.5; radiusX: 4.5; radiusY: 4.5; startAngle: -90; sweepAngle: 144; moveToStart: false }
              PathLine { x: 4.5; y: 4.5 } } } })"},
    {"a closed eye, a curve", 30, 16,
     R"(LFPaintedPath { x: 5; y: 4; width: 18; height: 5; strokeColor: "#1b4f9c"; strokeWidth: 4; capStyle: Qt.RoundCap; joinStyle: Qt.MiterJoin; path: "M 0 0 Q 9 8 18 0" })",
     R"(Shape { x: 5; y: 4; width: 18; height: 5; antialiasing: true
          ShapePath { strokeColor: "#1b4f9c"; strokeWidth: 4; fillColor: "transparent"; capStyle: ShapePath.RoundCap; joinStyle: ShapePath.MiterJoin; startX: 0; startY: 0
            PathQuad { x: 18; y: 0; controlX: 9; controlY: 8 } } })"},
    {"an open eye, a whole ellipse", 24, 26,
     R"(LFPaintedPath { x: 5; y: 4; width: 14; height: 18; fillColor: "#1b4f9c"; path: LFPathData.angleArc(7, 9, 7, 9, 0, 360) })",
     R"(Shape { x: 5; y: 4; width: 14; height: 18; antialiasing: true
          ShapePath { strokeWidth: -1; strokeColor: "transparent"; fillColor: "#1b4f9c"
            PathAngleArc { centerX: 7; centerY: 9; radiusX: 7; radiusY: 9; startAngle: 0; sweepAngle: 360 } } })"},
    {"a paper clip's wire loop", 24, 40,
     R"(LFPaintedPath { x: 7; y: 5; width: 10; height: 30; strokeColor: "#8E8E94"; strokeWidth: 2; capStyle: Qt.RoundCap
          path: "M 0 8.4 L 0 22.5 A 5 5 0 0 0 10 22.5 L 10 4.8 A 3.2 3.2 0 0 0 3.6 4.8 L 3.6 20.4" })",
     R"(Shape { x: 7; y: 5; width: 10; height: 30; antialiasing: true
          ShapePath { strokeColor: "#8E8E94"; strokeWidth: 2; fillColor: "transparent"; capStyle: ShapePath.RoundCap; startX: 0; startY: 8.4
            PathLine { x: 0; y: 22.5 } PathArc { x: 10; y: 22.5; radiusX: 5; radiusY: 5; direction: PathArc.Counterclockwise }
            PathLine { x: 10; y: 4.8 } PathArc { x: 3.6; y: 4.8; radiusX: 3.2; radiusY: 3.2; direction: PathArc.Counterclockwise }
            PathLine { x: 3.6; y: 20.4 } } })"},
    {"a tile with a gradient and a faint inner border", 40, 40,
     R"(LFPaintedPath { x: 4; y: 4; width: 32; height: 32; strokeColor: Qt.rgba(1, 1, 1, 0.25); strokeWidth: 1
          fillGradient: LFPathGradient { x1: 0; y1: 0; x2: 32; y2: 32
            LFPathGradientStop { position: 0; color: "#5ab0f0" } LFPathGradientStop { position: 1; color: "#1b4f9c" } }
          path: "M 8.18 0.5 H 23.82 A 7.68 7.68 0 0 1 31.5 8.18 V 23.82 A 7.68 7.68 0 0 1 23.82 31.5 H 8.18 A 7.68 7.68 0 0 1 0.5 23.82 V 8.18 A 7.68 7.68 0 0 1 8.18 0.5 Z" })",
     R"(Shape { x: 4; y: 4; width: 32; height: 32; antialiasing: true
          ShapePath { strokeColor: Qt.rgba(1, 1, 1, 0.25); strokeWidth: 1
            fillGradient: LinearGradient { x1: 0; y1: 0; x2: 32; y2: 32
              GradientStop { position: 0; color: "#5ab0f0" } GradientStop { position: 1; color: "#1b4f9c" } }
            PathSvg { path: "M 8.18 0.5 H 23.82 A 7.68 7.68 0 0 1 31.5 8.18 V 23.82 A 7.68 7.68 0 0 1 23.82 31.5 H 8.18 A 7.68 7.68 0 0 1 0.5 23.82 V 8.18 A 7.68 7.68 0 0 1 8.18 0.5 Z" } } })"},
    {"a stage with a radial gradient and round corners", 160, 140,
     R"(LFPaintedPath { x: 5; y: 5; width: 150; height: 130
          fillGradient: LFPathGradient { kind: LFPathGradient.Radial; centerX: 75; centerY: 91; centerRadius: 110; focalX: 75; focalY: 91
            LFPathGradientStop { position: 0; color: "white" } LFPathGradientStop { position: 1; color: "#b9c4d0" } }
          path: "M 16 0 L 134 0 A 16 16 0 0 1 150 16 L 150 114 A 16 16 0 0 1 134 130 L 16 130 A 16 16 0 0 1 0 114 L 0 16 A 16 16 0 0 1 16 0" })",
     R"(Shape { x: 5; y: 5; width: 150; height: 130
          ShapePath { strokeWidth: -1
            fillGradient: RadialGradient { centerX: 75; centerY: 91; centerRadius: 110; focalX: 75; focalY: 91
              GradientStop { position: 0; color: "white" } GradientStop { position: 1; color: "#b9c4d0" } }
            startX: 16; startY: 0
            PathLine { x: 134; y: 0 } PathArc { x: 150; y: 16; radiusX: 16; radiusY: 16 }
            PathLine { x: 150; y: 114 } PathArc { x: 134; y: 130; radiusX: 16; radiusY: 16 }
            PathLine { x: 16; y: 130 } PathArc { x: 0; y: 114; radiusX: 16; radiusY: 16 }
            PathLine { x: 0; y: 16 } PathArc { x: 16; y: 0; radiusX: 16; radiusY: 16 } } })"},
    {"a dial's arc, thick with round ends", 130, 80,
     R"(LFPaintedPath { x: 5; y: 5; width: 120; height: 70; strokeColor: "#c9850f"; strokeWidth: 10; capStyle: Qt.RoundCap; joinStyle: Qt.MiterJoin; miterLimit: 10
          path: LFPathData.angleArc(60, 60, 48, 48, 180 + 180 * 0.1, 180 * 0.65) })",
     R"(Shape { x: 5; y: 5; width: 120; height: 70; antialiasing: true
          ShapePath { strokeColor: "#c9850f"; strokeWidth: 10; fillColor: "transparent"; capStyle: ShapePath.RoundCap; joinStyle: ShapePath.MiterJoin; miterLimit: 10
            PathAngleArc { centerX: 60; centerY: 60; radiusX: 48; radiusY: 48; startAngle: 180 + 180 * 0.1; sweepAngle: 180 * 0.65 } } })"},
    {"a crumpled ball: a gradient ellipse and three creases", 60, 50,
     R"(Item { x: 5; y: 5; width: 50; height: 40
          LFPaintedPath { anchors.fill: parent
            fillGradient: LFPathGradient { kind: LFPathGradient.Radial; centerX: 17.5; centerY: 12; centerRadius: 35; focalX: centerX; focalY: centerY
              LFPathGradientStop { position: 0; color: "white" } LFPathGradientStop { position: 1; color: "#a9a9a5" } }
            path: "M 0 20 A 25 20 0 0 1 50 20 A 25 20 0 0 1 0 20" }
          LFPaintedPath { anchors.fill: parent; strokeColor: Qt.rgba(0, 0, 0, 0.4); strokeWidth: 1.5; capStyle: Qt.FlatCap; joinStyle: Qt.MiterJoin
            path: "M 10 14 Q 20 7.2 30 8.8 M 12.5 16 Q 10 24 17.5 30 M 30 28 Q 39 26 41 19.2" } })",
     R"(Shape { x: 5; y: 5; width: 50; height: 40; antialiasing: true
          ShapePath { strokeColor: "transparent"
            fillGradient: RadialGradient { centerX: 17.5; centerY: 12; centerRadius: 35; focalX: centerX; focalY: centerY
              GradientStop { position: 0; color: "white" } GradientStop { position: 1; color: "#a9a9a5" } }
            startX: 0; startY: 20
            PathArc { x: 50; y: 20; radiusX: 25; radiusY: 20 } PathArc { x: 0; y: 20; radiusX: 25; radiusY: 20 } }
          ShapePath { strokeColor: Qt.rgba(0, 0, 0, 0.4); strokeWidth: 1.5; fillColor: "transparent"; capStyle: ShapePath.FlatCap; joinStyle: ShapePath.MiterJoin
            startX: 10; startY: 14
            PathQuad { x: 30; y: 8.8; controlX: 20; controlY: 7.2 } PathMove { x: 12.5; y: 16 }
            PathQuad { x: 17.5; y: 30; controlX: 10; controlY: 24 } PathMove { x: 30; y: 28 }
            PathQuad { x: 41; y: 19.2; controlX: 39; controlY: 26 } } })"},
    {"a bubble: a circle under a radial highlight", 70, 70,
     R"(LFPaintedPath { x: 5; y: 5; width: 60; height: 60
          fillGradient: LFPathGradient { kind: LFPathGradient.Radial; centerX: 21; centerY: 16.8; centerRadius: 42; focalX: centerX; focalY: centerY; focalRadius: 0
            LFPathGradientStop { position: 0; color: "white" } LFPathGradientStop { position: 0.5; color: "#FAFAF8" } LFPathGradientStop { position: 1; color: "#c4c4bc" } }
          path: LFPathData.angleArc(30, 30, 30, 30, 0, 360) })",
     R"(Shape { x: 5; y: 5; width: 60; height: 60
          ShapePath { strokeColor: "transparent"; strokeWidth: 0
            fillGradient: RadialGradient { centerX: 21; centerY: 16.8; centerRadius: 42; focalX: centerX; focalY: centerY; focalRadius: 0
              GradientStop { position: 0; color: "white" } GradientStop { position: 0.5; color: "#FAFAF8" } GradientStop { position: 1; color: "#c4c4bc" } }
            PathAngleArc { centerX: 30; centerY: 30; radiusX: 30; radiusY: 30; startAngle: 0; sweepAngle: 360 } } })"},
    {"a folder tab with only its top corners round", 40, 20,
     R"(LFPaintedPath { x: 5; y: 5; width: 25; height: 9; fillColor: "#2a8a7a"
          path: "M 0 9 L 0 3.6 A 3.6 3.6 0 0 1 3.6 0 L 21.4 0 A 3.6 3.6 0 0 1 25 3.6 L 25 9 L 0 9" })",
     R"(Shape { x: 5; y: 5; width: 25; height: 9; antialiasing: true
          ShapePath { strokeColor: "transparent"; strokeWidth: -1; fillColor: "#2a8a7a"; startX: 0; startY: 9
            PathLine { x: 0; y: 3.6 } PathArc { x: 3.6; y: 0; radiusX: 3.6; radiusY: 3.6 }
            PathLine { x: 21.4; y: 0 } PathArc { x: 25; y: 3.6; radiusX: 3.6; radiusY: 3.6 }
            PathLine { x: 25; y: 9 } PathLine { x: 0; y: 9 } } })"},
    {"a radial flash over a rectangle", 90, 70,
     R"(LFPaintedPath { x: 5; y: 5; width: 80; height: 60
          fillGradient: LFPathGradient { kind: LFPathGradient.Radial; centerX: 40; centerY: 30; centerRadius: 45; focalX: centerX; focalY: centerY
            LFPathGradientStop { position: 0; color: Qt.rgba(1, 0.5, 0, 0.8) } LFPathGradientStop { position: 1; color: Qt.rgba(1, 0.5, 0, 0) } }
          path: "M 0 0 L 80 0 L 80 60 L 0 60 L 0 0" })",
     R"(Shape { x: 5; y: 5; width: 80; height: 60
          ShapePath { strokeWidth: -1; strokeColor: "transparent"
            fillGradient: RadialGradient { centerX: 40; centerY: 30; centerRadius: 45; focalX: centerX; focalY: centerY
              GradientStop { position: 0; color: Qt.rgba(1, 0.5, 0, 0.8) } GradientStop { position: 1; color: Qt.rgba(1, 0.5, 0, 0) } }
            startX: 0; startY: 0
            PathLine { x: 80; y: 0 } PathLine { x: 80; y: 60 } PathLine { x: 0; y: 60 } PathLine { x: 0; y: 0 } } })"},
    {"a quitting app's small turning arc at rest", 20, 20,
     R"(LFPaintedPath { x: 4; y: 4; width: 12; height: 12; strokeColor: "#8E5A1C"; strokeWidth: 1.6; capStyle: Qt.RoundCap; path: LFPathData.angleArc(6, 6, 5, 5, 0, 270) })",
     R"(Shape { x: 4; y: 4; width: 12; height: 12; antialiasing: true
          ShapePath { strokeColor: "#8E5A1C"; strokeWidth: 1.6; fillColor: "transparent"; capStyle: ShapePath.RoundCap
            PathAngleArc { centerX: 6; centerY: 6; radiusX: 5; radiusY: 5; startAngle: 0; sweepAngle: 270 } } })"},
    {"a badge's lanyard, a sagging curve", 120, 30,
     R"(LFPaintedPath { x: 5; y: 5; width: 110; height: 12; strokeColor: "#8E8E92"; strokeWidth: 1.2; capStyle: Qt.RoundCap; joinStyle: Qt.MiterJoin; path: "M 0 0 Q 55 19.2 110 0" })",
     R"(Shape { x: 5; y: 5; width: 110; height: 12; antialiasing: true
          ShapePath { strokeColor: "#8E8E92"; strokeWidth: 1.2; fillColor: "transparent"; capStyle: ShapePath.RoundCap; joinStyle: ShapePath.MiterJoin; startX: 0; startY: 0
            PathQuad { x: 110; y: 0; controlX: 55; controlY: 19.2 } } })"},
    {"four short strokes of a burst", 170, 50,
     R"(LFPaintedPath { x: 5; y: 5; width: 160; height: 40; strokeColor: "#85858B"; strokeWidth: 2.4; capStyle: Qt.RoundCap; joinStyle: Qt.MiterJoin; miterLimit: 10
          path: "M 20 30 L 10 18 M 40 22 L 38 6 M 120 22 L 124 6 M 142 30 L 152 18" })",
     R"(Shape { x: 5; y: 5; width: 160; height: 40; antialiasing: true
          ShapePath { strokeColor: "#85858B"; strokeWidth: 2.4; fillColor: "transparent"; capStyle: ShapePath.RoundCap; joinStyle: ShapePath.MiterJoin; miterLimit: 10
            PathSvg { path: "M 20 30 L 10 18 M 40 22 L 38 6 M 120 22 L 124 6 M 142 30 L 152 18" } } })"},
};

// Holds the engine and the warnings for one test. The choice of renderer and the motion setting
// belong to the process instead, so they reach beyond this object, and the motion setting is put
// back when the test ends.
class DrawnShapesLookTest : public ::testing::Test {
protected:
    // All of this has to be in place before the first page is loaded: the graphics API can be
    // chosen only until the first window's scene graph is set up, and the page's imports are
    // looked up while it loads.
    void SetUp() override
    {
        // Once chosen, the renderer stays for the program's life.
        if (QQuickWindow::sceneGraphBackend() != QLatin1String("software"))
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        // The spinners are compared with arcs that start at angle 0. One that had begun to turn by
        // the time of the grab would differ from its shape by an amount that depends on timing.
        LFMotion::sharedInstance()->setReduceMotion(true);
        // The Corvane modules named in the imports are looked up under this resource path; a page
        // whose modules can't be found gives no root object.
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        // Watching starts before any page is loaded, so that the errors of a page that fails to
        // load can be printed with the failed check.
        warnings.watch(engine);
    }
    // The setting lives in the shared instance and would otherwise stay on for the tests that
    // follow in the same process. It is set to false, whatever it was before SetUp.
    void TearDown() override { LFMotion::sharedInstance()->setReduceMotion(false); }

    // The predicate picks out Qt's message about an unset runtime directory, which concerns the
    // environment of the run and not a page. It compares the beginning alone, because the rest of
    // that message names a path that differs between machines.
    test::QmlWarningCapture warnings{
        [](const QString& message) { return message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")); }};
    // Declared after the capture and so destroyed before it: the capture outlives the engine it
    // watches, along with the windows the engine still owns.
    QQmlApplicationEngine engine;
};

// Run at the screen's scale and, as a second run of the suite, at twice it. Most drawings match
// the shapes they replaced pixel for pixel; an arc that starts or ends between the quarters of
// the turn is made of slightly different curves, so a few of its edge pixels shade a little
// otherwise: at most one in a hundred by more than 8 levels, none by more than 40.
TEST_F(DrawnShapesLookTest, EachDrawingLooksAsTheShapeItReplacedDid)
{
    // Every row runs inside the one test. A failed ASSERT leaves the test and skips the rows after
    // it; a failed EXPECT is noted and the next row still runs.
    for (const Case& c : cases) {
        // In force until the end of this round, so it covers every check below it in the body.
        SCOPED_TRACE(c.name);
        // Imports must precede the root object in QML, so they come first. A row of 40 by 40 gives
        // a window of 80 by 40 with the cells at x 0 and x 40; the clip keeps a stroke that spills
        // over from painting into the other half. Each number replaces every place of the lowest
        // marker left, so %2 and %3 are filled throughout. The two sources go in with a single
        // call, which means that a percent sign and digit in the first can't be taken for the
        // second's place.
        const QString page = QString::fromLatin1(imports)
            + QStringLiteral(
                  "Window { width: %1; height: %2; visible: true; color: \"#dfe4ea\"\n"
                  "  Item { width: %3; height: %2; clip: true\n%4\n}\n"
                  "  Item { x: %3; width: %3; height: %2; clip: true\n%5\n}\n}\n")
                  .arg(2 * c.width)
                  .arg(c.height)
                  .arg(c.width)
                  .arg(QString::fromLatin1(c.drawn), QString::fromLatin1(c.shape));
        // The engine keeps the windows of earlier rows in its list even after they are closed, so
        // the count grows by one each round: 0 to 1 for the first row, 1 to 2 for the second.
        const qsizetype before = engine.rootObjects().size();
        // A page with an error in it adds no root object. The count is then still `before`, and
        // the next line stops the test with the collected messages.
        engine.loadData(page.toUtf8());
        ASSERT_EQ(engine.rootObjects().size(), before + 1) << warnings.text();
        // The newest object is at the end of the list; those before it are the closed windows of
        // earlier rows.
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().last());
        ASSERT_NE(window, nullptr);
        // A window that isn't exposed yet may have nothing rendered to grab.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // The limits below are meant for the software renderer's edges. If something else in the
        // process has already settled on another renderer, the request in SetUp comes too late,
        // and the test stops here instead of judging the pixels of the wrong one.
        ASSERT_EQ(window->rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
        // The grab is in device pixels: a row of 40 by 40 at a scale of 2 gives 160 by 80.
        // Converting to one fixed format makes the colours read alike, whichever format the grab
        // came in.
        const QImage frame = window->grabWindow().convertToFormat(QImage::Format_ARGB32);
        // Taken from the window itself, since this is the scale its frame was rendered at.
        const qreal scale = window->effectiveDevicePixelRatio();
        if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
            // Without this, a run meant for twice the scale could pass while drawing at the plain
            // one. Text that isn't a number reads as 0 and fails here too.
            ASSERT_EQ(scale, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
        }
        // Width of a half in device pixels, with any fraction cut off.
        const int cellWidth = int(c.width * scale);
        // Both halves must have the same whole number of pixels, or x + cellWidth below would
        // point beside the matching pixel, and every edge would seem to differ.
        ASSERT_EQ(frame.width(), 2 * cellWidth);
        // The colour of the bare window, read from the bottom right corner, which lies in the
        // shape's half. A shape must therefore leave that corner free: the history's line, 90 by
        // 30 in a cell of 100 by 40, stays 10 clear of it on both sides.
        const QRgb ground = frame.pixel(frame.width() - 1, frame.height() - 1);
        // Pixels of the shape's half that aren't bare ground, faintly shaded edges included. The
        // count proves that something was drawn and sets how many pixels may differ.
        int inked = 0;
        // Pixels whose colour is more than 8 levels away from the shape's.
        int differing = 0;
        // The largest difference found in the row, whether or not it was big enough to be counted.
        int worst = 0;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < cellWidth; ++x) {
                const QRgb drawn = frame.pixel(x, y);
                const QRgb shape = frame.pixel(x + cellWidth, y);
                // The channel that differs most decides, so a shift in one colour isn't averaged
                // away by the other two. For (100, 150, 200) against (103, 141, 200) the
                // differences are 3, 9 and 0, which makes 9. Alpha is left out.
                const int difference =
                    std::max({std::abs(qRed(drawn) - qRed(shape)), std::abs(qGreen(drawn) - qGreen(shape)),
                              std::abs(qBlue(drawn) - qBlue(shape))});
                // Counted from the shape alone: the reference sets the allowance, so a drawing
                // that paints too much can't raise its own limit.
                inked += shape != ground ? 1 : 0;
                // A difference of exactly 8 is still let through; 9 is counted.
                differing += difference > 8 ? 1 : 0;
                worst = std::max(worst, difference);
            }
        }
        // Two empty halves would agree perfectly, so a row in which nothing was drawn has to be
        // caught here.
        EXPECT_GT(inked, 20) << "at " << scale;
        // The division drops the fraction, and small drawings get a floor of 2 pixels. With 1250
        // inked pixels 12 may differ; with 150 the hundredth would be 1, so 2 is used. The floor
        // stops mattering from 300 inked pixels on.
        EXPECT_LE(differing, std::max(2, inked / 100)) << "at " << scale << ", of " << inked << ", worst " << worst;
        // Holds for each single pixel, however few there are: one that is 41 levels off fails the
        // row even when the count above is within its limit.
        EXPECT_LE(worst, 40) << "at " << scale;
        // Takes the window off the screen before the next row's opens. The object itself stays
        // with the engine.
        window->close();
    }
    // A page can look right and still warn, for instance about a binding. This is checked once,
    // outside the rows' traces, so the messages have to tell which page they came from.
    EXPECT_TRUE(warnings.isEmpty()) << warnings.text();
}

} // namespace
