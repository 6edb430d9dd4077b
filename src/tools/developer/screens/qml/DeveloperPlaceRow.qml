pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvane.UI
import Corvane.Tools.Developer

// One place of the finding shown: its tick box (or the quit-and-clean box, or the lock while
// an app holds it), its icon, name and detail line, the "Pinned" tag or the held note, its size
// and the pin button.
Item {
    id: root

    required property string prefix
    required property string displayName
    required property string detailText
    required property string note
    required property string sizeText
    required property int control
    required property bool checked
    required property string controlName
    required property bool pinned
    required property bool held
    required property bool quits
    required property string appName
    required property string hint
    required property int tool
    required property bool usesFolderIcon
    required property DeveloperResultsList results

    objectName: "placeRow-" + prefix
    implicitHeight: row.implicitHeight + 22

    LFColor {
        id: pinColour
        light: "#167A47"
        dark: "#96C3AC"
    }

    RowLayout {
        id: row
        y: 11
        width: parent.width
        spacing: 11

        Item {
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            Layout.alignment: Qt.AlignVCenter

            AbstractButton {
                objectName: "placeCheckbox"
                anchors.fill: parent
                visible: root.control !== DeveloperResultsList.PlaceControl.Lock
                enabled: !root.pinned
                opacity: root.pinned ? 0.35 : 1
                Accessible.name: root.controlName
                onClicked: {
                    if (root.control === DeveloperResultsList.PlaceControl.QuitBox)
                        root.results.toggleQuitAndClean(root.prefix)
                    else
                        root.results.togglePlace(root.prefix)
                }
                contentItem: LFCheckbox {
                    size: 20
                    checkState: root.checked ? LFCheckbox.On : LFCheckbox.Off
                }
                background: null
            }
            LFSymbol {
                objectName: "placeLock"
                anchors.centerIn: parent
                visible: root.control === DeveloperResultsList.PlaceControl.Lock
                name: "lock.fill"
                pointSize: 11
                color: LFTheme.lfTertiaryText
                Accessible.name: root.controlName
            }
        }

        // Only the icon the place shows is made.
        ComponentInstance {
            Layout.preferredWidth: 34
            Layout.preferredHeight: 34
            Layout.alignment: Qt.AlignVCenter
            component: root.usesFolderIcon ? folderIcon : toolIcon
        }
        Component {
            id: folderIcon

            Item {
                LFFolderIcon {
                    anchors.centerIn: parent
                    width: 30
                    height: 26
                    kind: "developer"
                }
            }
        }
        Component {
            id: toolIcon

            Item {
                DeveloperToolIcon {
                    anchors.centerIn: parent
                    tool: root.tool
                    size: 30
                }
            }
        }

        Column {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 2

            LFText {
                objectName: "placeName"
                width: parent.width
                text: root.displayName
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                size: 13.5
                weight: Font.DemiBold
                color: LFTheme.lfPrimaryText
            }
            LFText {
                objectName: "placeDetail"
                width: parent.width
                text: root.detailText
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                size: 11.5
                color: LFTheme.lfSecondaryText
            }
            LFText {
                objectName: "placeNote"
                visible: root.note.length > 0
                width: parent.width
                text: root.note
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                size: 11.5
                color: LFTheme.lfSecondaryText
            }
        }

        Item {
            Layout.minimumWidth: 8
            Layout.preferredWidth: 8
        }

        // The tag and the note are made only for a place that shows them.
        ComponentInstance {
            objectName: "placePinnedTag"
            visible: root.pinned
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: implicitWidth
            Layout.preferredHeight: implicitHeight
            component: root.pinned ? pinnedTag : null
        }
        Component {
            id: pinnedTag

            LFResultsTag {
                title: "Pinned"
                ink: pinnedInk.value
                fill: pinnedFill.value

                LFColor {
                    id: pinnedInk
                    light: "#0F5A36"
                    dark: "#74BB97"
                }
                LFColor {
                    id: pinnedFill
                    light: "#DDF1E6"
                    dark: "#20372D"
                }
            }
        }

        ComponentInstance {
            objectName: "placeHeldNote"
            visible: root.held
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: implicitWidth
            Layout.preferredHeight: implicitHeight
            component: root.held ? heldNote : null
        }
        Component {
            id: heldNote

            DeveloperHeldPlaceNote {
                appName: root.appName
                hint: root.hint
                quits: root.quits
            }
        }

        LFText {
            objectName: "placeSize"
            Layout.alignment: Qt.AlignVCenter
            Layout.minimumWidth: Math.max(64, implicitWidth)
            horizontalAlignment: Text.AlignRight
            text: root.sizeText
            textFormat: Text.PlainText
            size: 13.5
            weight: Font.Medium
            family: LFTheme.monoFamily
            color: LFTheme.lfPrimaryText
        }

        AbstractButton {
            objectName: "placePinButton"
            Layout.preferredWidth: 22
            Layout.preferredHeight: 22
            Layout.alignment: Qt.AlignVCenter
            Accessible.name: (root.pinned ? "Unpin " : "Pin ") + root.displayName
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: root.pinned ? "Unpin: allow cleaning" : "Pin: never clean this"
            onClicked: root.results.togglePin(root.prefix)
            background: Item {}
            contentItem: Item {
                LFSymbol {
                    anchors.centerIn: parent
                    name: root.pinned ? "pin.fill" : "pin"
                    pointSize: 11
                    weight: Font.DemiBold
                    color: root.pinned ? pinColour.value : LFTheme.lfTertiaryText
                }
            }
        }
    }
    LFResultsRowRule {
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
