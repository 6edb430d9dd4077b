import QtQuick
import QtQuick.Controls
import Corvane.UI

// The compact search box of a tool page, with a clear button while there is text.
Item {
    id: root

    property alias text: input.text
    property string placeholder: ""

    implicitWidth: 220
    implicitHeight: 30
    height: 30
    Accessible.role: Accessible.Grouping
    Accessible.name: placeholder

    // A text field shows the keyboard's mark whenever it has the focus, as fields do.
    LFFocusRing {
        target: root
        cornerRadius: 7
        shown: input.activeFocus
    }

    Rectangle {
        anchors.fill: parent
        radius: 7
        color: Qt.rgba(LFTheme.systemQuaternary.r, LFTheme.systemQuaternary.g, LFTheme.systemQuaternary.b,
                       LFTheme.systemQuaternary.a * 0.65)
        border.width: 1
        border.color: Qt.rgba(LFTheme.lfPrimaryText.r, LFTheme.lfPrimaryText.g, LFTheme.lfPrimaryText.b, 0.08)
    }

    Row {
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: 7

        LFSymbol {
            id: glass
            anchors.verticalCenter: parent.verticalCenter
            name: "magnifyingglass"
            color: LFTheme.lfSecondaryText
            pointSize: LFTheme.fontBody
        }
        TextInput {
            id: input
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - glass.width - (clear.visible ? clear.width + parent.spacing : 0) - parent.spacing
            clip: true
            font.pixelSize: LFTheme.fontBody
            color: LFTheme.lfPrimaryText
            selectionColor: LFTheme.lfSelected
            selectByMouse: true
            activeFocusOnTab: true

            Text {
                anchors.fill: parent
                visible: input.text.length === 0
                text: root.placeholder
                font: input.font
                color: LFTheme.lfTertiaryText
                elide: Text.ElideRight
            }
        }
        LFClickArea {
            id: clear
            objectName: "clearSearch"
            anchors.verticalCenter: parent.verticalCenter
            visible: input.text.length > 0
            width: clearSymbol.width
            height: clearSymbol.height
            cursorShape: Qt.ArrowCursor
            hoverEnabled: true
            Accessible.role: Accessible.Button
            Accessible.name: "Clear search"
            ToolTip.visible: containsMouse
            ToolTip.delay: 600
            ToolTip.text: "Clear search"
            focusRingRadius: height / 2
            focusRingGap: 2
            // The button goes with the text, so the typing goes on in the field.
            onActivated: {
                const typing = clear.activeFocus
                input.text = ""
                if (typing)
                    input.forceActiveFocus(Qt.TabFocusReason)
            }

            LFSymbol {
                id: clearSymbol
                name: "xmark.circle.fill"
                color: LFTheme.lfTertiaryText
                pointSize: LFTheme.fontBody
            }
        }
    }
}
