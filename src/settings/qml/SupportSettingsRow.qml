import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.Settings

// "Questions or a bug?": opens the problem-report sheet or the contact sheet over the window.
// Each opening builds a new sheet with its own send model; a closed sheet goes away with
// everything typed in it.
Item {
    id: root

    enum Sheet { None, Contact, Bug }

    // The UserDefaults the thank-you view reads the mascot's style from.
    property QtObject defaults: null
    // The application knows no address of the user, so the sheets ask for one in the message.
    property string replyTo: ""
    property int sheet: SupportSettingsRow.None
    readonly property Item sheetItem: loader.item

    // Only the sheet on show closes; a late call from one already gone changes nothing.
    function closeSheet(which) {
        if (which !== null && which === loader.item)
            root.sheet = SupportSettingsRow.None
    }

    width: parent ? parent.width : implicitWidth
    implicitHeight: row.implicitHeight
    height: implicitHeight

    SettingsRow {
        id: row
        title: "Questions or a bug?"
        detail: "Write to the developer from here. You see everything that\u2019s sent first."
        indented: false
        combinesForAccessibility: false

        Row {
            spacing: 8

            SettingsClearButton {
                objectName: "supportReportBug"
                text: "Report a bug"
                onClicked: root.sheet = SupportSettingsRow.Bug
            }
            SettingsClearButton {
                objectName: "supportContact"
                text: "Contact"
                onClicked: root.sheet = SupportSettingsRow.Contact
            }
        }
    }

    Popup {
        id: popup
        objectName: "supportSheetPopup"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        focus: true
        closePolicy: Popup.NoAutoClose
        padding: 0
        visible: root.sheet !== SupportSettingsRow.None
        background: LFShadow {
            cornerRadius: 12
            radius: 24
            offsetY: 12
            color: Qt.rgba(0, 0, 0, 0.25)
        }
        onOpened: if (loader.item) loader.item.takeFocus()

        contentItem: Loader {
            id: loader
            sourceComponent: root.sheet === SupportSettingsRow.Bug ? bugSheet
                : root.sheet === SupportSettingsRow.Contact ? contactSheet : null
        }
    }

    Component {
        id: bugSheet

        BugReportSheet {
            id: bug
            objectName: "bugReportSheet"
            replyTo: root.replyTo
            defaults: root.defaults
            onDismiss: root.closeSheet(bug)
        }
    }
    Component {
        id: contactSheet

        ContactSheet {
            id: contact
            objectName: "contactSheet"
            replyTo: root.replyTo
            defaults: root.defaults
            onDismiss: root.closeSheet(contact)
        }
    }
}
