import QtQuick
import Corvane.UI
import Corvane.Tools.Uninstaller

// What App Uninstaller shows while one application is inspected: its icon bobbing above a
// purple folder that slips drop into, the bytes found so far and the places checked.
// Without progress (before the first report) a grey square stands in for the icon.
Item {
    id: root

    property bool hasProgress: false
    property string applicationName: ""
    property string bundlePath: ""
    property int checkedPlaces: 0
    property int totalPlaces: 0
    property real bytesFound: 0
    property string currentPlace: ""
    property bool hasCurrentPlace: false
    property bool reduceMotion: LFMotion.reduceMotion
    property bool bobs: false
    property real lift: 0

    readonly property real fraction: ApplicationInspectingPicture.fraction(hasProgress, checkedPlaces, totalPlaces)
    readonly property string statusLine: ApplicationInspectingPicture.statusLine(hasProgress, checkedPlaces,
                                                                                 totalPlaces)

    implicitWidth: 360
    implicitHeight: column.implicitHeight

    Accessible.role: Accessible.StaticText
    Accessible.name: ApplicationInspectingPicture.accessibilityLabel(hasProgress, applicationName, checkedPlaces,
                                                                     totalPlaces)

    Component.onCompleted: bobs = !reduceMotion

    SequentialAnimation on lift {
        running: root.bobs
        loops: Animation.Infinite

        NumberAnimation {
            from: 0
            to: 4
            duration: 1200
            easing.type: Easing.InOutQuad
        }
        NumberAnimation {
            from: 4
            to: 0
            duration: 1200
            easing.type: Easing.InOutQuad
        }
    }

    LFColor {
        id: trackColor
        light: "#EFEFEB"
        dark: "#26262A"
    }
    LFColor {
        id: fillColor
        builder: LFColor.DeskTinted
        light: "#6F3BC8"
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
            objectName: "inspectingScene"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 360
            height: 330

            LFFolder {
                objectName: "inspectingFolder"
                x: (parent.width - width) / 2
                y: 186
                width: 180
                height: 140
                color: "purple"
                papers: ApplicationInspectingPicture.folderPapers(root.hasProgress, root.bytesFound)
            }
            Loader {
                objectName: "slipsLoader"
                anchors.fill: parent
                active: !root.reduceMotion
                sourceComponent: GatheredSlipsLayer {}
            }
            Item {
                objectName: "inspectingIcon"
                x: (parent.width - width) / 2
                y: root.bobs ? -root.lift : 0
                width: 88
                height: 88

                LFShadow {
                    anchors.fill: parent
                    visible: root.hasProgress
                    cornerRadius: 20
                    radius: 10
                    offsetY: 6
                    color: Qt.rgba(0, 0, 0, 0.18)
                }
                Image {
                    objectName: "inspectingAppIcon"
                    anchors.fill: parent
                    visible: root.hasProgress
                    smooth: true
                    mipmap: true
                    source: root.hasProgress && root.bundlePath.length > 0
                            ? HoppingAppsIcons.icons([Qt.url("file://" + root.bundlePath)])[0] : ""
                }
                Rectangle {
                    objectName: "inspectingPlaceholder"
                    anchors.fill: parent
                    visible: !root.hasProgress
                    radius: 20
                    color: trackColor.value
                }
            }
        }

        Text {
            objectName: "foundText"
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: 14
            text: ApplicationInspectingPicture.foundText(root.hasProgress, root.bytesFound)
            textFormat: Text.PlainText
            color: LFTheme.lfPrimaryText
            font.family: LFTheme.monoFamily
            font.pixelSize: 34
            font.weight: Font.Medium
            font.letterSpacing: -1.2
        }

        Row {
            objectName: "gatheringLine"
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: 4

            Text {
                anchors.baseline: gatheredName.baseline
                text: "Gathering everything "
                textFormat: Text.PlainText
                color: quietGrey.value
                font.pixelSize: 14
            }
            Text {
                id: gatheredName
                objectName: "gatheringName"
                text: ApplicationInspectingPicture.gatheringName(root.hasProgress, root.applicationName)
                textFormat: Text.PlainText
                color: LFTheme.lfPrimaryText
                font.family: LFTheme.serifFamily
                font.italic: true
                font.pixelSize: 19
            }
            Text {
                anchors.baseline: gatheredName.baseline
                text: " left around"
                textFormat: Text.PlainText
                color: quietGrey.value
                font.pixelSize: 14
            }
        }

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 300
            topPadding: 22
            spacing: 8

            Item {
                objectName: "inspectingBar"
                width: parent.width
                height: 5

                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: trackColor.value
                }
                Rectangle {
                    objectName: "inspectingBarFill"
                    height: parent.height
                    radius: height / 2
                    color: fillColor.value
                    width: Math.max(parent.width * root.fraction, 6)

                    Behavior on width {
                        SpringAnimation {
                            spring: LFMotion.lfSpring.spring
                            damping: LFMotion.lfSpring.damping
                            epsilon: 0.25
                        }
                    }
                }
            }

            Item {
                width: parent.width
                height: Math.max(statusText.implicitHeight, placeText.implicitHeight)

                Text {
                    id: statusText
                    objectName: "statusLine"
                    anchors.left: parent.left
                    text: root.statusLine
                    textFormat: Text.PlainText
                    color: LFTheme.lfSecondaryText
                    font.pointSize: LFToolPage.pointSize(11.5)
                }
                Text {
                    id: placeText
                    objectName: "currentPlace"
                    anchors.right: parent.right
                    width: Math.min(implicitWidth, parent.width - statusText.implicitWidth - 8)
                    visible: root.hasCurrentPlace
                    text: root.currentPlace
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    color: LFTheme.lfSecondaryText
                    font.family: LFTheme.monoFamily
                    font.pointSize: LFToolPage.pointSize(11.5)
                }
            }
        }
    }
}
