import QtQuick
import QtQuick.Templates as T
import Corvane.UI

// A one-time tip that the sidebar folds into a rail: a dark card with a pointer out of its top
// edge towards the fold button, a title, a sentence, the keys of the shortcut and "Got it".
// "Got it", or a Return that no focused control takes while the tip is shown (the root view
// hands those to takeUnusedKey), calls done once per press; the root view hides the tip and
// remembers it. At most 252 wide; where the keys and "Got it" do not fit side by side, "Got
// it" goes under the keys.
Item {
    id: tip

    // Where the pointer's corner stands over the card's top edge.
    property real pointerCentre: 24

    signal done()

    // Return or Enter that came to the window unused presses "Got it"; true when it did.
    function takeUnusedKey(event) {
        const isReturn = event.key === Qt.Key_Return || event.key === Qt.Key_Enter
        const plain = (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier | Qt.ShiftModifier)) === 0
        if (!isReturn || !plain || !enabled || !visible)
            return false
        done()
        return true
    }

    width: 252
    implicitHeight: stack.implicitHeight + 24
    height: implicitHeight

    Accessible.role: Accessible.Grouping
    Accessible.name: "Tip: fold the sidebar into a rail of buttons with the sidebar button, or Ctrl+Meta+S."

    LFColor {
        id: cardColor
        light: "#1A1A1C"
        dark: "#2A2A2E"
    }

    LFShadow {
        anchors.fill: card
        cornerRadius: card.radius
        radius: 20
        offsetY: 12
        color: Qt.rgba(0, 0, 0, 0.35)
    }
    Rectangle {
        id: card
        anchors.fill: parent
        radius: 14
        color: cardColor.value
    }
    // The tip stands over the sidebar's rows: a click on it stays with it.
    MouseArea {
        objectName: "foldTipBody"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
    }
    // A diamond corner out of the card's top edge.
    Rectangle {
        objectName: "foldTipPointer"
        x: tip.pointerCentre - width / 2
        y: -5
        width: 12
        height: 12
        radius: 2
        rotation: 45
        color: cardColor.value
    }

    Column {
        id: stack
        x: 14
        y: 12
        width: parent.width - 28

        LFText {
            objectName: "foldTipTitle"
            text: "Want a wider page?"
            size: 13
            weight: Font.DemiBold
            color: "white"
        }
        Item { width: 1; height: 2 }
        LFText {
            objectName: "foldTipSentence"
            width: parent.width
            text: "This button folds the sidebar into a slim rail of icons. Click it again to bring the names back."
            size: 12.5
            lineHeight: 1.12
            wrapMode: Text.WordWrap
            color: "white"
            opacity: 0.9
        }
        Item { width: 1; height: 10 }
        Item {
            id: keysLine
            objectName: "foldTipKeysLine"
            readonly property bool stacks: keys.implicitWidth + 8 + gotIt.implicitWidth > width
            width: parent.width
            height: stacks ? 26 + 6 + 26 : 26

            Row {
                id: keys
                y: (26 - height) / 2
                spacing: 6

                LFText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "or press"
                    size: 11.5
                    color: "white"
                    opacity: 0.65
                }
                Repeater {
                    // The host's names of the keys of Fold or Unfold Sidebar.
                    model: ["Ctrl", "Meta", "S"]

                    Rectangle {
                        id: keyCap
                        required property string modelData
                        objectName: "foldTipKey-" + modelData
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(17, keyText.implicitWidth) + 4
                        height: 17
                        radius: 5
                        color: Qt.rgba(1, 1, 1, 0.16)

                        Text {
                            id: keyText
                            anchors.centerIn: parent
                            text: keyCap.modelData
                            textFormat: Text.PlainText
                            color: "white"
                            font.family: LFTheme.monoFamily
                            font.pixelSize: 10
                        }
                    }
                }
            }

            T.AbstractButton {
                id: gotIt
                objectName: "foldTipGotIt"
                anchors.right: parent.right
                y: keysLine.stacks ? 26 + 6 : 0
                implicitWidth: gotItText.implicitWidth + 24
                implicitHeight: 26
                text: "Got it"
                Accessible.name: text
                background: Rectangle {
                    radius: height / 2
                    color: "white"
                }
                contentItem: Item {
                    LFText {
                        id: gotItText
                        anchors.centerIn: parent
                        text: gotIt.text
                        size: 11.5
                        weight: Font.DemiBold
                        color: "#141416"
                    }
                }
                onClicked: tip.done()
            }
        }
    }
}
