import QtQuick
import Corvane.UI
import Corvane.Tools.Status

// An app's icon from its bundle, loaded once per path; the grey gear tile for anything that
// is not an app bundle.
Item {
    id: root

    property string path

    readonly property url iconSource: StatusAppIcons.source(path)

    implicitWidth: 22
    implicitHeight: 22
    Accessible.ignored: true

    LFColor { id: gearFill; light: "#8E8E96"; dark: "#7C7C82" }

    Image {
        objectName: "statusAppIconImage"
        anchors.fill: parent
        visible: root.iconSource.toString().length > 0
        source: root.iconSource
        sourceSize: Qt.size(44, 44)
        fillMode: Image.Stretch
        smooth: true
        mipmap: true
    }
    Rectangle {
        objectName: "statusAppGear"
        anchors.fill: parent
        visible: root.iconSource.toString().length === 0
        radius: 6
        color: gearFill.value

        LFSymbol {
            anchors.centerIn: parent
            name: "gearshape.fill"
            pointSize: 11
            color: "white"
        }
    }
}
