import QtQuick
import Corvane.UI

// One line under the start page: the used space, a bar of how full the volume is, and the free
// space of the total; "—" for a value not read yet.
Item {
    id: root

    property string used: "\u2014"
    property string free: "\u2014"
    property string total: "\u2014"
    property real usedFraction: 0

    readonly property var spring: LFMotion.spring(0.9, 0.85)

    implicitWidth: line.implicitWidth
    implicitHeight: line.implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: "Used " + used + ", Free " + free + " of " + total

    LFColor { id: track; builder: LFColor.TwinHex; light: "#ECECE8"; dark: "#26262A" }
    LFColor { id: fill; builder: LFColor.TwinHex; light: "#1A1A1C"; dark: "#C4C4C8"; opacity: 0.8 }

    Row {
        id: line
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 14

        Row {
            anchors.verticalCenter: parent.verticalCenter
            LFText { text: "Used "; size: 12.5; color: LFTheme.lfSecondaryText }
            LFText {
                objectName: "footerUsed"
                text: root.used
                size: 12.5
                family: LFTheme.monoFamily
                color: LFTheme.lfPrimaryText
            }
        }
        Rectangle {
            objectName: "footerBar"
            anchors.verticalCenter: parent.verticalCenter
            width: 420
            height: 8
            radius: 4
            color: track.value

            Rectangle {
                objectName: "footerBarFill"
                height: parent.height
                radius: 4
                color: fill.value
                width: parent.width * (isFinite(root.usedFraction) ? Math.max(0, Math.min(1, root.usedFraction)) : 0)

                Behavior on width {
                    SpringAnimation { spring: root.spring.spring; damping: root.spring.damping; epsilon: 0.25 }
                }
            }
        }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            LFText { text: "Free "; size: 12.5; color: LFTheme.lfSecondaryText }
            LFText {
                objectName: "footerFree"
                text: root.free
                size: 12.5
                family: LFTheme.monoFamily
                color: LFTheme.lfPrimaryText
            }
            LFText { text: " of "; size: 12.5; color: LFTheme.lfSecondaryText }
            LFText {
                objectName: "footerTotal"
                text: root.total
                size: 12.5
                family: LFTheme.monoFamily
                color: LFTheme.lfPrimaryText
            }
        }
    }
}
