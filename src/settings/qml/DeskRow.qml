pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Corvane.UI
import Corvane.Settings

// "Desk": the desk theme that re-tones the dark look, under a divider, shown only while the
// application looks dark; the divider and the row fade in and out together.
Column {
    id: root

    // The application's UserDefaults.
    required property QtObject defaults

    width: parent ? parent.width : implicitWidth
    spacing: 0
    opacity: desks.showsDesk ? 1 : 0
    // Faded out, the row takes no room.
    visible: desks.showsDesk || opacity > 0

    Behavior on opacity { NumberAnimation { duration: LFMotion.easeOutDuration; easing.type: Easing.OutQuad } }

    DeskRowModel {
        id: desks
        objectName: "deskRowModel"
        defaults: root.defaults
    }

    SettingsDivider {}
    SettingsRow {
        objectName: "deskRow"
        title: "Desk"
        detail: desks.deskTitle
        combinesForAccessibility: false

        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 7

            Repeater {
                model: desks.dots
                delegate: DeskDot {
                    onChoose: (value) => desks.choose(value)
                }
            }
        }
    }

    component DeskDot: T.AbstractButton {
        id: dot
        required property string value
        required property string title
        required property color upper
        required property color lower
        required property bool selected
        signal choose(string value)

        objectName: "deskDot-" + value
        implicitWidth: 26
        implicitHeight: 26
        text: title
        hoverEnabled: true
        Accessible.name: title
        Accessible.role: Accessible.Button
        Accessible.selectable: true
        Accessible.selected: selected
        ToolTip.visible: hovered
        ToolTip.text: title
        contentItem: Item {}

        // Two equal bands, the accent above the dark window colour, cut to a circle: the lower
        // colour fills the circle and the upper half of a circle in the upper colour lies on it.
        Rectangle {
            objectName: "deskSwatch"
            x: 3
            y: 3
            width: 20
            height: 20
            radius: 10
            color: dot.lower

            Item {
                width: 20
                height: 10
                clip: true

                Rectangle {
                    width: 20
                    height: 20
                    radius: 10
                    color: dot.upper
                }
            }
            Rectangle {
                anchors.fill: parent
                radius: 10
                color: "transparent"
                border.width: 1
                border.color: Qt.rgba(0, 0, 0, 0.10)
            }
        }
        Rectangle {
            objectName: "deskRing"
            anchors.fill: parent
            radius: 13
            visible: dot.selected
            color: "transparent"
            border.width: 1.5
            border.color: LFTheme.lfContrast
        }

        onClicked: dot.choose(dot.value)
    }
}
