pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI
import Corvane.Tools.Developer

// One finding a stopped or failed scan kept: its icon, name, count, risk and size, and when
// opened the reasons behind it and its first twelve parts, each of which can be pinned so it
// is never cleaned. Opening starts closed every time the row is made.
Column {
    id: row

    required property int index
    required property string name
    required property string symbol
    required property string countLine
    required property string risk
    required property string sizeText
    required property string explanation
    required property string possibleEffect
    required property string recoverability
    required property string rule
    required property int partCount
    required property string partsHeader
    required property string overflowLine
    // The page whose pins the parts read and change.
    required property DeveloperFilesPageModel page

    property bool isExpanded: false

    readonly property color ink: LFTheme.lfInk
    readonly property color green: greenColor.value

    LFColor { id: greenColor; builder: LFColor.DeskTinted; light: "#167A47" }

    spacing: 13
    Accessible.role: Accessible.Grouping
    Accessible.name: row.name

    Row {
        id: header
        width: row.width
        spacing: 14

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            radius: 11
            color: Qt.alpha(row.ink, 0.12)

            LFSymbol {
                anchors.centerIn: parent
                pointSize: LFTheme.fontTitle3
                name: row.symbol
                color: row.ink
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, header.width - 44 - riskBadge.width - size.width - chevron.width - 4 * header.spacing)
            spacing: 3

            LFText {
                objectName: "findingName"
                width: parent.width
                text: row.name
                size: 15
                weight: Font.DemiBold
                color: LFTheme.lfPrimaryText
                elide: Text.ElideRight
            }
            LFText {
                objectName: "findingCountLine"
                width: parent.width
                text: row.countLine
                size: LFTheme.fontCaption
                color: LFTheme.lfSecondaryText
                elide: Text.ElideRight
            }
        }
        LFRiskBadge {
            id: riskBadge
            anchors.verticalCenter: parent.verticalCenter
            risk: row.risk
        }
        LFText {
            id: size
            objectName: "findingSize"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(82, implicitWidth)
            text: row.sizeText
            size: 15
            weight: Font.DemiBold
            horizontalAlignment: Text.AlignRight
            color: LFTheme.lfPrimaryText
        }
        LFSymbol {
            id: chevron
            objectName: "findingChevron"
            anchors.verticalCenter: parent.verticalCenter
            pointSize: 13
            name: row.isExpanded ? "chevron.up" : "chevron.down"
            color: LFTheme.lfSecondaryText
            // Read out for the chevron; kept apart from the symbol's own name.
            readonly property string spokenLabel: (row.isExpanded ? "Hide details for " : "Show details for ") + row.name
            Accessible.role: Accessible.Button
            Accessible.name: chevron.spokenLabel
            Accessible.onPressAction: row.isExpanded = !row.isExpanded

            TapHandler {
                onTapped: row.isExpanded = !row.isExpanded
            }
        }
    }

    Rectangle {
        visible: row.isExpanded
        width: row.width
        height: 1
        color: LFTheme.lfHairline
    }

    // A label column and a value column that wraps and never truncates.
    Column {
        objectName: "findingDetailRows"
        visible: row.isExpanded
        width: row.width
        spacing: 8

        Repeater {
            model: [
                ["Why it appears", row.explanation],
                ["Possible effect", row.possibleEffect],
                ["Recoverability", row.recoverability],
                ["Rule", row.rule],
                ["Preflight", "Required again for every individual file before cleanup"]
            ]
            delegate: Row {
                id: detail
                required property var modelData
                spacing: 18

                LFText {
                    width: 120
                    text: detail.modelData[0]
                    size: LFTheme.fontCallout
                    color: LFTheme.lfSecondaryText
                }
                LFText {
                    width: Math.max(0, row.width - 120 - 18)
                    text: detail.modelData[1]
                    size: LFTheme.fontCallout
                    color: LFTheme.lfPrimaryText
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    Rectangle {
        visible: row.isExpanded && row.partCount > 0
        width: row.width
        height: 1
        color: LFTheme.lfHairline
    }

    Column {
        objectName: "findingParts"
        visible: row.isExpanded && row.partCount > 0
        width: row.width
        spacing: 8

        Item {
            width: parent.width
            height: partsTitle.implicitHeight

            LFText {
                id: partsTitle
                text: row.partsHeader
                size: 15
                weight: Font.DemiBold
                color: LFTheme.lfPrimaryText
            }
            LFText {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "Pin anything that should never be cleaned"
                size: LFTheme.fontCaption
                color: LFTheme.lfSecondaryText
            }
        }
        Repeater {
            objectName: "partRows"
            model: row.isExpanded ? row.page.partsOf(row.index) : null
            delegate: Rectangle {
                id: part
                required property string displayName
                required property string prefix
                required property string line
                required property string sizeText
                required property bool pinned

                objectName: "partRow"
                width: row.width
                height: partRow.implicitHeight + 18
                radius: 9
                color: part.pinned ? Qt.alpha(row.green, 0.08) : Qt.alpha(LFTheme.lfSecondaryText, 0.05)

                Row {
                    id: partRow
                    x: 9
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 18
                    spacing: 11

                    LFSymbol {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 22
                        pointSize: 13
                        name: part.pinned ? "pin.fill" : "folder"
                        color: part.pinned ? row.green : row.ink
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(0, partRow.width - 22 - partSize.width - pin.width - 3 * partRow.spacing)
                        spacing: 2

                        LFText {
                            objectName: "partName"
                            width: parent.width
                            text: part.displayName
                            size: LFTheme.fontCallout
                            weight: Font.DemiBold
                            color: LFTheme.lfPrimaryText
                            elide: Text.ElideRight
                        }
                        LFText {
                            objectName: "partLine"
                            width: parent.width
                            text: part.line
                            size: LFTheme.fontCaption
                            color: LFTheme.lfSecondaryText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                    }
                    LFText {
                        id: partSize
                        anchors.verticalCenter: parent.verticalCenter
                        text: part.sizeText
                        size: LFTheme.fontCaption
                        weight: Font.DemiBold
                        color: LFTheme.lfPrimaryText
                    }
                    LFSecondaryButton {
                        id: pin
                        objectName: "pinButton"
                        anchors.verticalCenter: parent.verticalCenter
                        text: part.pinned ? "Unpin" : "Pin"
                        systemImage: part.pinned ? "pin.slash" : "pin"
                        onClicked: row.page.togglePin(part.prefix)
                    }
                }
            }
        }
        LFText {
            objectName: "partsOverflow"
            visible: row.overflowLine.length > 0
            width: parent.width
            text: row.overflowLine
            size: LFTheme.fontCaption
            color: LFTheme.lfSecondaryText
            wrapMode: Text.Wrap
        }
    }
}
