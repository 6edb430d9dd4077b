pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI
import "PageEnvironment.js" as PageEnvironment

// A tool's start card: its folder on the left and, on the right, an eyebrow, a headline
// with one word in the display face, a two-line message, the ticked promises and the start
// button. Wide where 996 points fit, else compact at 78 %. Every row, and the folder's
// drop, follows the page's arrival and departure; the folder sits in the idle slot of the
// hero-folder hand-over.
Item {
    id: root

    // A folder colour name; it also tints the eyebrow's name and the check marks.
    property string color: "orange"
    property string folderTitle
    property string folderSubtitle
    property string headline
    property string accentWord
    property string message
    property var promises: []
    property string actionTitle
    // Functions without arguments, run by the buttons.
    property var action: null
    // Both present, or no second button.
    property var secondaryTitle: undefined
    property var secondaryAction: null
    property string folderValue
    // The tool's own folder scene; null: the standard folder.
    property Component illustration: null
    // The tool's name for the eyebrow; undefined: none. ToolIdlePage sets its own.
    property var name: undefined

    // The page transition, read from the nearest page that declares pageArrival.
    readonly property Item pageEnvironment: PageEnvironment.find(parent, "pageArrival")
    property real arrival: pageEnvironment ? pageEnvironment.pageArrival : 1
    property real departure: pageEnvironment && pageEnvironment.pageDeparture !== undefined
                             ? pageEnvironment.pageDeparture : 0

    readonly property var layout: LFToolPage.idleLayout(width)
    readonly property bool hasName: name !== undefined && name !== null
    readonly property bool hasSecondary: secondaryTitle !== undefined && secondaryTitle !== null
                                         && typeof secondaryAction === "function"
    readonly property var headlineParts: LFToolPage.headline(headline, accentWord)

    // The wide layout's needs, so an unsized hero takes it.
    implicitWidth: 996
    implicitHeight: 420

    LFColor {
        id: deep
        builder: LFColor.FolderDeep
        folder: root.color
    }
    LFColor {
        id: messageColor
        light: "#55555A"
        dark: "#B4B4BA"
    }
    LFColor {
        id: promiseColor
        light: "#2B2B2E"
        dark: "#D6D6D8"
    }
    // The check marks' discs: a pale wash of the folder colour, leaned toward its deep
    // shade on a desk.
    readonly property var discTable: ({
        orange: ["#FBE9DC", "#C2530B"], blue: ["#E6EEFC", "#2459C8"], teal: ["#E3F2F1", "#0D7474"],
        purple: ["#F0E8FC", "#6F3BC8"], coral: ["#FBE6E2", "#C2402B"], green: ["#DDF1E6", "#167A47"],
        graphite: ["#ECECE8", "#4A4A50"], amber: ["#FBEFD3", "#C9850F"], pink: ["#F8E4F2", "#A8328F"]
    })
    readonly property var disc: discTable[color] !== undefined ? discTable[color] : discTable.orange
    LFColor {
        id: discColor
        builder: LFColor.DeskCard
        light: root.disc[0]
        dark: "#26262A"
        hue: root.disc[1]
    }

    // A row of the text column entering and leaving with the page by its stagger slot.
    component StaggeredRow: Item {
        id: row
        property int slot: 0
        property real arrival: 1
        property real departure: 0
        opacity: LFMotion.staggerOpacity(slot, arrival, departure)
        transform: Translate { y: LFMotion.staggerOffset(row.slot, row.arrival, row.departure) }
    }

    Row {
        id: body
        objectName: "idleHeroBody"
        x: (root.width - root.layout.frameWidth) / 2
        y: (root.height - root.layout.frameHeight) / 2
        width: root.layout.frameWidth
        height: root.layout.frameHeight
        spacing: root.layout.gap

        HeroFolderSlot {
            id: slot
            objectName: "idleFolderSlot"
            width: 360 * root.layout.scale
            height: 330 * root.layout.scale
            isScanning: false
            drop: LFToolPage.idleFolderDrop(root.arrival, root.departure)
            folder: Component {
                ToolFolderDrawing {
                    illustration: root.illustration
                    color: root.color
                    papers: 3
                    isFilling: false
                    title: root.folderTitle
                    subtitle: root.folderSubtitle
                    value: root.folderValue
                }
            }
        }

        Column {
            id: column
            objectName: "idleHeroColumn"
            width: root.layout.columnWidth
            spacing: 20

            StaggeredRow {
                objectName: "eyebrowRow"
                slot: 0
                arrival: root.arrival
                departure: root.departure
                width: column.width
                height: eyebrow.implicitHeight

                Row {
                    id: eyebrow
                    Text {
                        objectName: "eyebrowName"
                        visible: root.hasName
                        text: root.hasName ? String(root.name).toUpperCase() : ""
                        textFormat: Text.PlainText
                        color: deep.value
                        font.family: LFTheme.monoFamily
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                        font.letterSpacing: 1.1
                    }
                    Text {
                        objectName: "eyebrowText"
                        text: (root.hasName ? "  ·  Ready to scan" : "Ready to scan").toUpperCase()
                        textFormat: Text.PlainText
                        color: LFTheme.lfTertiaryText
                        font.family: LFTheme.monoFamily
                        font.pixelSize: 11
                        font.weight: Font.Medium
                        font.letterSpacing: 1.1
                    }
                }
            }

            StaggeredRow {
                objectName: "headlineRow"
                slot: 1
                arrival: root.arrival
                departure: root.departure
                width: column.width
                height: headlineLine.height

                // One line: the parts share a baseline and shrink together to 80 % before
                // the line is cut with an ellipsis.
                Item {
                    id: headlineLine
                    readonly property real naturalWidth: before.implicitWidth + accent.implicitWidth + after.implicitWidth
                    readonly property real ascent: Math.max(before.baselineOffset, accent.visible ? accent.baselineOffset : 0)
                    readonly property real fit: naturalWidth > 0 ? Math.max(0.8, Math.min(1, parent.width / naturalWidth)) : 1
                    // The width the parts have before scaling.
                    readonly property real room: width / fit
                    width: parent.width
                    height: Math.max(before.implicitHeight, accent.visible ? accent.implicitHeight : 0) * fit

                    Item {
                        width: headlineLine.room
                        height: parent.height / headlineLine.fit
                        scale: headlineLine.fit
                        transformOrigin: Item.TopLeft

                        Text {
                            id: before
                            objectName: "headlineBefore"
                            y: headlineLine.ascent - baselineOffset
                            width: Math.min(implicitWidth, headlineLine.room)
                            text: root.headlineParts.before
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            color: LFTheme.lfPrimaryText
                            font.pixelSize: 36
                            font.weight: Font.DemiBold
                            font.letterSpacing: -1
                        }
                        Text {
                            id: accent
                            objectName: "headlineAccent"
                            x: before.width
                            y: headlineLine.ascent - baselineOffset
                            width: Math.max(0, Math.min(implicitWidth, headlineLine.room - x))
                            visible: root.headlineParts.accented
                            text: visible ? root.accentWord : ""
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            color: LFTheme.lfPrimaryText
                            font.family: LFTheme.serifFamily
                            font.italic: true
                            font.pixelSize: 42
                            font.weight: Font.Normal
                            font.letterSpacing: -1
                        }
                        Text {
                            id: after
                            objectName: "headlineAfter"
                            x: before.width + (accent.visible ? accent.width : 0)
                            y: headlineLine.ascent - baselineOffset
                            width: Math.max(0, Math.min(implicitWidth, headlineLine.room - x))
                            text: root.headlineParts.after
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            color: LFTheme.lfPrimaryText
                            font.pixelSize: 36
                            font.weight: Font.DemiBold
                            font.letterSpacing: -1
                        }
                    }
                }
            }

            StaggeredRow {
                objectName: "messageRow"
                slot: 2
                arrival: root.arrival
                departure: root.departure
                width: column.width
                height: messageText.height

                Text {
                    id: messageText
                    objectName: "message"
                    width: parent.width
                    // Two lines are always kept for it.
                    height: 2 * lineHeight
                    text: root.message
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    lineHeightMode: Text.FixedHeight
                    lineHeight: messageMetrics.height + 4
                    color: messageColor.value
                    font.pixelSize: 15
                }
                FontMetrics {
                    id: messageMetrics
                    font: messageText.font
                }
            }

            Column {
                objectName: "promises"
                width: column.width
                spacing: 10

                Repeater {
                    model: root.promises

                    delegate: StaggeredRow {
                        id: promise
                        required property int index
                        required property string modelData
                        objectName: "promise"
                        slot: 3 + index
                        arrival: root.arrival
                        departure: root.departure
                        width: column.width
                        height: Math.max(promiseText.implicitHeight, check.y + check.height)

                        Rectangle {
                            id: check
                            // The disc's centre sits 4 points above the text's baseline.
                            y: Math.max(0, promiseText.baselineOffset - 4 - height / 2)
                            width: 22
                            height: 22
                            radius: 11
                            color: discColor.value

                            LFSymbol {
                                anchors.centerIn: parent
                                name: "checkmark"
                                pointSize: 10
                                weight: Font.Black
                                color: deep.value
                            }
                        }
                        Text {
                            id: promiseText
                            objectName: "promiseText"
                            x: check.width + 10
                            y: Math.max(0, check.height / 2 + 4 - baselineOffset)
                            width: parent.width - x
                            text: promise.modelData
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            color: promiseColor.value
                            font.pointSize: LFToolPage.pointSize(13.5)
                        }
                    }
                }
            }

            StaggeredRow {
                objectName: "buttonsRow"
                slot: 6
                arrival: root.arrival
                departure: root.departure
                width: column.width
                height: buttons.height + 6

                Row {
                    id: buttons
                    y: 6
                    spacing: 10

                    LFPrimaryButton {
                        objectName: "startButton"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.actionTitle
                        onClicked: {
                            if (typeof root.action === "function")
                                root.action()
                        }
                    }
                    LFSecondaryButton {
                        objectName: "secondaryButton"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.hasSecondary
                        text: root.hasSecondary ? String(root.secondaryTitle) : ""
                        onClicked: {
                            if (typeof root.secondaryAction === "function")
                                root.secondaryAction()
                        }
                    }
                }
            }
        }
    }
}
