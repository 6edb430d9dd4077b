pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Corvane.UI
import Corvane.Tools.Updates

// One update on the Updates page: the app's icon and name, where the update comes from and when
// the app was last used, the installed and the new version, the download's size, two lines of
// the release notes, the hand-off button and "What’s new", which opens the full notes under it.
// A sticky note may stand on its corner. Names, versions and notes come from bundles and the
// network and are drawn as plain text. The card lifts a little under the pointer.
Item {
    id: root

    required property string candidateID
    required property string displayName
    required property string bundleIdentifier
    required property string applicationURL
    required property bool isOwnUpdater
    required property string sourceLine
    required property string installedVersion
    required property string availableVersion
    required property string sizeText
    required property string notesSummary
    required property string notesText
    required property string notesTitle
    required property string releasedText
    required property string handOffTitle
    required property string handOffSymbol
    required property string handOffHelp
    // The sticky note's text; empty for none.
    required property string note
    property bool isBusy: false

    readonly property bool showsNotes: notesPopup.opened
    readonly property bool isHovered: hover.hovered
    readonly property var hoverSpring: LFMotion.spring(0.45, 0.82)

    signal update()

    implicitHeight: column.implicitHeight + 36
    Accessible.role: Accessible.Grouping
    Accessible.name: displayName

    LFColor { id: quietText; light: "#55555A"; dark: "#B4B4BA" }
    LFColor { id: notesInk; light: "#2B2B2E"; dark: "#D6D6D8" }

    HoverHandler {
        id: hover
    }

    // 0 at rest, 1 lifted 2 points.
    property real lift: isHovered ? 1 : 0
    Behavior on lift {
        enabled: !LFMotion.reduceMotion
        SpringAnimation { spring: root.hoverSpring.spring; damping: root.hoverSpring.damping; epsilon: 0.005 }
    }
    transform: Translate { y: -2 * root.lift }

    LFCardSurface {
        anchors.fill: parent
        cornerRadius: 20
    }

    Column {
        id: column
        x: 18
        y: 18
        width: Math.max(0, root.width - 36)
        spacing: 14

        Row {
            id: identityRow
            width: parent.width
            spacing: 12

            LFAppIcon {
                anchors.verticalCenter: parent.verticalCenter
                applicationURL: root.applicationURL
                bundleIdentifier: root.bundleIdentifier
                fallbackSystemImage: "app.dashed"
                size: 44
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                // Clear of the sticky note on the card's corner, when there is one.
                width: Math.max(0, identityRow.width - 44 - identityRow.spacing - (root.note.length > 0 ? 80 : 0))
                spacing: 3

                LFText {
                    objectName: "cardName"
                    width: parent.width
                    text: root.displayName
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    size: 15
                    weight: Font.DemiBold
                    color: LFTheme.lfPrimaryText
                }
                LFText {
                    objectName: "cardSource"
                    width: parent.width
                    text: root.sourceLine
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    size: 11.5
                    color: quietText.value
                }
            }
        }

        Item {
            id: versionRow
            width: parent.width
            height: Math.max(installed.height, size.implicitHeight)

            // The stamps share what the size leaves, the new version first.
            readonly property real stampRoom: Math.max(0, width - arrow.width - 2 * 8 - 6
                                                       - (size.visible ? size.implicitWidth : 0))

            LFVersionStamp {
                id: installed
                objectName: "installedVersion"
                anchors.verticalCenter: parent.verticalCenter
                text: root.installedVersion
                isNew: false
                maximumWidth: Math.max(40, versionRow.stampRoom - available.width)
            }
            LFSymbol {
                id: arrow
                anchors.verticalCenter: parent.verticalCenter
                x: installed.width + 8
                name: "arrow.right"
                pointSize: 11
                weight: Font.DemiBold
                color: LFTheme.lfSecondaryText
            }
            LFVersionStamp {
                id: available
                objectName: "availableVersion"
                anchors.verticalCenter: parent.verticalCenter
                x: arrow.x + arrow.width + 8
                text: root.availableVersion
                isNew: true
                maximumWidth: Math.max(40, versionRow.stampRoom / 2)
            }
            Text {
                id: size
                objectName: "cardSize"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: root.sizeText.length > 0
                text: root.sizeText
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.family: LFTheme.monoFamily
                color: LFTheme.lfPrimaryText
            }
        }

        Text {
            id: summary
            objectName: "notesSummary"
            width: parent.width
            // Two lines are always kept, so the buttons of a row of cards line up.
            height: 2 * lineHeight
            text: root.notesSummary
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight

            HoverHandler { id: summaryHover }
            ToolTip.visible: summary.truncated && summaryHover.hovered
            ToolTip.text: summary.text
            font.pixelSize: 12
            lineHeightMode: Text.FixedHeight
            lineHeight: summaryMetrics.height + 2
            color: quietText.value

            FontMetrics {
                id: summaryMetrics
                font.pixelSize: 12
            }
        }

        Row {
            id: actionRow
            width: parent.width
            spacing: 8

            LFCardButton {
                id: handOff
                objectName: "handOffButton"
                width: Math.max(0, actionRow.width - notesButton.width - actionRow.spacing)
                text: root.handOffTitle
                systemImage: root.handOffSymbol
                isProminent: false
                enabled: !root.isBusy
                opacity: enabled ? 1 : 0.45
                hoverEnabled: true
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: root.handOffHelp
                onClicked: root.update()
            }
            LFCardButton {
                id: notesButton
                objectName: "notesButton"
                text: "What\u2019s new"
                isProminent: false
                onClicked: notesPopup.open()

                T.Popup {
                    id: notesPopup
                    objectName: "notesPopover"
                    // Under the button, its middle on the button's.
                    x: (notesButton.width - width) / 2
                    y: notesButton.height + 8
                    width: 360
                    // Kept inside the window when the card stands at its edge.
                    margins: 12
                    padding: 18
                    implicitHeight: implicitContentHeight + topPadding + bottomPadding
                    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
                    focus: true

                    background: LFCardSurface { cornerRadius: 14 }

                    contentItem: Column {
                        spacing: 12

                        Row {
                            id: notesHeader
                            width: parent.width
                            spacing: 10

                            LFAppIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                applicationURL: root.applicationURL
                                bundleIdentifier: root.bundleIdentifier
                                fallbackSystemImage: "app.dashed"
                                size: 32
                            }
                            Column {
                                anchors.verticalCenter: parent.verticalCenter
                                width: Math.max(0, notesHeader.width - 32 - notesHeader.spacing)
                                spacing: 2

                                LFText {
                                    objectName: "notesTitle"
                                    width: parent.width
                                    text: root.notesTitle
                                    textFormat: Text.PlainText
                                    maximumLineCount: 1
                                    elide: Text.ElideRight
                                    size: 14
                                    weight: Font.DemiBold
                                    color: LFTheme.lfPrimaryText
                                }
                                LFText {
                                    objectName: "notesReleased"
                                    visible: root.releasedText.length > 0
                                    width: parent.width
                                    text: root.releasedText
                                    textFormat: Text.PlainText
                                    size: 11.5
                                    color: LFTheme.lfSecondaryText
                                }
                            }
                        }
                        Flickable {
                            id: notesScroll
                            objectName: "notesScroll"
                            width: parent.width
                            height: Math.min(280, notes.implicitHeight)
                            contentWidth: width
                            contentHeight: notes.implicitHeight
                            clip: true
                            boundsBehavior: Flickable.StopAtBounds
                            ScrollBar.vertical: ScrollBar {
                                policy: notesScroll.contentHeight > notesScroll.height ? ScrollBar.AlwaysOn
                                                                                      : ScrollBar.AsNeeded
                            }

                            TextEdit {
                                id: notes
                                objectName: "notesText"
                                width: notesScroll.width
                                text: root.notesText
                                textFormat: TextEdit.PlainText
                                readOnly: true
                                selectByMouse: true
                                wrapMode: TextEdit.Wrap
                                font.pointSize: LFToolPage.pointSize(12.5)
                                color: notesInk.value
                                selectionColor: Qt.rgba(0.33, 0.15, 0.66, 0.25)
                                selectedTextColor: notesInk.value
                            }
                        }
                    }
                }
            }
        }
    }

    LFStickyNote {
        objectName: "bigOneNote"
        visible: root.note.length > 0
        x: root.width - noteWidth + 10
        y: -22
        text: root.note
        tone: "yellow"
        tilt: 6
        hasPaperclip: false
        noteWidth: 100
    }
}
