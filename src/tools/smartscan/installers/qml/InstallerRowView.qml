import QtQuick
import Corvane.UI

// One installer in the Installers list: its tick box, the disc icon, the file name over where it
// lies and when it came, a tag telling whether its app is installed, and its size. A click
// anywhere on the row ticks or unticks it; while a removal runs nothing does.
Item {
    id: row

    required property string installerId
    required property string fileName
    required property string detail
    required property string tag
    required property bool hasInstalledApp
    required property string sizeText
    required property bool isSelected
    property bool cleaning: false
    property color iconFill: "#F1F1EE"
    // The heading shown above the row when it begins a part of the list; empty for none.
    required property string heading

    signal toggleRequested()

    implicitHeight: headingView.height + body.height
    height: implicitHeight

    LFResultsListHeading {
        id: headingView
        objectName: "installersHeading"
        visible: row.heading.length > 0
        width: row.width
        height: row.heading.length > 0 ? implicitHeight : 0
        title: row.heading
    }

    LFColor { id: installedInk; light: "#167A47"; dark: "#96C3AC" }
    LFColor { id: plainCapsule; builder: LFColor.Twin; light: Qt.rgba(0, 0, 0, 0.05); dark: Qt.rgba(1, 1, 1, 0.07) }

    Item {
        id: body
        objectName: "installerRow"
        y: headingView.height
        width: row.width
        height: Math.max(content.implicitHeight, 20) + 18
        Accessible.role: Accessible.Button
        Accessible.name: row.fileName + ", " + row.detail + ", " + row.tag + ", " + row.sizeText
        Accessible.checkable: true
        Accessible.checked: row.isSelected
        Accessible.onPressAction: row.toggleRequested()

        MouseArea {
            objectName: "installerRowArea"
            anchors.fill: parent
            onClicked: row.toggleRequested()
        }

        Item {
            id: content
            x: 12
            width: row.width - 24
            height: body.height
            implicitHeight: Math.max(names.implicitHeight, 32)

            LFClickArea {
                id: tick
                objectName: "installerTick"
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                enabled: !row.cleaning
                focusRingRadius: 6
                focusRingGap: 2
                onActivated: row.toggleRequested()
                Accessible.role: Accessible.CheckBox
                Accessible.name: (row.isSelected ? "Untick " : "Tick ") + row.fileName
                Accessible.checked: row.isSelected

                LFCheckbox {
                    objectName: "installerCheckbox"
                    size: 20
                    checkState: row.isSelected ? LFCheckbox.On : LFCheckbox.Off
                }
            }

            Rectangle {
                id: icon
                x: tick.width + 11
                anchors.verticalCenter: parent.verticalCenter
                width: 32
                height: 32
                radius: 9
                color: row.iconFill

                LFSymbol {
                    anchors.centerIn: parent
                    name: "opticaldiscdrive"
                    pointSize: 14
                    weight: Font.Medium
                    color: LFTheme.lfSecondaryText
                }
            }

            Column {
                id: names
                x: icon.x + icon.width + 11
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, capsule.x - 8 - x)
                spacing: 2

                LFText {
                    objectName: "installerName"
                    width: parent.width
                    text: row.fileName
                    textFormat: Text.PlainText
                    size: 13.5
                    weight: Font.DemiBold
                    color: LFTheme.lfPrimaryText
                    maximumLineCount: 1
                    elide: Text.ElideMiddle
                }
                LFText {
                    objectName: "installerDetail"
                    width: parent.width
                    text: row.detail
                    textFormat: Text.PlainText
                    size: 11.5
                    color: LFTheme.lfSecondaryText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
            }

            Rectangle {
                id: capsule
                objectName: "installerTagCapsule"
                x: sizeLabel.x - 11 - width
                anchors.verticalCenter: parent.verticalCenter
                width: tagLabel.implicitWidth + 16
                height: tagLabel.implicitHeight + 6
                radius: height / 2
                color: row.hasInstalledApp
                    ? Qt.rgba(installedInk.value.r, installedInk.value.g, installedInk.value.b, 0.1)
                    : plainCapsule.value

                LFText {
                    id: tagLabel
                    objectName: "installerTag"
                    anchors.centerIn: parent
                    text: row.tag
                    textFormat: Text.PlainText
                    size: 11
                    weight: Font.DemiBold
                    color: row.hasInstalledApp ? installedInk.value : LFTheme.lfSecondaryText
                    maximumLineCount: 1
                }
            }

            Text {
                id: sizeLabel
                objectName: "installerSize"
                x: content.width - width
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(70, implicitWidth)
                horizontalAlignment: Text.AlignRight
                text: row.sizeText
                textFormat: Text.PlainText
                color: LFTheme.lfPrimaryText
                font.family: LFTheme.monoFamily
                font.pixelSize: 13
                font.weight: Font.Medium
            }
        }
    }
}
