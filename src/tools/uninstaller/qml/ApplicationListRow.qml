pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.Tools.Uninstaller

// One installed application in the list: its icon, name (with the Unused badge and the running
// dot), when it was last opened, and its size with its related data once measured, a shimmer
// before. The chosen row sits on a raised card. A click anywhere in the row chooses it.
Item {
    id: root

    required property string bundlePath
    required property url bundleURL
    required property string displayName
    required property string subtitle
    required property bool isUnused
    required property bool isRunning
    required property bool sizesAreCalculated
    required property string sizeText
    required property bool isSelected
    signal chosen()

    implicitHeight: 38 + 20
    Accessible.role: Accessible.Button
    Accessible.name: displayName + ", " + subtitle + (sizesAreCalculated ? ", " + sizeText : "")
    Accessible.onPressAction: root.chosen()

    LFColor { id: badgeInk; light: "#54456A"; dark: "#B2ABBC" }
    LFColor { id: badgeFill; light: "#E9E2F0"; dark: "#292035" }
    LFColor { id: runningGreen; builder: LFColor.DeskTinted; light: "#167A47" }

    LFShadow {
        anchors.fill: parent
        visible: root.isSelected
        cornerRadius: 14
        radius: 1
        offsetY: 1
        color: Qt.rgba(0, 0, 0, 0.05)
    }
    LFShadow {
        anchors.fill: parent
        visible: root.isSelected
        cornerRadius: 14
        radius: 11
        offsetY: 8
        color: Qt.rgba(0, 0, 0, 0.08)
    }
    Rectangle {
        objectName: "selectionCard"
        anchors.fill: parent
        visible: root.isSelected
        radius: 14
        color: LFTheme.lfCard
    }

    Row {
        id: content
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 24
        spacing: 12

        LFAppIcon {
            objectName: "rowIcon"
            anchors.verticalCenter: parent.verticalCenter
            applicationURL: root.bundleURL
            size: 38
        }
        Column {
            id: texts
            anchors.verticalCenter: parent.verticalCenter
            width: content.width - 38 - 6 - 3 * content.spacing - sizeSlot.width
            spacing: 2

            Row {
                spacing: 7
                width: parent.width

                LFText {
                    id: name
                    objectName: "rowName"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, texts.width - (badge.visible ? badge.width + 7 : 0)
                                    - (dot.visible ? 13 : 0))
                    text: root.displayName
                    size: 13.5
                    weight: Font.DemiBold
                    color: LFTheme.lfPrimaryText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                Rectangle {
                    id: badge
                    objectName: "unusedBadge"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.isUnused
                    width: badgeText.implicitWidth + 14
                    height: badgeText.implicitHeight + 4
                    radius: 6
                    color: badgeFill.value

                    LFText {
                        id: badgeText
                        anchors.centerIn: parent
                        text: "Unused"
                        size: 10.5
                        weight: Font.DemiBold
                        color: badgeInk.value
                    }
                }
                Rectangle {
                    id: dot
                    objectName: "runningDot"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.isRunning
                    width: 6
                    height: 6
                    radius: 3
                    color: runningGreen.value

                    HoverHandler { id: dotHover }
                    ToolTip.visible: dotHover.hovered
                    ToolTip.text: "Running"
                }
            }
            LFText {
                objectName: "rowSubtitle"
                width: parent.width
                text: root.subtitle
                size: 11.5
                color: LFTheme.lfSecondaryText
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }
        Item {
            width: 6
            height: 1
        }
        Item {
            id: sizeSlot
            anchors.verticalCenter: parent.verticalCenter
            width: root.sizesAreCalculated ? sizeLabel.implicitWidth : 54
            height: Math.max(sizeLabel.implicitHeight, 10)

            LFText {
                id: sizeLabel
                objectName: "rowSize"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: root.sizesAreCalculated
                text: root.sizeText
                size: 12.5
                family: LFTheme.monoFamily
                color: LFTheme.lfPrimaryText
            }
            ShimmerBar {
                objectName: "rowSizeShimmer"
                anchors.verticalCenter: parent.verticalCenter
                visible: !root.sizesAreCalculated
                width: 54
                height: 10
            }
        }
    }

    LFClickArea {
        objectName: "rowArea"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        focusRingRadius: 14
        focusRingGap: 1
        Accessible.ignored: true
        onActivated: root.chosen()
    }
}
