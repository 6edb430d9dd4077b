import QtQuick
import QtQuick.Templates as T
import QtQuick.Window
import Corvane.UI

// A page of the design system's controls, a plain button of the page's own and an alert, each
// counting its presses, over the window's keyboard outline.
Window {
    id: page

    property var presses: ({})
    property var chosen: null
    property bool sheetShown: false
    property bool waitShown: false
    property bool popupShown: false

    function count(name) {
        const next = Object.assign({}, presses)
        next[name] = (next[name] || 0) + 1
        presses = next
    }

    width: 700
    height: 700
    visible: true
    color: LFTheme.lfWindow

    LFKeyboardFocus {}

    Column {
        x: 20
        y: 20
        spacing: 12

        LFPrimaryButton { objectName: "primary"; text: "Primary"; onClicked: page.count(objectName) }
        LFSecondaryButton { objectName: "secondary"; text: "Secondary"; onClicked: page.count(objectName) }
        LFSecondaryButton { objectName: "disabled"; text: "Disabled"; enabled: false; onClicked: page.count(objectName) }
        LFSegmentedControl {
            objectName: "segments"
            options: [{ value: "a", title: "First" }, { value: "b", title: "Second" }]
            selection: "a"
            onActivated: value => page.chosen = value
        }
        LFFilterPill { objectName: "pill"; text: "Pill"; onClicked: page.count(objectName) }
        LFCardButton { objectName: "card"; text: "Card"; onClicked: page.count(objectName) }
        LFToolSearchField { objectName: "search"; placeholder: "Search" }
        T.AbstractButton {
            id: plain
            objectName: "plain"
            text: "Plain"
            implicitWidth: 80
            implicitHeight: 24
            contentItem: Text { text: plain.text }
            onClicked: page.count(objectName)
        }
        LFResultsListRow {
            objectName: "row"
            width: 400
            title: "A finding"
            size: "1 MB"
            onFocusRequested: page.count(objectName)
        }
        // Click areas of a page's own: one the keyboard reaches, one whose click does nothing
        // just now, and a disabled one.
        Row {
            spacing: 8

            Rectangle {
                width: 60
                height: 24
                radius: 6
                color: LFTheme.lfCard

                LFClickArea {
                    objectName: "area"
                    anchors.fill: parent
                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                    onActivated: page.count(objectName)
                    onClicked: mouse => {
                        if (mouse.button === Qt.RightButton)
                            page.count("areaMenu")
                    }
                }
            }
            LFClickArea {
                objectName: "idleArea"
                width: 60
                height: 24
                tabStop: false
                onActivated: page.count(objectName)
            }
            LFClickArea {
                objectName: "disabledArea"
                width: 60
                height: 24
                enabled: false
                onActivated: page.count(objectName)
            }
        }
        LFSecondaryButton {
            objectName: "opensAlert"
            text: "Ask"
            onClicked: {
                page.count(objectName)
                alert.open()
            }
        }
        // A short view onto a tall column: Tab scrolls what it reaches into view.
        Flickable {
            objectName: "scroller"
            width: 300
            height: 100
            contentHeight: tall.height
            clip: true

            Column {
                id: tall
                spacing: 300

                LFSecondaryButton { objectName: "top"; text: "Top" }
                LFSecondaryButton { objectName: "middle"; text: "Middle" }
                LFSecondaryButton { objectName: "bottom"; text: "Bottom" }
            }
        }
        // A switch of a page's own, which writes its setting back when toggled.
        T.Switch {
            id: plainSwitch
            objectName: "plainSwitch"
            implicitWidth: 36
            implicitHeight: 22
            focusPolicy: Qt.StrongFocus
            onToggled: page.count(objectName)
        }
    }

    // A sheet drawn over the page, not a popup.
    Rectangle {
        objectName: "sheet"
        visible: page.sheetShown
        x: 300
        y: 300
        width: 300
        height: 200
        color: LFTheme.lfCard

        LFTabFence {
            active: page.sheetShown
        }
        Row {
            anchors.centerIn: parent
            spacing: 8

            LFSecondaryButton { objectName: "sheetFirst"; text: "Keep"; onClicked: page.count(objectName) }
            LFPrimaryButton { objectName: "sheetSecond"; text: "Go"; onClicked: page.count(objectName) }
        }
    }

    // A sheet with nothing to press, as while work runs.
    Rectangle {
        objectName: "waitSheet"
        visible: page.waitShown
        x: 300
        y: 20
        width: 200
        height: 100
        color: LFTheme.lfCard

        LFTabFence {
            active: page.waitShown
        }
    }

    // A modal sheet of a popup's own with a plain button, as the support sheets are.
    T.Popup {
        objectName: "modalSheet"
        parent: T.Overlay.overlay
        modal: true
        focus: true
        visible: page.popupShown
        x: 20
        y: 400
        width: 200
        height: 80
        closePolicy: T.Popup.CloseOnEscape
        onClosed: page.popupShown = false

        contentItem: Row {
            spacing: 8

            T.AbstractButton {
                id: sheetPlain
                objectName: "sheetPlain"
                text: "Plain"
                implicitWidth: 80
                implicitHeight: 24
                focusPolicy: Qt.TabFocus
                contentItem: Text { text: sheetPlain.text }
                onClicked: page.count(objectName)
            }
            LFSecondaryButton { objectName: "sheetOwn"; text: "Own"; onClicked: page.count(objectName) }
        }
    }

    LFAlert {
        id: alert
        objectName: "alert"
        title: "Sure?"
        message: "Nothing changes."
        onConfirmed: page.count("alertConfirmed")
        onCancelled: page.count("alertCancelled")
    }
}
