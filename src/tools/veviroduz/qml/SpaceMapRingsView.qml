pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI
import Corvane.Tools.VevirOduz

// The "Rings" drawing: a folder's slices as one ring cut into arcs, clockwise from straight
// up, each sweeping its share of the folder. The hole shows the folder's title and total, or
// the hovered slice's title, size and share. A folder's slice opens it on a click; a slice's
// item offers its hand-off on a secondary click. The hovered slice is the page's, shared with
// the list; leaving the ring clears only a highlight the ring itself set.
Item {
    id: root

    property string title: ""
    // Slice values, in drawing order.
    property var slices: []
    // The folder's total for the centre, as the folder list reads it; the slices' sum without one.
    property var total: null
    property SpaceMapHoverState hover: SpaceMapHoverState {}
    property var open: function(item) {}
    property var canHandOff: function(item) { return false }
    property var handOff: function(item) {}

    // Set once the view first appears: the arcs sweep open one after another.
    property bool appeared: false
    // The slice this view's own pointer last found, "" for none.
    property string pointedSliceID: ""

    readonly property var ring: SpaceMapLayout.ring(slices)
    readonly property real side: Math.max(0, Math.min(width - 56, height - 56))
    readonly property int hoveredIndex: {
        for (let index = 0; index < slices.length; ++index) {
            if (slices[index].id === hover.hoveredID)
                return index
        }
        return -1
    }
    readonly property var hoveredSlice: hoveredIndex >= 0 ? slices[hoveredIndex] : null
    readonly property var openingSpring: LFMotion.spring(0.8, 0.85)

    Component.onCompleted: appeared = true

    function sliceAt(x, y) {
        const index = SpaceMapLayout.ringSliceAt(slices, x, y, side)
        return index >= 0 ? slices[index] : null
    }
    function pointerMoved(x, y) {
        const centre = side / 2
        const slice = Math.hypot(x - centre, y - centre) <= centre ? sliceAt(x, y) : null
        if (slice !== null) {
            hover.hoveredID = slice.id
            pointedSliceID = slice.id
        } else {
            pointerLeft()
        }
    }
    function pointerLeft() {
        if (hover.hoveredID === pointedSliceID)
            hover.hoveredID = ""
        pointedSliceID = ""
    }
    function clicked(x, y) {
        const slice = sliceAt(x, y)
        if (slice !== null && slice.hasItem && slice.item.kind === "directory")
            root.open(slice.item)
    }
    function menuRequested() {
        let slice = null
        for (let index = 0; index < slices.length && pointedSliceID.length > 0; ++index) {
            if (slices[index].id === pointedSliceID) {
                slice = slices[index]
                break
            }
        }
        if (slice === null || !slice.hasItem)
            return false
        menu.item = slice.item
        menu.popup()
        return true
    }

    Item {
        id: square
        objectName: "ringSquare"
        width: root.side
        height: root.side
        anchors.centerIn: parent

        Repeater {
            model: root.slices.length

            delegate: RingArc {
                id: arc
                objectName: "ringArc"

                required property int index
                // The slices can shrink before the repeater drops the arcs past their end.
                readonly property var slice: root.slices[index] ?? ({id: "", title: "", bytes: 0, top: "transparent",
                                                                    bottom: "transparent", hasItem: false, item: null})
                readonly property var angles: root.ring.arcs[index] ?? ({start: 0, end: 0})
                readonly property bool isHovered: root.hover.hoveredID === slice.id
                readonly property string sizeText: SpaceMapLayout.drawingSizeText(slice.bytes)

                // 0 before the view appears (a zero sweep), 1 after.
                property real sweep: root.appeared ? 1 : 0
                Behavior on sweep {
                    SequentialAnimation {
                        PauseAnimation { duration: arc.index * 30 }
                        SpringAnimation { spring: root.openingSpring.spring; damping: root.openingSpring.damping; epsilon: 0.001 }
                    }
                }

                anchors.fill: parent
                start: angles.start
                end: angles.start + (angles.end - angles.start) * sweep
                innerRatio: 0.52
                outerRatio: isHovered ? 1 : 0.95
                opacity: root.hover.hoveredID.length === 0 || isHovered ? 1 : 0.35
                fillTop: slice.top
                fillBottom: slice.bottom
                strokeColor: LFTheme.lfWindow
                strokeWidth: 2.5
                Behavior on outerRatio { NumberAnimation { duration: LFMotion.easeOutDuration; easing.type: Easing.OutCubic } }
                Behavior on opacity { NumberAnimation { duration: LFMotion.easeOutDuration; easing.type: Easing.OutCubic } }

                Accessible.role: slice.hasItem && slice.item.kind === "directory" ? Accessible.Button : Accessible.Graphic
                Accessible.name: slice.title + ", " + sizeText
            }
        }

        Column {
            objectName: "ringCentre"
            anchors.centerIn: parent
            width: root.side * 0.42
            spacing: 2

            LFText {
                objectName: "ringCentreTitle"
                width: parent.width
                text: root.hoveredSlice !== null ? root.hoveredSlice.title : root.title
                size: 13
                color: LFTheme.lfSecondaryText
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            // When the size changes, the old figure rolls up and out as the new one rolls in.
            Item {
                id: centreSize
                objectName: "ringCentreSize"

                // The real total: an empty folder reads as the formatter's zero.
                readonly property string text: SpaceMapLayout.drawingSizeText(
                    root.hoveredSlice !== null ? root.hoveredSlice.bytes
                                               : (root.total !== null ? root.total : root.ring.shownTotal))
                property string previousText: text
                // 0 as a roll starts, 1 once the new figure is in place.
                property real roll: 1

                width: parent.width
                height: currentSize.implicitHeight
                clip: roll < 1
                onTextChanged: {
                    rolling.stop()
                    roll = 0
                    rolling.start()
                }

                NumberAnimation {
                    id: rolling
                    target: centreSize
                    property: "roll"
                    to: 1
                    duration: LFMotion.easeOutDuration
                    easing.type: Easing.OutCubic
                    onFinished: centreSize.previousText = centreSize.text
                }

                component SizeLine: LFText {
                    width: centreSize.width
                    size: 32
                    weight: Font.Medium
                    family: LFTheme.monoFamily
                    letterSpacing: -1.2
                    color: LFTheme.lfPrimaryText
                    horizontalAlignment: Text.AlignHCenter
                    maximumLineCount: 1
                }
                SizeLine {
                    visible: centreSize.roll < 1
                    y: -centreSize.roll * centreSize.height
                    opacity: 1 - centreSize.roll
                    text: centreSize.previousText
                }
                SizeLine {
                    id: currentSize
                    y: (1 - centreSize.roll) * centreSize.height
                    opacity: centreSize.roll
                    text: centreSize.text
                }
            }
            LFText {
                objectName: "ringCentreShare"
                visible: root.hoveredSlice !== null
                width: parent.width
                text: root.hoveredSlice !== null ? SpaceMapLayout.ringShareText(root.slices, root.hoveredSlice.bytes) : ""
                size: 12
                color: LFTheme.lfSecondaryText
                horizontalAlignment: Text.AlignHCenter
                maximumLineCount: 1
            }
        }

        // The whole square takes the pointer; what lies outside the disc counts as outside.
        MouseArea {
            objectName: "ringPointer"
            // The list beside the map opens and shows the same folders from the keyboard.
            readonly property bool keyboardElsewhere: true
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onEntered: root.pointerMoved(mouseX, mouseY)
            onPositionChanged: mouse => root.pointerMoved(mouse.x, mouse.y)
            onExited: root.pointerLeft()
            onClicked: mouse => {
                const centre = root.side / 2
                if (Math.hypot(mouse.x - centre, mouse.y - centre) > centre)
                    return
                if (mouse.button === Qt.RightButton)
                    root.menuRequested()
                else
                    root.clicked(mouse.x, mouse.y)
            }
        }
    }

    SpaceMapHandOffMenu {
        id: menu
        objectName: "ringsMenu"
        canHandOff: root.canHandOff
        handOff: root.handOff
    }
}
