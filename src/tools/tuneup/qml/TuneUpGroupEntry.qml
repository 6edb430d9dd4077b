pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Corvane.UI
import Corvane.Tools.TuneUp

// One group of the start page's card: its header row (tick box, title and subtitle, the
// helper's button for the password group, the count and the disclosure mark) and, while it is
// open, its list of fixes. A tap on the row outside its controls opens or closes the group.
Column {
    id: root

    // The roles of TuneUpPageModel's groups.
    required property string key
    required property string title
    required property string subtitleLead
    required property string subtitleLevel
    required property string subtitleTail
    required property int tickState
    required property bool isBlocked
    required property string count
    required property string helperButtonTitle
    required property string tickAccessibilityLabel
    required property int index

    // Goes null first when the page closes, while this entry's bindings still run.
    required property TuneUpPageModel pageModel
    property bool isOpen: false
    property bool reduceMotion: LFMotion.reduceMotion
    // The memory group's list starts with the pressure row.
    readonly property bool showsMemory: key === "memory"
    readonly property var spring: LFMotion.lfSpring

    signal openToggled()

    LFColor { id: rule; light: "#F0F0EC"; dark: "#26262A" }
    LFColor { id: disclosureInk; light: "#55555A"; dark: "#B4B4BA" }
    LFColor { id: disclosureFill; light: "#F2F2EE"; dark: "#1F1F23" }
    LFColor { id: listFill; light: "#FAFAF8"; dark: "#141416" }
    LFColor { id: level; builder: LFColor.DeskTinted; light: (root.pageModel?.memoryIsNormal ?? true) ? "#167A47" : "#C2530B" }

    Rectangle {
        visible: root.index > 0
        width: root.width
        height: 1
        color: rule.value
    }

    Item {
        id: header
        objectName: "groupHeader-" + root.key
        width: root.width
        height: 15 + headerLine.implicitHeight + 15

        // Under the controls: the rest of the row opens and closes the group.
        T.AbstractButton {
            id: headerButton
            objectName: "groupHeaderButton-" + root.key
            readonly property string accessibleName: root.tickAccessibilityLabel
            readonly property string accessibilityValue: root.pageModel?.headerAccessibilityValue(root.isOpen) ?? ""
            anchors.fill: parent
            Accessible.role: Accessible.Button
            Accessible.name: accessibleName
            Accessible.description: accessibilityValue
            onClicked: root.openToggled()
        }

        RowLayout {
            id: headerLine
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12

            T.AbstractButton {
                id: tickButton
                objectName: "groupTick-" + root.key
                implicitWidth: 20
                implicitHeight: 20
                enabled: !root.isBlocked
                opacity: enabled ? 1 : 0.5
                readonly property string accessibleName: root.tickAccessibilityLabel
                Accessible.role: Accessible.CheckBox
                Accessible.name: accessibleName
                onClicked: root.pageModel.toggleGroup(root.key)

                contentItem: LFCheckbox {
                    objectName: "groupTickBox"
                    size: 20
                    checkState: root.tickState
                }
            }
            Column {
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                spacing: 2

                LFText {
                    objectName: "groupTitle"
                    color: LFTheme.lfPrimaryText
                    width: parent.width
                    text: root.title
                    size: 14
                    weight: Font.DemiBold
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                // One line; the memory group's pressure word stands out in the level's colour.
                Row {
                    width: parent.width
                    clip: true

                    LFText {
                        objectName: "groupSubtitle"
                        width: Math.min(implicitWidth, parent.width)
                        text: root.subtitleLead
                        size: 12
                        color: LFTheme.lfSecondaryText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                    }
                    LFText {
                        objectName: "groupSubtitleLevel"
                        visible: root.subtitleLevel.length > 0
                        text: root.subtitleLevel
                        size: 12
                        weight: Font.DemiBold
                        color: level.value
                    }
                    LFText {
                        visible: root.subtitleTail.length > 0
                        text: root.subtitleTail
                        size: 12
                        color: LFTheme.lfSecondaryText
                    }
                }
            }
            LFCardButton {
                objectName: "helperButton"
                visible: root.helperButtonTitle.length > 0
                text: root.helperButtonTitle
                onClicked: root.pageModel.turnOnHelper()
            }
            LFText {
                objectName: "groupCount"
                text: root.count
                size: 12
                family: LFTheme.monoFamily
                color: LFTheme.lfSecondaryText
            }
            Rectangle {
                objectName: "groupDisclosure"
                implicitWidth: 22
                implicitHeight: 22
                radius: 11
                color: disclosureFill.value

                LFSymbol {
                    anchors.centerIn: parent
                    width: 12
                    height: 12
                    name: "chevron.right"
                    pointSize: 10
                    weight: Font.Bold
                    color: disclosureInk.value
                    rotation: root.isOpen ? 90 : 0
                    Behavior on rotation {
                        enabled: !root.reduceMotion
                        SpringAnimation { spring: root.spring.spring; damping: root.spring.damping; epsilon: 0.1 }
                    }
                }
            }
        }
    }

    // Indented 32 with 10 below; it grows open with the spring and fades in and out.
    Item {
        id: fixList
        objectName: "groupFixes-" + root.key
        x: 32
        width: root.width - 32
        clip: true
        visible: height > 0.5
        height: root.isOpen ? listCard.height + 10 : 0
        opacity: root.isOpen ? 1 : 0

        Behavior on height {
            enabled: !root.reduceMotion
            SpringAnimation { spring: root.spring.spring; damping: root.spring.damping; epsilon: 0.25 }
        }
        Behavior on opacity {
            enabled: !root.reduceMotion
            NumberAnimation { duration: LFMotion.easeOutDuration; easing.type: Easing.InOutQuad }
        }

        Rectangle {
            id: listCard
            width: parent.width
            height: rows.implicitHeight
            radius: 14
            color: listFill.value

            Column {
                id: rows
                x: 14
                width: parent.width - 28
                topPadding: 2
                bottomPadding: 2

                TuneUpMemoryPressureRow {
                    objectName: "memoryPressureRow"
                    visible: root.showsMemory
                    width: rows.width
                    levelWord: root.pageModel?.memoryLevelWord ?? ""
                    isNormal: root.pageModel?.memoryIsNormal ?? true
                    fraction: root.pageModel?.memoryBarFraction ?? 0
                    accessibilityLabel: root.pageModel?.memoryAccessibilityLabel ?? ""
                }
                Repeater {
                    model: root.pageModel?.fixes ?? null
                    delegate: TuneUpFixRow {
                        id: fixRow
                        objectName: "fixRow-" + fixRow.key
                        visible: fixRow.group === root.key
                        width: rows.width
                        onToggled: root.pageModel.toggleFix(fixRow.key)
                    }
                }
            }
        }
    }
}
