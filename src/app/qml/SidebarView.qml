pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.App

// The full sidebar: the tools by section under their headings, the storage card at the foot. On a first
// launch the headings and rows slide in one after another as the reveal clears, the foot last.
Item {
    id: root

    required property SidebarModel sidebar
    required property StorageFooterModel storageFooter
    required property string settingsTitle
    required property string settingsSymbol
    // While true everything sits out of view, waiting for the reveal.
    property bool revealHidden: false
    property AppReveal reveal: null
    // The storage status whose after-cleanup notice shows above the storage card; null shows none.
    property QtObject cleanupNoticeStatus: null
    signal routeChosen(string route)

    // The current tool's row, kept in view however it became current and whatever the height.
    property Item selectedRow: null
    function keepInView(row) {
        if (row === null || list.height <= 0)
            return
        const top = row.mapToItem(list.contentItem, 0, 0).y
        const bottom = top + row.height
        // Clear of the fade over the list's foot too.
        const seenBottom = list.contentY + list.height - fade.height
        const lowest = Math.max(0, list.contentHeight - list.height)
        if (top < list.contentY)
            list.contentY = Math.max(0, top - column.topPadding)
        else if (bottom > seenBottom)
            list.contentY = Math.min(lowest, list.contentY + bottom - seenBottom)
    }
    function keepSelectedInView() {
        keepInView(selectedRow)
    }

    // The entrance of one heading or row: 10 points to the left and clear while hidden, back in
    // 0.32 s after its turn.
    component Entrance: Translate {
        id: entrance
        required property int revealIndex
        required property bool revealHidden
        property real hidden: revealHidden ? 1 : 0
        x: -10 * hidden
        Behavior on hidden {
            SequentialAnimation {
                PauseAnimation { duration: 550 + 40 * entrance.revealIndex }
                NumberAnimation { duration: 320; easing.type: Easing.OutQuad }
            }
        }
    }

    Flickable {
        id: list
        objectName: "sidebarList"
        anchors.fill: parent
        anchors.bottomMargin: footer.height + 12 + 4 + (notice.visible ? notice.height + 8 : 0)
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        onHeightChanged: Qt.callLater(root.keepSelectedInView)
        onContentHeightChanged: Qt.callLater(root.keepSelectedInView)
        // While rows are out of sight the bar stays, so the list shows that it scrolls.
        ScrollBar.vertical: ScrollBar {
            objectName: "sidebarScrollBar"
            policy: list.contentHeight > list.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        Column {
            id: column
            x: 12
            width: list.width - 24
            topPadding: 6
            // The last row scrolls clear of the fade over the list's foot.
            bottomPadding: fade.height + 4
            spacing: 13

            Repeater {
                model: root.sidebar.sections

                delegate: Column {
                    id: section

                    required property string title
                    required property int revealIndex
                    required property SidebarRouteListModel routes

                    width: column.width
                    spacing: 1

                    Text {
                        id: heading
                        visible: section.title.length > 0
                        leftPadding: 10
                        rightPadding: 10
                        bottomPadding: 3
                        text: section.title
                        color: LFTheme.lfTertiaryText
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                        Accessible.role: Accessible.Heading
                        opacity: 1 - headingEntrance.hidden
                        transform: Entrance { id: headingEntrance; revealIndex: section.revealIndex; revealHidden: root.revealHidden }
                    }

                    Repeater {
                        model: section.routes

                        delegate: SidebarRow {
                            id: row
                            required property int revealIndex
                            required hasResults
                            required isNew
                            required isBusy
                            required busyPercent
                            required accessibilityValue

                            objectName: "sidebarRow-" + route
                            width: section.width
                            opacity: 1 - rowEntrance.hidden
                            transform: Entrance { id: rowEntrance; revealIndex: row.revealIndex; revealHidden: root.revealHidden }
                            onClicked: root.routeChosen(route)
                            onIsSelectedChanged: {
                                if (isSelected) {
                                    root.selectedRow = row
                                    Qt.callLater(root.keepSelectedInView)
                                } else if (root.selectedRow === row) {
                                    root.selectedRow = null
                                }
                            }
                            onActiveFocusChanged: {
                                if (activeFocus)
                                    root.keepInView(row)
                            }
                            Component.onCompleted: {
                                if (isSelected) {
                                    root.selectedRow = row
                                    Qt.callLater(root.keepSelectedInView)
                                }
                            }
                            Component.onDestruction: {
                                if (root.selectedRow === row)
                                    root.selectedRow = null
                            }
                        }
                    }
                }
            }
        }
    }

    // Rows fade out over the last 30 points above the foot.
    Rectangle {
        id: fade
        objectName: "sidebarFade"
        readonly property color panel: LFTheme.lfSidebar
        anchors.left: list.left
        anchors.right: list.right
        anchors.bottom: list.bottom
        height: 30
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(fade.panel.r, fade.panel.g, fade.panel.b, 0) }
            GradientStop { position: 1; color: fade.panel }
        }
    }

    // The pointer anywhere over the sidebar brings a tucked-away mascot back.
    HoverHandler {
        id: sidebarHover
        onHoveredChanged: root.storageFooter.sidebarHovered = hovered
    }

    // The notice after a cleanup sits over the rows' foot, which make room for it: in the sidebar
    // it covers nothing of the page.
    CleanupNoticeToast {
        id: notice
        objectName: "cleanupNoticeToast"
        x: 12
        width: root.width - 24
        anchors.bottom: footer.top
        anchors.bottomMargin: 8
        storageStatus: root.cleanupNoticeStatus
    }

    StorageFooter {
        id: footer
        objectName: "storageFooter"
        x: 12
        width: root.width - 24
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        model: root.storageFooter
        settingsSelected: root.sidebar.settingsSelected
        settingsTitle: root.settingsTitle
        settingsSymbol: root.settingsSymbol
        onSettingsChosen: root.routeChosen("settings")

        // Rises 24 points into place with the footer's spring after the rows.
        property real hidden: root.revealHidden ? 1 : 0
        readonly property var spring: root.reveal ? LFMotion.spring(root.reveal.footerResponse,
                                                                    root.reveal.footerDampingFraction)
                                                  : LFMotion.lfSettle
        opacity: 1 - hidden
        transform: Translate { y: 24 * footer.hidden }
        Behavior on hidden {
            enabled: root.reveal !== null
            SequentialAnimation {
                PauseAnimation { duration: root.reveal ? root.reveal.footerDelay : 0 }
                SpringAnimation {
                    spring: footer.spring.spring
                    damping: footer.spring.damping
                    epsilon: 0.005
                }
            }
        }
    }
}
