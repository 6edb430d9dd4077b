import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Corvane.UI
import Corvane.Tools.TuneUp

// One fix of an unfolded group: a divider unless it opens the list, then the row that ticks the
// fix: its tick box, its title, the symptom (or why it is not offered) and its note. A fix that
// cannot run now is drawn at 55 % and does nothing.
Column {
    id: root

    // The roles of TuneUpPageModel's fixes.
    required property string key
    required property string group
    required property string title
    required property string detail
    required property string note
    required property int noteStyle
    required property bool isTicked
    required property bool canRun
    required property bool hasDivider
    required property string accessibilityLabel
    required property string accessibilityValue

    signal toggled()

    LFColor { id: rule; light: "#F0F0EC"; dark: "#26262A" }
    LFColor { id: greyInk; light: "#55555A"; dark: "#B4B4BA" }
    LFColor { id: greyFill; light: "#EFEFEC"; dark: "#26262A" }
    LFColor { id: amberFill; builder: LFColor.DeskCard; light: "#FBEFD3"; dark: "#433823"; hue: "#C9850F" }
    TuneUpAmber { id: amberInk }

    Rectangle {
        objectName: "fixDivider"
        visible: root.hasDivider
        width: root.width
        height: 1
        color: rule.value
    }

    T.AbstractButton {
        id: button
        objectName: "fixButton"
        width: root.width
        implicitHeight: 9 + Math.max(20, line.implicitHeight) + 9
        enabled: root.canRun
        opacity: root.canRun ? 1 : 0.55
        readonly property string accessibleName: root.accessibilityLabel
        readonly property string accessibilityValue: root.accessibilityValue
        Accessible.role: Accessible.Button
        Accessible.name: accessibleName
        Accessible.description: accessibilityValue
        onClicked: root.toggled()

        contentItem: Item {
            RowLayout {
                id: line
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12

                LFCheckbox {
                    objectName: "fixTick"
                    size: 20
                    checkState: root.isTicked ? LFCheckbox.On : LFCheckbox.Off
                }
                LFText {
                    objectName: "fixTitle"
                    color: LFTheme.lfPrimaryText
                    // 214 wide; in a narrow window it gives way, the note never does.
                    Layout.fillWidth: true
                    Layout.preferredWidth: 214
                    Layout.maximumWidth: 214
                    Layout.minimumWidth: 40
                    text: root.title
                    size: 13
                    weight: Font.Medium
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                LFText {
                    objectName: "fixDetail"
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    text: root.detail
                    size: 12
                    color: LFTheme.lfSecondaryText
                    // Where one line cannot hold it ("Not needed: your Mac has room" beside
                    // its note), a second.
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                // A pill never shrinks or wraps; a plain note is a figure.
                Rectangle {
                    objectName: "fixNotePill"
                    visible: root.noteStyle !== TuneUpPageModel.Plain
                    implicitWidth: pillText.implicitWidth + 16
                    implicitHeight: pillText.implicitHeight + 6
                    radius: height / 2
                    color: root.noteStyle === TuneUpPageModel.AmberPill ? amberFill.value : greyFill.value

                    LFText {
                        id: pillText
                        objectName: "fixNote"
                        anchors.centerIn: parent
                        text: root.note
                        size: 11
                        weight: Font.DemiBold
                        color: root.noteStyle === TuneUpPageModel.AmberPill ? amberInk.value : greyInk.value
                    }
                }
                LFText {
                    objectName: "fixPlainNote"
                    visible: root.noteStyle === TuneUpPageModel.Plain
                    text: root.note
                    size: 11.5
                    family: LFTheme.monoFamily
                    color: LFTheme.lfSecondaryText
                }
            }
        }
    }
}
