import QtQuick
import QtQuick.Templates as T
import Corvane.UI

// A plain button holding a 20-point tick box; what a tap changes is the caller's.
T.AbstractButton {
    id: control

    property int checkState: LFCheckbox.Off
    property string label: ""

    signal tickRequested()

    implicitWidth: 20
    implicitHeight: 20
    padding: 0
    Accessible.name: label
    Accessible.role: Accessible.CheckBox
    contentItem: LFCheckbox {
        size: 20
        checkState: control.checkState
    }
    onClicked: control.tickRequested()
}
