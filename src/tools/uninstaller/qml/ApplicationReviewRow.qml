import QtQuick
import QtQuick.Controls as Controls
import Corvane.UI
import Corvane.Tools.Uninstaller

// One place the application would lose: its tick, icon, kind with a badge when it is not
// recommended, path and size, and why it is tied to the app as help. A place that cannot be
// ticked is faded and ignores clicks; its help still shows.
Item {
    id: row

    required property int index
    required property string identifier
    required property string categoryName
    required property string path
    required property string sizeText
    required property bool ticked
    required property bool selectable
    required property string badgeTitle
    required property string badgeSymbol
    required property int badgeTone
    required property string evidenceText
    required property string folderKind
    required property string iconPath

    readonly property string helpText: evidenceText

    signal toggled(string identifier)

    objectName: "reviewRow" + index
    implicitHeight: Math.max(26, texts.implicitHeight) + 20
    Accessible.role: Accessible.CheckBox
    Accessible.name: categoryName
    Accessible.checkable: true
    Accessible.checked: ticked
    Accessible.description: evidenceText

    LFColor {
        id: emptyTick
        light: "#C4C4BE"
        dark: "#45454B"
    }

    Rectangle {
        width: row.width
        height: 1
        color: LFTheme.lfLine
    }

    Item {
        objectName: "reviewRowContent"
        x: 4
        width: row.width - 8
        height: row.height
        opacity: row.selectable ? 1 : 0.35

        LFSymbol {
            id: tick
            objectName: "reviewRowTick"
            anchors.verticalCenter: parent.verticalCenter
            name: row.ticked ? "checkmark.square.fill" : "square"
            pointSize: 16
            color: row.ticked ? LFTheme.lfInk : emptyTick.value
        }
        Item {
            id: icon

            anchors.left: tick.right
            anchors.leftMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            width: 30
            height: 26

            Image {
                objectName: "reviewRowAppIcon"
                anchors.centerIn: parent
                visible: row.iconPath.length > 0
                width: 26
                height: 26
                smooth: true
                mipmap: true
                source: row.iconPath.length > 0 ? HoppingAppsIcons.icons([Qt.url("file://" + row.iconPath)])[0] : ""
            }
            LFFolderIcon {
                anchors.fill: parent
                visible: row.iconPath.length === 0
                kind: row.folderKind
            }
        }
        Column {
            id: texts

            anchors.left: icon.right
            anchors.leftMargin: 14
            anchors.right: size.left
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Row {
                spacing: 8

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.categoryName
                    textFormat: Text.PlainText
                    color: LFTheme.lfPrimaryText
                    font.pointSize: LFToolPage.pointSize(13.5)
                    font.weight: Font.DemiBold
                }
                Item {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.badgeTone !== ApplicationReviewRows.NoBadge
                    width: badge.width * 0.9
                    height: badge.height * 0.9

                    LFStatusBadge {
                        id: badge
                        objectName: "reviewRowBadge"
                        anchors.verticalCenter: parent.verticalCenter
                        transformOrigin: Item.Left
                        scale: 0.9
                        title: row.badgeTitle
                        systemImage: row.badgeSymbol
                        tint: row.badgeTone === ApplicationReviewRows.Orange ? LFTheme.lfOrange : LFTheme.systemSecondary
                    }
                }
            }
            Text {
                objectName: "reviewRowPath"
                width: parent.width
                text: row.path
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                maximumLineCount: 1
                color: LFTheme.lfSecondaryText
                font.pointSize: LFToolPage.pointSize(11.5)
            }
        }
        Text {
            id: size

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: row.sizeText
            textFormat: Text.PlainText
            color: LFTheme.lfPrimaryText
            font.family: LFTheme.monoFamily
            font.pixelSize: 13
        }
    }

    TapHandler {
        enabled: row.selectable
        onTapped: row.toggled(row.identifier)
    }
    HoverHandler {
        id: hover
        cursorShape: row.selectable ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
    Controls.ToolTip.visible: hover.hovered && row.evidenceText.length > 0
    Controls.ToolTip.text: row.evidenceText
    Controls.ToolTip.delay: 600
}
