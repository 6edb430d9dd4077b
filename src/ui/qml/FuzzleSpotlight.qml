import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects as Effects
import Corvane.UI

// The mascot style picker: a stage that shows the chosen style large beside its title, tagline
// and the size control, over a strip with one tile per style. It keeps neither value: it shows
// `style` and `size` and asks for new ones through `stylePicked` and `sizePicked`, which the
// owner writes to its settings. A new value, from here or from elsewhere, cheers and bumps.
Item {
    id: root

    property int style: FuzzleLook.Coral
    property int size: FuzzleLook.Small
    signal stylePicked(int style)
    signal sizePicked(int size)
    // The system's setting alone: the picker's motions are not idle ones.
    property bool reduceMotion: LFMotion.reduceMotion

    readonly property bool softwareRendering: GraphicsInfo.api === GraphicsInfo.Software
    readonly property var swapSpring: LFMotion.spring(0.45, 0.55)
    readonly property var sizeSpring: LFMotion.spring(0.5, 0.5)
    readonly property var glideSpring: LFMotion.spring(0.45, 0.9)

    implicitWidth: topRow.implicitWidth
    implicitHeight: topRow.implicitHeight + 14 + stripArea.height

    FuzzleSpotlightModel {
        id: spot
        objectName: "spotlightModel"
        style: root.style
        size: root.size
        reduceMotion: root.reduceMotion
        onStyleChanged: {
            // While the picker is being made its first style is only shown.
            if (!stage.currentFigure)
                return
            stage.swapFigure()
            titleBox.crossFade()
        }
    }

    function pick(style) {
        if (spot.mayPick() && style !== root.style)
            root.stylePicked(style)
    }

    Row {
        id: topRow
        spacing: 18

        Item {
            id: stage
            objectName: "stage"
            width: 150
            height: 130

            property Item currentFigure: null

            function swapFigure() {
                if (currentFigure)
                    currentFigure.leave()
                currentFigure = stageFigure.createObject(figureSlot, {"style": spot.style, "entering": true})
            }
            Component.onCompleted: currentFigure = stageFigure.createObject(figureSlot, {"style": spot.style})

            LFColor { id: stageOuter; light: "#F1F1EE"; dark: "#1F1F23" }
            LFColor { id: stageOutline; builder: LFColor.Twin; light: Qt.rgba(0, 0, 0, 0.05); dark: Qt.rgba(1, 1, 1, 0.07) }

            LFPaintedPath {
                anchors.fill: parent
                fillGradient: LFPathGradient {
                    kind: LFPathGradient.Radial
                    centerX: 75
                    centerY: 91
                    centerRadius: 110
                    focalX: 75
                    focalY: 91
                    LFPathGradientStop { position: 0; color: LFTheme.lfCard }
                    LFPathGradientStop { position: 1; color: stageOuter.value }
                }
                path: "M 16 0 L 134 0 A 16 16 0 0 1 150 16 L 150 114 A 16 16 0 0 1 134 130 L 16 130"
                    + " A 16 16 0 0 1 0 114 L 0 16 A 16 16 0 0 1 16 0"
            }

            // The figure grows or shrinks with the size about its feet; the stage keeps its frame.
            property real shownScale: spot.stageScale
            Behavior on shownScale {
                enabled: !root.reduceMotion
                SpringAnimation { spring: root.sizeSpring.spring; damping: root.sizeSpring.damping; epsilon: 0.0005 }
            }

            FuzzleSquashAnimator {
                id: bump
                objectName: "stageBump"
                motion: FuzzleSquashAnimator.Bump
                trigger: spot.bumps
            }

            Item {
                id: figureSlot
                objectName: "stageFigureSlot"
                width: 92
                height: 92
                anchors.centerIn: parent
                transform: [
                    Scale { origin.x: 46; origin.y: 92; xScale: bump.xScale; yScale: bump.yScale },
                    Scale { origin.x: 46; origin.y: 92; xScale: stage.shownScale; yScale: stage.shownScale }
                ]
            }

            ContinuousRoundedRectItem {
                anchors.fill: parent
                radius: 16
                color: "transparent"
                strokeColor: stageOutline.value
                strokeWidth: 1
            }
        }

        Column {
            id: textColumn
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Item {
                id: titleBox
                width: Math.max(title.implicitWidth, leavingTitle.implicitWidth)
                height: title.implicitHeight
                property string lastTitle: spot.title

                function crossFade() {
                    leavingTitle.text = lastTitle
                    lastTitle = spot.title
                    titleFade.restart()
                }

                Text {
                    id: leavingTitle
                    opacity: 0
                    visible: opacity > 0
                    font: title.font
                    color: title.color
                }
                Text {
                    id: title
                    objectName: "spotlightTitle"
                    text: spot.title
                    font.pixelSize: 20
                    font.weight: Font.DemiBold
                    font.letterSpacing: -0.4
                    color: LFTheme.lfPrimaryText
                }
                ParallelAnimation {
                    id: titleFade
                    NumberAnimation { target: leavingTitle; property: "opacity"; from: 1; to: 0; duration: 450; easing.type: Easing.OutQuad }
                    NumberAnimation { target: title; property: "opacity"; from: 0; to: 1; duration: 450; easing.type: Easing.OutQuad }
                }
            }

            LFText {
                objectName: "spotlightTagline"
                text: spot.tagline
                size: 12.5
                color: LFTheme.lfSecondaryText
            }

            Row {
                topPadding: 10
                spacing: 12

                Text {
                    anchors.verticalCenter: sizeControl.verticalCenter
                    text: qsTr("Size")
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: LFTheme.lfPrimaryText
                }
                FuzzleSizeControl {
                    id: sizeControl
                    objectName: "sizeControl"
                    size: root.size
                    onPicked: (size) => root.sizePicked(size)
                }
            }
        }
    }

    // One stage figure: it springs in from a third of its size, and shrinks and fades out
    // when the next style takes its place; with Reduce Motion both are plain fades.
    Component {
        id: stageFigure

        BlinkingFuzzle {
            id: figure
            objectName: "stageFigure"
            width: 92
            height: 92
            happy: spot.cheering

            property bool entering: false
            property bool leaving: false
            readonly property bool plainFade: root.reduceMotion
            property real presence: entering ? 0 : 1
            Component.onCompleted: if (entering) presence = 1

            opacity: Math.min(1, presence)
            transform: Scale {
                origin.x: 46
                origin.y: 92
                xScale: figure.plainFade ? 1 : 0.3 + 0.7 * figure.presence
                yScale: figure.plainFade ? 1 : 0.3 + 0.7 * figure.presence
            }

            Behavior on presence {
                enabled: figure.entering && !figure.leaving
                SpringAnimation { spring: root.swapSpring.spring; damping: root.swapSpring.damping; epsilon: 0.001 }
            }

            function leave() {
                leaving = true
                departure.start()
            }
            SequentialAnimation {
                id: departure
                NumberAnimation { target: figure; property: "presence"; to: 0; duration: figure.plainFade ? 450 : 180; easing.type: figure.plainFade ? Easing.InOutQuad : Easing.InQuad }
                ScriptAction { script: figure.destroy() }
            }
        }
    }

    Item {
        id: stripArea
        objectName: "strip"
        x: -20
        y: topRow.height + 14
        width: root.width + 40
        // Room under the tiles for the scroll bar while they are wider than the strip.
        height: tiles.implicitHeight + 12 + (strip.contentWidth > strip.width + 0.5 ? 12 : 0)

        layer.enabled: !root.softwareRendering && (spot.leadingEndFaded || spot.trailingEndFaded)
        layer.effect: Effects.OpacityMask {
            maskSource: Rectangle {
                width: stripArea.width
                height: stripArea.height
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: spot.leadingEndFaded ? "transparent" : "black" }
                    GradientStop { position: 0.05; color: "black" }
                    GradientStop { position: 0.93; color: "black" }
                    GradientStop { position: 1; color: spot.trailingEndFaded ? "transparent" : "black" }
                }
            }
        }

        Flickable {
            id: strip
            objectName: "stripScroll"
            anchors.fill: parent
            // The pointer's drags are the picker's own; the wheel is handled below.
            interactive: false
            clip: true
            contentWidth: tiles.implicitWidth + 40
            contentHeight: height
            // The tiles past the strip's ends are not hidden: the bar shows there are more.
            ScrollBar.horizontal: LFScrollBar {
                objectName: "stripScrollBar"
                leftPadding: 20
                rightPadding: 20
            }
            onContentXChanged: report()
            onContentWidthChanged: report()
            onWidthChanged: report()
            Component.onCompleted: report()

            function report() {
                spot.reportStrip(contentX, Math.max(0, contentWidth - width))
            }
            function scrollTo(offset) {
                glide.stop()
                contentX = offset
            }
            function glideTo(offset) {
                glide.stop()
                if (root.reduceMotion) {
                    contentX = offset
                    return
                }
                glide.to = offset
                glide.start()
            }

            SpringAnimation {
                id: glide
                objectName: "stripGlide"
                target: strip
                property: "contentX"
                spring: root.glideSpring.spring
                damping: root.glideSpring.damping
                epsilon: 0.01
            }

            Row {
                id: tiles
                x: 20
                y: 6
                spacing: 10

                Repeater {
                    model: FuzzleLookNames.styleCount
                    delegate: FuzzleTile {
                        required property int index
                        objectName: "styleTile" + index
                        style: index
                        isSelected: index === root.style
                        onPicked: root.pick(index)
                    }
                }
            }
        }

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            onWheel: (wheel) => {
                const pixels = wheel.pixelDelta.x !== 0 ? wheel.pixelDelta.x : wheel.pixelDelta.y
                const steps = wheel.angleDelta.x !== 0 ? wheel.angleDelta.x : wheel.angleDelta.y
                const delta = pixels !== 0 ? pixels : steps / 120 * 48
                const target = Math.max(0, Math.min(spot.stripMaxOffset, strip.contentX - delta))
                // A wheel the strip cannot follow, at an end or with every tile in sight, scrolls
                // the page around it instead of being swallowed here.
                if (target === strip.contentX) {
                    wheel.accepted = false
                    return
                }
                strip.scrollTo(target)
            }
        }

        DragHandler {
            id: stripDrag
            objectName: "stripDrag"
            target: null
            yAxis.enabled: false
            dragThreshold: spot.dragThreshold
            property real lastTranslation: 0
            property real lastVelocity: 0
            onTranslationChanged: {
                if (!active)
                    return
                lastTranslation = translation.x
                strip.scrollTo(spot.dragChanged(translation.x))
            }
            onCentroidChanged: if (active) lastVelocity = centroid.velocity.x
            onActiveChanged: {
                if (active)
                    return
                strip.glideTo(spot.dragEnded(lastTranslation, lastVelocity))
                lastTranslation = 0
                lastVelocity = 0
            }
        }
    }
}
