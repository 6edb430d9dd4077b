pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI
import Corvane.UI.Remove

// The live list of a quit step: each app with "Quitting…", "Waiting for you to save…" or
// "Closed", redrawn whenever the quitter's statuses change.
Rectangle {
    id: root

    // The dialog's quitter; its entries are {id, name, iconBundle, status, statusText}.
    property QtObject quitter

    implicitHeight: column.implicitHeight
    radius: 14
    color: LFTheme.lfCard
    border.width: 1
    border.color: edge.value

    LFColor {
        id: edge
        builder: LFColor.Twin
        light: Qt.rgba(0, 0, 0, 0.06)
        dark: Qt.rgba(1, 1, 1, 0.084)
    }
    LFColor {
        id: divider
        builder: LFColor.Twin
        light: Qt.rgba(0, 0, 0, 0.05)
        dark: Qt.rgba(1, 1, 1, 0.07)
    }
    LFColor {
        id: waitingInk
        light: "#8E5A1C"
        dark: "#CCB599"
    }
    LFColor {
        id: closedInk
        light: "#1F8A55"
        dark: "#9ACAB2"
    }

    Column {
        id: column
        width: parent.width

        Repeater {
            model: root.quitter ? root.quitter.entries : null

            delegate: Column {
                id: entry
                required property string appId
                required property string name
                required property url iconBundle
                required property int status
                required property string statusText
                required property int index
                readonly property bool closed: status === LFAppQuitterModel.Status.Closed
                readonly property color ink: closed ? closedInk.value
                    : status === LFAppQuitterModel.Status.Waiting ? waitingInk.value : LFTheme.lfSecondaryText

                objectName: "quittingEntry_" + appId
                width: column.width

                Rectangle {
                    visible: entry.index > 0
                    width: parent.width
                    height: 1
                    color: divider.value
                }
                Item {
                    width: parent.width
                    height: 24 + 22

                    Row {
                        anchors.left: parent.left
                        anchors.leftMargin: 14
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 10
                        LFHeldAppIcons {
                            anchors.verticalCenter: parent.verticalCenter
                            bundles: [entry.iconBundle]
                            size: 24
                        }
                        LFText {
                            anchors.verticalCenter: parent.verticalCenter
                            objectName: "quittingName"
                            text: entry.name
                            size: 13.5
                            weight: Font.DemiBold
                            color: LFTheme.lfPrimaryText
                        }
                    }
                    Row {
                        anchors.right: parent.right
                        anchors.rightMargin: 14
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6

                        // A small spinning arc while the app is still running.
                        Item {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: !entry.closed
                            width: 12
                            height: 12
                            LFPaintedPath {
                                anchors.fill: parent
                                strokeColor: entry.ink
                                strokeWidth: 1.6
                                capStyle: Qt.RoundCap
                                path: LFPathData.angleArc(6, 6, 5, 5, 0, 270)
                            }
                            RotationAnimator on rotation {
                                running: parent.visible
                                from: 0
                                to: 360
                                duration: 900
                                loops: Animation.Infinite
                            }
                        }
                        LFSymbol {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: entry.closed
                            name: "checkmark"
                            pointSize: 12
                            weight: Font.DemiBold
                            color: entry.ink
                        }
                        Text {
                            objectName: "quittingStatus"
                            anchors.verticalCenter: parent.verticalCenter
                            text: entry.statusText
                            font.pixelSize: 12
                            font.weight: Font.DemiBold
                            color: entry.ink
                        }
                    }
                }
            }
        }
    }
}
