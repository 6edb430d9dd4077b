pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.Uninstaller

// The uninstaller's pictures for the offscreen test and for looking at them: "folder" (the
// hopping apps folder in a phase, its icons from the given bundles) and "card" (a bare card
// and one holding a red panel, both with the given corner radius).
Window {
    id: gallery

    property string state: "folder"
    property int phase: HoppingAppsFolder.Idle
    property string note: ""
    property list<url> bundles
    property string idleTag: ""
    property bool folderTagHidden: false
    property real cardRadius: 0

    width: 900
    height: 700
    visible: true
    title: "Uninstaller pictures"
    color: LFTheme.lfWindow

    Component {
        id: folder

        Item {
            HoppingAppsFolder {
                objectName: "folder"
                x: 100
                y: 100
                width: 500
                height: 480
                phase: gallery.phase
                note: gallery.note
                icons: HoppingAppsIcons.icons(gallery.bundles)
                idleTag: gallery.idleTag
                folderTagHidden: gallery.folderTagHidden
            }
        }
    }

    Component {
        id: cards

        Item {
            LFCardSurface {
                objectName: "bareCard"
                x: 60
                y: 60
                width: 300
                height: 200
                cornerRadius: gallery.cardRadius
            }
            LFCardSurface {
                objectName: "holdingCard"
                x: 460
                y: 60
                cornerRadius: gallery.cardRadius

                Rectangle {
                    objectName: "cardContent"
                    width: 300
                    height: 200
                    color: "#D03030"
                }
            }
        }
    }

    ComponentInstance {
        anchors.fill: parent
        component: gallery.state === "card" ? cards : folder
    }
}
