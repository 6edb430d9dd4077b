pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Corvane.UI
import Corvane.UI.Remove

// The remove dialog's card: heading and size, then the summary with the open apps to quit
// and the compact method line, or the method options, or the live quit list; Cancel and the
// confirm button at the trailing edge. Return confirms (takes what is ready while quitting),
// Escape cancels. It draws its LFRemoveDialog object and hands every action back to it.
FocusScope {
    id: root

    property QtObject dialog

    readonly property bool illustrated: dialog !== null && dialog.illustrated
    readonly property int body: dialog ? dialog.body : LFRemoveDialogModel.Body.Plain

    width: 520
    implicitWidth: 520
    implicitHeight: card.y + card.height
    height: implicitHeight
    Accessible.role: Accessible.Dialog
    Accessible.name: dialog ? dialog.heading : ""

    Keys.onEscapePressed: (event) => { root.dialog.cancel(); event.accepted = true }
    Keys.onReturnPressed: (event) => { root.dialog.defaultAction(); event.accepted = true }
    Keys.onEnterPressed: (event) => { root.dialog.defaultAction(); event.accepted = true }

    LFColor { id: cardFill; light: "#FBFBF9"; dark: "#141416" }
    LFColor { id: cardEdge; builder: LFColor.Twin; light: Qt.rgba(0, 0, 0, 0.06); dark: Qt.rgba(1, 1, 1, 0.084) }
    LFColor { id: lineInk; light: "#55555A"; dark: "#B4B4BA" }
    LFColor { id: cancelInk; light: "#4A4A50"; dark: "#C4C4C8" }
    LFColor { id: boxEdge; builder: LFColor.Twin; light: Qt.rgba(0, 0, 0, 0.05); dark: Qt.rgba(1, 1, 1, 0.07) }
    LFColor { id: readyEdge; builder: LFColor.Twin; light: Qt.rgba(0, 0, 0, 0.12); dark: Qt.rgba(1, 1, 1, 0.16) }

    function escaped(text) {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }
    // Each showing starts on the card itself, not on the control that had the focus when it
    // last went: Space never presses a control the keyboard has not shown, and the first Tab
    // lands on the first control.
    function takeFocus() {
        opening.forceActiveFocus()
    }

    // First in the Tab order and no stop of its own.
    Item {
        id: opening
    }

    Item {
        id: card
        objectName: "removeCard"
        y: root.illustrated ? 62 : 0
        width: 520
        height: content.implicitHeight + 26 + 20
        Behavior on height { enabled: root.visible; NumberAnimation { duration: LFTheme.springDuration; easing.type: Easing.OutCubic } }

        // The card keeps every click that none of its controls takes: behind it lies the scrim,
        // whose click cancels, and while quitting would reopen the apps already closed.
        MouseArea {
            objectName: "cardClickStop"
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onWheel: (wheel) => wheel.accepted = true
        }

        LFShadow {
            anchors.fill: parent
            cornerRadius: 26
            radius: 40
            offsetY: 30
            color: Qt.rgba(0, 0, 0, 0.30)
        }
        Rectangle {
            anchors.fill: parent
            radius: 26
            color: cardFill.value
            border.width: 1
            border.color: cardEdge.value
        }

        Column {
            id: content
            x: 26
            y: 26
            width: card.width - 52
            spacing: 0

            // The header.
            Column {
                id: header
                width: parent.width
                topPadding: root.illustrated ? 34 : 0
                spacing: 4

                Text {
                    objectName: "heading"
                    width: parent.width
                    horizontalAlignment: root.illustrated ? Text.AlignHCenter : Text.AlignLeft
                    text: root.dialog ? root.dialog.heading : ""
                    wrapMode: Text.Wrap
                    font.pixelSize: 19
                    font.weight: Font.DemiBold
                    font.letterSpacing: -0.3
                    color: LFTheme.lfPrimaryText
                }
                Text {
                    objectName: "headerLine"
                    width: parent.width
                    horizontalAlignment: root.illustrated ? Text.AlignHCenter : Text.AlignLeft
                    textFormat: Text.RichText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: 13
                    color: lineInk.value
                    text: !root.dialog ? ""
                        : root.escaped(root.dialog.lineLead) + root.dialog.lineSeparator
                          + "<span style=\"font-family:'" + LFTheme.monoFamily + "'; font-weight:600; color:"
                          + LFTheme.lfPrimaryText + "\">" + root.dialog.shownSizeText + "</span>"
                }
            }

            // The summary body: the box, the compact method line, the buttons.
            Column {
                objectName: "summaryBody"
                visible: root.body === LFRemoveDialogModel.Body.Summary
                width: parent.width
                topPadding: 16
                spacing: 0

                Rectangle {
                    width: parent.width
                    height: box.implicitHeight + 16
                    radius: 14
                    color: LFTheme.lfCard
                    border.width: 1
                    border.color: boxEdge.value

                    Column {
                        id: box
                        x: 14
                        y: 8
                        width: parent.width - 28

                        Repeater {
                            model: root.dialog ? root.dialog.summaryRows : null

                            delegate: Item {
                                id: summaryRow
                                required property string title
                                required property string detail
                                required property string trailingText
                                width: box.width
                                height: Math.max(rowTitle.implicitHeight, rowSize.implicitHeight) + 10
                                Accessible.role: Accessible.StaticText
                                Accessible.name: title + " " + trailingText
                                Accessible.description: detail

                                HoverHandler { id: rowHover }
                                ToolTip.visible: rowHover.hovered && detail.length > 0
                                ToolTip.delay: 600
                                ToolTip.text: detail

                                Text {
                                    id: rowTitle
                                    anchors.left: parent.left
                                    anchors.right: rowSize.left
                                    anchors.rightMargin: 12
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: summaryRow.title
                                    elide: Text.ElideRight
                                    font.pixelSize: 13
                                    font.weight: Font.DemiBold
                                    color: LFTheme.lfPrimaryText
                                }
                                LFText {
                                    id: rowSize
                                    objectName: "summaryRowSize"
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: summaryRow.trailingText
                                    size: 12.5
                                    weight: Font.DemiBold
                                    family: LFTheme.monoFamily
                                    color: LFTheme.lfPrimaryText
                                }
                            }
                        }

                        Item {
                            visible: root.dialog !== null && root.dialog.quitStepOffered && root.dialog.summaryCount > 0
                            width: parent.width
                            height: 6
                            Rectangle {
                                y: 5
                                width: parent.width
                                height: 1
                                color: boxEdge.value
                            }
                        }

                        LFQuitAppsRows {
                            objectName: "quitRows"
                            visible: root.dialog !== null && root.dialog.quitStepOffered
                            width: parent.width
                            rows: root.dialog ? root.dialog.heldAppRows : null
                            onToggled: (id) => root.dialog.toggleApp(id)
                            onSkipAll: root.dialog.skipAll()
                        }
                    }
                }

                Item { width: 1; height: 12 }

                LFRemoveMethodLine {
                    objectName: "methodLine"
                    width: parent.width
                    dialog: root.dialog
                }

                Item { width: 1; height: 16 }

                ChoosingButtons {
                    width: parent.width
                    dialog: root.dialog
                    cancelColor: cancelInk.value
                    prefix: "summary"
                }
            }

            // The plain body: the option list and the buttons.
            Column {
                objectName: "plainBody"
                visible: root.body === LFRemoveDialogModel.Body.Plain
                width: parent.width
                topPadding: 18
                spacing: 0

                LFRemoveMethodOptions {
                    width: parent.width
                    dialog: root.dialog
                }

                Item { width: 1; height: 20 }

                ChoosingButtons {
                    width: parent.width
                    dialog: root.dialog
                    cancelColor: cancelInk.value
                    prefix: "plain"
                }
            }

            // The quitting body: the live list, then Cancel and "Clean what's ready".
            Column {
                objectName: "quittingBody"
                visible: root.body === LFRemoveDialogModel.Body.Quitting
                width: parent.width
                topPadding: 18
                spacing: 0

                LFQuittingList {
                    objectName: "quittingList"
                    width: parent.width
                    quitter: root.dialog ? root.dialog.quitter : null
                }

                Item { width: 1; height: 20 }

                // At the trailing edge, in the order Tab takes them: Cancel, then the action.
                Item {
                    width: parent.width
                    implicitHeight: quittingButtons.implicitHeight

                    Row {
                        id: quittingButtons
                        anchors.right: parent.right
                        spacing: 8

                        CancelButton {
                            objectName: "quittingCancel"
                            dialog: root.dialog
                            textColor: cancelInk.value
                        }
                        T.AbstractButton {
                            id: readyButton
                            objectName: "readyButton"
                            text: root.dialog ? root.dialog.readyLabel : ""
                            implicitWidth: implicitContentWidth + 40
                            implicitHeight: 44
                            Accessible.name: text
                            onClicked: root.dialog.takeReady()
                            contentItem: Text {
                                text: readyButton.text
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                font.pixelSize: 14
                                font.weight: Font.DemiBold
                                color: LFTheme.lfPrimaryText
                            }
                            background: Rectangle {
                                radius: height / 2
                                color: LFTheme.lfCard
                                border.width: 1
                                border.color: readyEdge.value
                            }
                        }
                    }
                }
            }
        }
    }

    LFRemoveFan {
        objectName: "removeFan"
        anchors.horizontalCenter: card.horizontalCenter
        y: card.y - 62
        kind: root.dialog && root.illustrated ? root.dialog.illustrationKind : LFRemoveDialogModel.Illustration.None
        applicationUrl: root.dialog ? root.dialog.illustrationAppUrl : ""
        cards: root.dialog ? root.dialog.fanCards : []
    }

    component CancelButton: T.AbstractButton {
        id: cancelButton
        property QtObject dialog
        property color textColor
        text: "Cancel"
        hoverEnabled: true
        implicitWidth: implicitContentWidth + 36
        implicitHeight: 44
        Accessible.name: text
        onClicked: dialog.cancel()
        contentItem: Text {
            text: cancelButton.text
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 14
            font.weight: Font.Medium
            color: cancelButton.textColor
        }
        background: Rectangle {
            radius: height / 2
            color: cancelButton.hovered ? Qt.rgba(0.5, 0.5, 0.5, 0.08) : "transparent"
        }
    }

    // Cancel and the confirm button at the trailing edge, in the order Tab takes them.
    component ChoosingButtons: Item {
        id: buttons
        property QtObject dialog
        property color cancelColor
        // Tells the two rows apart: each body has its own.
        property string prefix

        implicitHeight: choosing.implicitHeight

        Row {
            id: choosing
            anchors.right: parent.right
            spacing: 8

            CancelButton {
                objectName: buttons.prefix + "CancelButton"
                dialog: buttons.dialog
                textColor: buttons.cancelColor
            }
            T.AbstractButton {
                id: confirmButton
                objectName: buttons.prefix + "ConfirmButton"
                text: buttons.dialog ? buttons.dialog.confirmLabel : ""
                implicitWidth: implicitContentWidth + 44
                implicitHeight: 44
                Accessible.name: text
                onClicked: buttons.dialog.confirm()
                contentItem: Text {
                    text: confirmButton.text
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: "white"
                }
                background: Item {
                    LFShadow {
                        anchors.fill: parent
                        cornerRadius: height / 2
                        radius: 10
                        offsetY: 8
                        color: Qt.rgba(0, 0, 0, 0.30)
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: height / 2
                        color: LFTheme.lfInk
                    }
                }
            }
        }
    }
}
