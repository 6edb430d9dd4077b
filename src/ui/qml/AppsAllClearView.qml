import QtQuick
import Corvane.UI

// The centred panel of a tool that found nothing to do: a picture, a headline with its
// accent words in the serif face, a message and one action.
Item {
    id: root

    property string headline: ""
    property string accent: ""
    property string message: ""
    property string actionTitle: ""
    // Shown at 260 × 240 in place of the check badge when set.
    property Component illustration: null
    signal action()

    implicitWidth: 520
    implicitHeight: column.implicitHeight

    LFColor {
        id: checkColor
        builder: LFColor.DeskTinted
        light: "#167A47"
    }
    LFColor {
        id: badgeColor
        builder: LFColor.DeskCard
        light: "#DDF1E6"
        dark: "#20372D"
        hue: "#167A47"
    }

    Column {
        id: column
        anchors.centerIn: parent
        width: Math.min(root.width, 520)
        spacing: 14

        // Not a Loader: Qt 6.4's refuses components from files with bound component behaviour.
        ComponentInstance {
            objectName: "illustration"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.illustration !== null
            width: 260
            height: 240
            component: root.illustration
        }
        Rectangle {
            objectName: "checkBadge"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.illustration === null
            width: 54
            height: 54
            radius: 27
            color: badgeColor.value

            LFSymbol {
                anchors.centerIn: parent
                name: "checkmark"
                pointSize: 22
                weight: Font.Bold
                color: checkColor.value
            }
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.RichText
            color: LFTheme.lfPrimaryText
            font.pixelSize: 30
            font.weight: Font.DemiBold
            font.letterSpacing: -0.6
            text: root.asPlainText(root.headline) + " <span style=\"font-family: '" + LFTheme.serifFamily
                + "'; font-size: 38px; font-style: italic; font-weight: 400;\">" + root.asPlainText(root.accent) + "</span>"
        }
        LFText {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, 460)
            text: root.message
            size: 13.5
            color: LFTheme.lfSecondaryText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Item {
            width: 1
            height: 6
        }
        LFSecondaryButton {
            objectName: "allClearAction"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.actionTitle
            systemImage: "arrow.clockwise"
            onClicked: root.action()
        }
    }

    // Caller text is shown as text, never as markup.
    function asPlainText(text) {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }
}
