import QtQuick
import QtQuick.Templates as T
import Corvane.UI

// An item the user may send with a report: a check box, a symbol tile, a title and what it
// holds, and, for an item with a preview, "Show" / "Hide" and the preview. A disabled item is
// shown off and takes no presses. The owner keeps `isOn` and `isOpen` and flips them when asked.
Column {
    id: root

    property string symbol: ""
    property string title: ""
    property string detail: ""
    property bool isOn: false
    property bool isOpen: false
    property bool isEnabled: true
    // None: the item has no preview.
    property Component preview: null

    readonly property bool chosen: isOn && isEnabled
    readonly property bool offersPreview: preview !== null && isEnabled

    signal toggleRequested()
    signal openToggleRequested()

    spacing: 0

    LFColor {
        id: hairline
        builder: LFColor.Twin
        light: Qt.rgba(0, 0, 0, 0.04)
        dark: Qt.rgba(1, 1, 1, 0.056)
    }
    LFColor {
        id: tileFill
        builder: LFColor.Twin
        light: Qt.rgba(0, 0, 0, 0.05)
        dark: Qt.rgba(1, 1, 1, 0.07)
    }

    Rectangle {
        width: root.width
        height: 1
        color: hairline.value
    }

    Item {
        width: root.width
        height: line.implicitHeight + 14

        Row {
            id: line
            y: 7
            width: parent.width - (showButton.visible ? showButton.width + 6 : 0)
            spacing: 9

            T.AbstractButton {
                id: tick
                objectName: "supportAttachmentCheck"
                topPadding: 2
                implicitWidth: 16
                implicitHeight: 18
                enabled: root.isEnabled
                focusPolicy: Qt.TabFocus
                Accessible.role: Accessible.CheckBox
                Accessible.name: "Send " + root.title
                Accessible.checkable: true
                Accessible.checked: root.isOn
                Accessible.description: root.isOn ? "On" : "Off"
                onClicked: root.toggleRequested()

                contentItem: Item {
                    LFCheckbox {
                        objectName: "supportAttachmentBox"
                        y: 2
                        size: 16
                        checkState: root.chosen ? LFCheckbox.On : LFCheckbox.Off
                    }
                }
            }

            Rectangle {
                width: 22
                height: 22
                radius: 7
                color: tileFill.value

                LFSymbol {
                    anchors.centerIn: parent
                    name: root.symbol
                    pointSize: 10.5
                    weight: Font.DemiBold
                    color: LFTheme.lfSecondaryText
                }
            }

            Column {
                objectName: "supportAttachmentTexts"
                width: Math.max(0, line.width - 16 - 22 - 18)
                spacing: 1
                opacity: root.chosen ? 1 : 0.6

                LFText {
                    width: parent.width
                    size: 12.5
                    weight: Font.DemiBold
                    text: root.title
                    color: LFTheme.lfPrimaryText
                }
                LFText {
                    objectName: "supportAttachmentDetail"
                    width: parent.width
                    size: 11
                    text: root.detail
                    color: LFTheme.lfTertiaryText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
        }

        T.AbstractButton {
            id: showButton
            focusPolicy: Qt.TabFocus
            objectName: "supportAttachmentShow"
            anchors.right: parent.right
            y: 7
            visible: root.offersPreview
            implicitWidth: showLabel.implicitWidth
            implicitHeight: showLabel.implicitHeight
            text: root.isOpen ? "Hide" : "Show"
            Accessible.name: text
            onClicked: root.openToggleRequested()

            contentItem: LFText {
                id: showLabel
                size: 11.5
                text: showButton.text
                color: LFTheme.lfLink
            }
        }
    }

    Loader {
        objectName: "supportAttachmentPreview"
        x: 56
        width: root.width - 56
        active: root.isOpen && root.offersPreview
        visible: active
        height: active && item ? item.implicitHeight + 8 : 0
        sourceComponent: root.preview
    }
}
