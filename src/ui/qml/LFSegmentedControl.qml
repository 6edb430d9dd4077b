pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Corvane.UI

// A capsule track of mutually exclusive options; the highlight slides to the chosen one.
// options: a list of { value, title }. A click sets selection and emits activated.
Item {
    id: root

    property var options: []
    property var selection
    signal activated(var value)

    readonly property int selectedIndex: {
        for (let i = 0; i < options.length; ++i) {
            if (options[i].value === selection)
                return i
        }
        return -1
    }

    LFColor {
        id: track
        light: "#EAEAE6"
        dark: "#26262A"
    }
    LFColor {
        id: unselectedText
        light: "#4A4A50"
        dark: "#C4C4C8"
    }

    implicitWidth: row.implicitWidth + 6
    implicitHeight: row.implicitHeight + 6
    width: implicitWidth
    height: implicitHeight

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: track.value
    }

    Item {
        id: highlight
        objectName: "segmentHighlight"
        readonly property Item target: repeater.count > 0 && root.selectedIndex >= 0 ? repeater.itemAt(root.selectedIndex) : null
        visible: target !== null
        x: target ? row.x + target.x : 0
        y: row.y
        width: target ? target.width : 0
        height: row.height
        Behavior on x { NumberAnimation { duration: LFTheme.springDuration; easing.type: Easing.OutCubic } }
        Behavior on width { NumberAnimation { duration: LFTheme.springDuration; easing.type: Easing.OutCubic } }

        LFShadow {
            anchors.fill: parent
            cornerRadius: height / 2
            radius: 1
            offsetY: 1
            color: Qt.rgba(0, 0, 0, 0.08)
        }
        // The card colour is darker than the dark track and reads as a hole there; the
        // tertiary text colour is the nearest token that stands out 3:1 from the track.
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: LFTheme.dark ? LFTheme.lfTertiaryText : LFTheme.lfCard
        }
    }

    Row {
        id: row
        x: 3
        y: 3
        spacing: 2

        Repeater {
            id: repeater
            model: root.options

            delegate: T.AbstractButton {
                id: segment
                required property var modelData
                required property int index
                readonly property bool selected: index === root.selectedIndex

                text: modelData.title
                implicitWidth: label.implicitWidth + 28
                implicitHeight: 30
                Accessible.name: text
                Accessible.role: Accessible.PageTab
                Accessible.selected: selected
                // The keyboard: each option is a stop of Tab; Space and Return choose it.
                focusPolicy: Qt.StrongFocus
                activeFocusOnTab: true
                readonly property bool drawsFocusRing: true
                Keys.onReturnPressed: segment.clicked()
                Keys.onEnterPressed: segment.clicked()

                contentItem: Item {}
                LFFocusRing {
                    target: segment
                }
                LFText {
                    id: label
                    objectName: "segmentTitle"
                    anchors.centerIn: parent
                    text: segment.text
                    size: 12.5
                    weight: segment.selected ? Font.DemiBold : Font.Medium
                    color: segment.selected ? LFTheme.lfPrimaryText : unselectedText.value
                    maximumLineCount: 1
                }

                onClicked: {
                    root.selection = segment.modelData.value
                    root.activated(segment.modelData.value)
                }
            }
        }
    }
}
