import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Corvane.UI

// The quit tick of one app, with an optional title beside the box. It shows whether the app is
// ticked and asks for a toggle when clicked; the tick itself lives in the view model.
T.AbstractButton {
    id: control

    required property bool selected
    property string title: ""
    property string accessibleName: title
    signal toggleRequested()

    hoverEnabled: true
    padding: 0
    spacing: 8
    implicitWidth: implicitContentWidth
    implicitHeight: Math.max(18, implicitContentHeight)
    checkable: false
    Accessible.role: Accessible.CheckBox
    Accessible.name: control.accessibleName
    Accessible.checkable: true
    Accessible.checked: control.selected
    onClicked: control.toggleRequested()

    contentItem: Row {
        spacing: control.spacing

        LFCheckbox {
            anchors.verticalCenter: parent.verticalCenter
            checkState: control.selected ? LFCheckbox.On : LFCheckbox.Off
            size: 16
        }
        Text {
            objectName: "selectTitle"
            anchors.verticalCenter: parent.verticalCenter
            visible: control.title.length > 0
            text: control.title
            textFormat: Text.PlainText
            font.pixelSize: LFTheme.fontBody
            color: LFTheme.lfPrimaryText
        }
    }
}
