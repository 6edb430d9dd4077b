import QtQuick
import Corvane.UI
import Corvane.Tools.Uninstaller

// The detail column while no application is chosen: the folder with the first apps' icons and
// how many there are, and an invitation to choose one.
Item {
    id: root

    // Bundle URLs of the installed applications, in list order.
    property list<url> bundles
    // "12 apps", or empty without any.
    property string idleTag: ""

    Column {
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 16

        RestartsWithMotion {
            objectName: "idleFolder"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 280
            height: 250
            artwork: Component {
                HoppingAppsFolder {
                    phase: HoppingAppsFolder.Idle
                    icons: HoppingAppsIcons.icons(root.bundles)
                    idleTag: root.idleTag
                }
            }
        }
        LFText {
            objectName: "idleTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Choose an app"
            size: 20
            weight: Font.DemiBold
            color: LFTheme.lfPrimaryText
        }
        LFText {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, parent.width)
            text: "You\u2019ll see exactly what it\u2019s made of and what would be removed."
            size: 13.5
            color: LFTheme.lfSecondaryText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
