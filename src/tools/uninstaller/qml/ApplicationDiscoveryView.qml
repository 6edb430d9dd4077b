import QtQuick
import Corvane.UI
import Corvane.Tools.Uninstaller

// What App Uninstaller shows while the installed applications are listed: the hopping folder
// with the latest applications' icons, the running count, the name being read and a sliding
// bar. The count follows the list at most five times a second; the icons change at most
// every 1.2 s, and only once they are loaded.
Item {
    id: root

    property int foundCount: 0
    property string currentName: ""
    property bool hasCurrentName: false
    property list<url> iconURLs
    readonly property alias loops: loops

    implicitWidth: 360
    implicitHeight: column.implicitHeight

    Accessible.role: Accessible.StaticText
    Accessible.name: countText.text + " " + foundLine.text + " so far. " + readingLine.text

    ApplicationDiscoveryLoops {
        id: loops
        foundCount: root.foundCount
        iconURLs: root.iconURLs
    }
    Timer {
        interval: 200
        repeat: true
        running: true
        onTriggered: loops.countTick()
    }
    Timer {
        interval: 1200
        repeat: true
        running: true
        onTriggered: loops.iconTick()
    }

    LFColor {
        id: quietGrey
        light: "#55555A"
        dark: "#B4B4BA"
    }

    Column {
        id: column

        anchors.centerIn: parent
        spacing: 0

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 230
            height: 228

            RestartsWithMotion {
                objectName: "discoveryFolder"
                width: 230
                height: 210
                artwork: Component {
                    HoppingAppsFolder {
                        phase: HoppingAppsFolder.Loading
                        icons: HoppingAppsIcons.icons(loops.shownURLs)
                    }
                }
            }
        }

        Text {
            id: countText
            objectName: "discoveryCount"
            anchors.horizontalCenter: parent.horizontalCenter
            text: String(loops.shownCount)
            textFormat: Text.PlainText
            color: LFTheme.lfPrimaryText
            font.family: LFTheme.monoFamily
            font.pixelSize: 72
            font.weight: Font.Medium
            font.letterSpacing: -3
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: 8

            Text {
                id: foundLine
                objectName: "foundLine"
                anchors.baseline: soFar.baseline
                text: (loops.shownCount === 1 ? "app" : "apps") + " found "
                textFormat: Text.PlainText
                color: quietGrey.value
                font.pixelSize: 15
            }
            Text {
                id: soFar
                text: "so far"
                textFormat: Text.PlainText
                color: LFTheme.lfPrimaryText
                font.family: LFTheme.serifFamily
                font.italic: true
                font.pixelSize: 20
            }
        }

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 260
            height: 30

            IndeterminateBar {
                objectName: "discoveryBar"
                y: 26
                width: 260
                height: 4
            }
        }

        Text {
            id: readingLine
            objectName: "readingLine"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, 320)
            topPadding: 10
            text: root.hasCurrentName ? "Reading " + root.currentName : "Looking in Applications…"
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: LFTheme.lfSecondaryText
            font.family: LFTheme.monoFamily
            font.pointSize: LFToolPage.pointSize(11.5)
        }

        Text {
            objectName: "discoveryHint"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 320
            topPadding: 34
            text: "Names show up as soon as they’re read. Sizes fill in after, so you can pick an app right away."
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            lineHeightMode: Text.FixedHeight
            lineHeight: 12.5 * 1.2 + 3
            color: LFTheme.lfSecondaryText
            font.pointSize: LFToolPage.pointSize(12.5)
        }
    }
}
