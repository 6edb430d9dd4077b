pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.UI
import "PageEnvironment.js" as PageEnvironment

// The page a tool shows once a clean has finished: its folder art (the emptied folder, or
// the tool's own scene) with rings spreading behind it, "All tidy." (or "Nothing was
// removed."), the bytes freed counting up beside a detail, a pill of the home volume's free
// space before and after, an optional footer and one or two buttons, all centred. The rows fade and rise in one
// after another; with motion reduced there are no rings and the count is there at once.
// When only the free space before is known the page measures the space after itself.
// While shown it asks the route tabs around it to hide.
Item {
    id: root

    // A folder colour name: the rings and the default folder.
    property string color: "orange"
    property real freedBytes: 0
    // Follows the byte count on the freed line.
    property string detail
    // A removal that removed nothing is not told "All tidy.".
    property bool removedNothing: false
    // A page whose detail says why nothing was removed leaves out the count of nothing freed.
    property bool showsFreedBytes: true
    // The headline; a page whose run partly failed says so here instead.
    property string title: removedNothing ? "Nothing was removed." : "All tidy."
    // A sticky note on the default folder; undefined or null: none.
    property var note: undefined
    // Free space of the home volume in bytes; undefined or null when not known.
    property var freeBefore: undefined
    property var freeAfter: undefined
    property string primaryTitle
    // Functions without arguments, run by the buttons.
    property var primaryAction: null
    // Both present, or no second button.
    property var secondaryTitle: undefined
    property var secondaryAction: null
    // The tool's own scene, drawn instead of the default folder (and its note).
    property Component illustration: null
    property Component footer: null
    // Shown after the free-space pill, in its row.
    property Component freeSpaceAccessory: null

    property bool reduceMotion: LFMotion.reduceMotion

    // False until the page is shown; the rows enter when it turns true.
    property bool appeared: false
    // The byte count on screen, counting up to freedBytes.
    property real shownBytes: 0

    readonly property bool hasNote: note !== undefined && note !== null
    readonly property bool hasFreeBefore: freeBefore !== undefined && freeBefore !== null
    readonly property bool hasFreeAfter: freeAfter !== undefined && freeAfter !== null
    readonly property bool hasSecondary: secondaryTitle !== undefined && secondaryTitle !== null
                                         && typeof secondaryAction === "function"
    readonly property bool hasFreeSpaceRow: freeSpace.hasChange || freeSpaceAccessory !== null

    // All its rows, for a caller that scrolls it within a taller page.
    implicitHeight: stack.height + 40

    LFDoneFreeSpace {
        id: freeSpace
        objectName: "doneFreeSpace"
        freedBytes: root.freedBytes
        freeBefore: root.hasFreeBefore ? root.freeBefore : 0
        hasFreeBefore: root.hasFreeBefore
        freeAfter: root.hasFreeAfter ? root.freeAfter : 0
        hasFreeAfter: root.hasFreeAfter
    }

    NumberAnimation {
        id: counting
        objectName: "freedBytesAnimation"
        target: root
        property: "shownBytes"
        from: 0
        duration: 1100
        // Ease-out.
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0, 0, 0.58, 1, 1, 1]
    }

    // The route tabs around the page hide while any page inside asks them to.
    property Item routeTabsHost: null
    property bool hidesRouteTabs: false
    function reportHidesRouteTabs(hides) {
        if (!routeTabsHost || hides === hidesRouteTabs)
            return
        routeTabsHost.routeTabsHiders += hides ? 1 : -1
        hidesRouteTabs = hides
    }
    onVisibleChanged: reportHidesRouteTabs(visible)

    // The sidebar row of the page shown, clicked again, leaves the done page as "Start over" does.
    property Item sidebarHost: null
    Connections {
        target: root.sidebarHost
        function onShownRouteChosenAgainChanged() {
            if (root.visible && typeof root.primaryAction === "function")
                root.primaryAction()
        }
    }

    Component.onCompleted: {
        routeTabsHost = PageEnvironment.find(parent, "routeTabsHiders")
        sidebarHost = PageEnvironment.find(parent, "shownRouteChosenAgain")
        reportHidesRouteTabs(visible)
        appeared = true
        if (reduceMotion) {
            shownBytes = freedBytes
        } else {
            counting.to = freedBytes
            counting.start()
        }
        freeSpace.start()
    }
    Component.onDestruction: {
        freeSpace.leave()
        reportHidesRouteTabs(false)
    }

    // A row that fades in and rises 12 points into place once the page has appeared.
    component EntranceRow: Item {
        id: row
        property int delay: 0
        property bool appeared: false
        property real rise: 0

        opacity: rise
        transform: Translate { y: 12 * (1 - row.rise) }

        onAppearedChanged: {
            if (appeared)
                entrance.start()
        }
        // An ease-out as long as the spring's response stands in for the spring.
        SequentialAnimation {
            id: entrance
            objectName: "entrance"
            PauseAnimation { duration: row.delay }
            NumberAnimation {
                target: row
                property: "rise"
                to: 1
                duration: 600
                easing.type: Easing.OutCubic
            }
        }
    }

    LFColor {
        id: detailColor
        light: "#4A4A50"
        dark: "#C4C4C8"
    }
    LFColor {
        id: pillBorder
        builder: LFColor.Twin
        light: Qt.rgba(0, 0, 0, 0.05)
        dark: Qt.rgba(1, 1, 1, 0.07)
    }

    // Centred where it fits; a page shorter than its rows (a long footer, the smallest window)
    // scrolls to its buttons.
    Flickable {
        id: doneScroll
        objectName: "doneScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, stack.height + 40)
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        // The rings spread past the art: cut only while the page scrolls.
        clip: interactive
        ScrollBar.vertical: ScrollBar {
            policy: doneScroll.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        Column {
            id: stack
            objectName: "doneStack"
            x: (root.width - width) / 2
            y: Math.max(0, (doneScroll.height - 40 - height) / 2)
            width: Math.max(art.width, titleRow.width, freedRow.width, freeSpaceRow.width, footerRow.width, buttonsRow.width)
            spacing: 18

            Item {
                id: art
                objectName: "doneArt"
                anchors.horizontalCenter: parent.horizontalCenter
                width: root.reduceMotion ? (root.illustration ? 300 : 240) : 400
                height: root.illustration ? 270 : 230

                ComponentInstance {
                    objectName: "doneRippleFrame"
                    anchors.centerIn: parent
                    width: 400
                    height: 400
                    component: root.reduceMotion ? null : rippleComponent
                }
                RestartsWithMotion {
                    objectName: "doneIllustration"
                    anchors.centerIn: parent
                    visible: root.illustration !== null
                    width: 300
                    height: 260
                    artwork: root.illustration
                }
                ComponentInstance {
                    id: folderFrame
                    objectName: "doneFolderFrame"
                    anchors.centerIn: parent
                    width: 240
                    height: 190
                    component: root.illustration ? null : folderComponent
                }
                ComponentInstance {
                    objectName: "doneNoteFrame"
                    // The note's top-trailing corner on the folder's, then 86 points right and 22 up.
                    x: folderFrame.x + folderFrame.width - width + 86
                    y: folderFrame.y - 22
                    width: 112
                    height: implicitHeight
                    component: root.hasNote && !root.illustration ? noteComponent : null
                }
            }

            EntranceRow {
                id: titleRow
                objectName: "doneTitleRow"
                anchors.horizontalCenter: parent.horizontalCenter
                delay: 100
                appeared: root.appeared
                width: titleText.implicitWidth
                height: titleText.implicitHeight

                Text {
                    id: titleText
                    objectName: "doneTitle"
                    text: root.title
                    textFormat: Text.PlainText
                    color: LFTheme.lfPrimaryText
                    font.family: LFTheme.serifFamily
                    font.italic: true
                    font.weight: Font.Normal
                    font.pixelSize: 76
                    Accessible.role: Accessible.Heading
                }
            }

            EntranceRow {
                id: freedRow
                objectName: "doneFreedRow"
                anchors.horizontalCenter: parent.horizontalCenter
                delay: 180
                appeared: root.appeared
                // A long detail, such as why nothing could be removed or a long app's name, wraps
                // below the page's width into lines of about one length, no word left alone.
                readonly property real detailRoom: Math.max(240, root.width - 96 - freedText.shownWidth)
                width: freedText.shownWidth
                       + Math.min(detailText.implicitWidth,
                                  LFToolPage.balancedWidth(detailText.font, detailText.text, detailRoom))
                height: freedLine.height

                Item {
                    id: freedLine
                    readonly property real ascent: Math.max(freedText.baselineOffset, detailText.baselineOffset)
                    width: parent.width
                    height: Math.max(freedText.y + freedText.implicitHeight, detailText.y + detailText.contentHeight)

                    Text {
                        id: freedText
                        objectName: "doneFreedBytes"
                        readonly property real shownWidth: root.showsFreedBytes ? implicitWidth : 0
                        visible: root.showsFreedBytes
                        y: freedLine.ascent - baselineOffset
                        text: LFToolPage.byteCount(root.shownBytes)
                        textFormat: Text.PlainText
                        color: LFTheme.lfPrimaryText
                        font.family: LFTheme.monoFamily
                        font.pixelSize: 20
                        font.weight: Font.Medium
                    }
                    Text {
                        id: detailText
                        objectName: "doneDetail"
                        x: freedText.shownWidth
                        y: freedLine.ascent - baselineOffset
                        width: freedLine.width - freedText.shownWidth
                        text: (root.showsFreedBytes ? "  " : "") + root.detail
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: detailColor.value
                        font.pixelSize: 16
                    }
                }
            }

            EntranceRow {
                id: freeSpaceRow
                objectName: "doneFreeSpaceRow"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.hasFreeSpaceRow
                delay: 260
                appeared: root.appeared
                width: freeSpaceItems.width
                height: freeSpaceItems.height

                Row {
                    id: freeSpaceItems
                    spacing: 8

                    Rectangle {
                        id: pill
                        objectName: "freeSpacePill"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: freeSpace.hasChange
                        width: pillContent.width + 32
                        height: pillContent.height + 18
                        radius: height / 2
                        color: LFTheme.lfCard
                        border.width: 1
                        border.color: pillBorder.value

                        Row {
                            id: pillContent
                            anchors.centerIn: parent
                            spacing: 12

                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "Free space"
                                textFormat: Text.PlainText
                                color: LFTheme.lfSecondaryText
                                font.family: LFTheme.monoFamily
                                font.pixelSize: 13
                            }
                            Text {
                                objectName: "freeSpaceBefore"
                                anchors.verticalCenter: parent.verticalCenter
                                text: freeSpace.beforeText
                                textFormat: Text.PlainText
                                color: LFTheme.lfPrimaryText
                                font.family: LFTheme.monoFamily
                                font.pixelSize: 13
                            }
                            LFSymbol {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "arrow.right"
                                pointSize: 13
                                color: LFTheme.lfSecondaryText
                            }
                            Text {
                                objectName: "freeSpaceAfter"
                                anchors.verticalCenter: parent.verticalCenter
                                text: freeSpace.afterText
                                textFormat: Text.PlainText
                                color: LFTheme.lfGreen
                                font.family: LFTheme.monoFamily
                                font.pixelSize: 13
                                font.weight: Font.DemiBold
                            }
                        }
                    }
                    ComponentInstance {
                        objectName: "doneFreeSpaceAccessory"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.freeSpaceAccessory !== null
                        width: implicitWidth
                        height: implicitHeight
                        component: root.freeSpaceAccessory
                    }
                }
            }

            EntranceRow {
                id: footerRow
                objectName: "doneFooterRow"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.footer !== null
                delay: 300
                appeared: root.appeared
                width: footerView.width
                height: footerView.height

                ComponentInstance {
                    id: footerView
                    objectName: "doneFooter"
                    width: implicitWidth
                    height: implicitHeight
                    component: root.footer
                }
            }

            EntranceRow {
                id: buttonsRow
                objectName: "doneButtonsRow"
                anchors.horizontalCenter: parent.horizontalCenter
                delay: 340
                appeared: root.appeared
                width: buttons.width
                height: buttons.height + 10

                Row {
                    id: buttons
                    y: 10
                    spacing: 10

                    LFPrimaryButton {
                        objectName: "donePrimaryButton"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.primaryTitle
                        onClicked: {
                            if (typeof root.primaryAction === "function")
                                root.primaryAction()
                        }
                    }
                    LFSecondaryButton {
                        objectName: "doneSecondaryButton"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.hasSecondary
                        text: root.hasSecondary ? String(root.secondaryTitle) : ""
                        onClicked: {
                            if (typeof root.secondaryAction === "function")
                                root.secondaryAction()
                        }
                    }
                }
            }
        }
    }

    Component {
        id: rippleComponent
        Ripple {
            objectName: "doneRipple"
            color: root.color
        }
    }

    Component {
        id: folderComponent
        LFFolder {
            id: folder
            objectName: "doneFolder"
            color: root.color
            papers: 0
            isOpen: false
            isFilling: false

            FolderLabel {
                width: folder.width
                height: folder.height * 0.66
                title: ""
                subtitle: ""
                value: LFToolPage.byteCount(0)
                isLarge: false
                color: folder.labelColor
            }
        }
    }

    Component {
        id: noteComponent
        // Sized by the note itself.
        Item {
            implicitWidth: doneNote.width
            implicitHeight: doneNote.height
            LFStickyNote {
                id: doneNote
                objectName: "doneStickyNote"
                text: String(root.note)
                tone: "yellow"
                tilt: 7
                hasPaperclip: false
                noteWidth: 112
            }
        }
    }
}
