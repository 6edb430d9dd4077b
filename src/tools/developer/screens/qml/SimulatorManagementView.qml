pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.Tools.Developer

// The simulator screen: its header with Refresh, the banner of the last deleted device, then
// the loading spinner, the error panel, the list (installed runtimes and the three device
// groups) or the empty panel, and a footer note. Deleting a device asks first, in the remove
// dialog that the host shows over the screen from the screen model's presentation.
Column {
    id: root

    required property SimulatorScreenModel screen

    spacing: 14

    LFColor { id: green; builder: LFColor.DeskTinted; light: "#167A47" }
    LFColor { id: orange; builder: LFColor.DeskTinted; light: "#C2530B" }

    Component.onCompleted: screen.appear()

    // Header: identity and Refresh.
    Item {
        width: root.width
        height: Math.max(identity.height, refresh.height)

        Row {
            id: identity
            spacing: 14
            anchors.verticalCenter: parent.verticalCenter

            DeveloperToolIcon {
                anchors.verticalCenter: parent.verticalCenter
                tool: DeveloperToolArt.Simulator
                size: 46
            }
            // Clear of Refresh: the sentence takes a second line where the sheet is narrow.
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, root.width - 46 - identity.spacing - refresh.width - 16)
                spacing: 3
                LFText {
                    text: "Simulators"
                    size: 19
                    weight: Font.DemiBold
                    color: LFTheme.lfPrimaryText
                }
                LFText {
                    objectName: "simulatorsSubtitle"
                    width: parent.width
                    text: "Remove devices you no longer test on. Xcode deletes them for good."
                    wrapMode: Text.WordWrap
                    size: 12.5
                    color: LFTheme.lfSecondaryText
                }
            }
        }
        LFSecondaryButton {
            id: refresh
            objectName: "refreshButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: "Refresh"
            systemImage: "arrow.clockwise"
            enabled: !root.screen.isLoading
            opacity: (!root.screen.isLoading) ? 1 : 0.45
            onClicked: root.screen.reload()
        }
    }

    // The result banner, while a receipt is there.
    Item {
        id: banner
        objectName: "receiptBanner"
        width: root.width
        height: root.screen.hasReceipt ? bannerRow.height : 0
        visible: root.screen.hasReceipt
        opacity: root.screen.hasReceipt ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: LFTheme.easeOutDuration } }

        Row {
            id: bannerRow
            spacing: 12
            width: parent.width

            LFSymbol {
                anchors.verticalCenter: parent.verticalCenter
                name: "checkmark.circle.fill"
                pointSize: LFTheme.fontTitle2
                color: green.value
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 3
                width: parent.width - 12 * 2 - 24 - close.width
                LFText {
                    text: "Simulator deleted"
                    weight: Font.DemiBold
                    color: LFTheme.lfPrimaryText
                }
                LFText {
                    objectName: "receiptLine"
                    text: root.screen.receiptLine
                    textFormat: Text.PlainText
                    size: LFTheme.fontCaption
                    color: LFTheme.lfSecondaryText
                }
            }
            AbstractButton {
                id: close
                objectName: "dismissReceipt"
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                Accessible.name: "Dismiss simulator deletion result"
                onClicked: root.screen.dismissReceipt()
                contentItem: LFSymbol {
                    name: "xmark"
                    color: LFTheme.lfSecondaryText
                }
            }
        }
    }

    // Loading.
    Item {
        objectName: "loadingState"
        visible: root.screen.state === SimulatorScreenModel.State.Loading
        width: root.width
        height: visible ? 100 : 0

        Row {
            anchors.centerIn: parent
            spacing: 8
            BusyIndicator {
                width: 18
                height: 18
                running: parent.parent.visible
            }
            LFText {
                anchors.verticalCenter: parent.verticalCenter
                text: "Reading simulator inventory…"
                color: LFTheme.lfSecondaryText
            }
        }
    }

    LFErrorState {
        objectName: "failedState"
        visible: root.screen.state === SimulatorScreenModel.State.Failed
        width: root.width
        height: visible ? implicitHeight : 0
        title: "Simulators could not be loaded"
        message: root.screen.errorMessage
        onRetry: root.screen.reload()
    }

    // The list: runtimes, then the three groups, then the panel when no device is listed.
    Column {
        objectName: "listState"
        visible: root.screen.state === SimulatorScreenModel.State.List
        width: root.width
        spacing: 14

        Column {
            objectName: "runtimeSection"
            visible: root.screen.runtimeCount > 0
            width: parent.width
            spacing: 8

            Item {
                width: parent.width
                height: runtimeHeading.height
                LFText {
                    id: runtimeHeading
                    objectName: "runtimeHeading"
                    text: "Installed runtimes · " + root.screen.runtimeCount
                    weight: Font.DemiBold
                    color: LFTheme.lfInk
                }
                LFText {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Manage runtimes in Xcode Settings"
                    size: LFTheme.fontCaption
                    color: LFTheme.lfSecondaryText
                }
            }
            Repeater {
                model: root.screen.runtimes
                delegate: Row {
                    id: runtimeRow

                    required property string runtimeId
                    required property string name
                    required property string versionText
                    required property bool available

                    objectName: "runtime-" + runtimeId
                    width: parent ? parent.width : 0
                    spacing: 12

                    Item {
                        width: 28
                        height: 28
                        LFSymbol {
                            anchors.centerIn: parent
                            name: runtimeRow.available ? "shippingbox.fill" : "exclamationmark.triangle.fill"
                            color: runtimeRow.available ? LFTheme.lfInk : orange.value
                        }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 3
                        width: parent.width - 28 - 24 - badge.width
                        LFText {
                            text: runtimeRow.name
                            textFormat: Text.PlainText
                            weight: Font.DemiBold
                            color: LFTheme.lfPrimaryText
                        }
                        LFText {
                            text: runtimeRow.versionText
                            textFormat: Text.PlainText
                            size: LFTheme.fontCaption
                            color: LFTheme.lfSecondaryText
                        }
                    }
                    LFStatusBadge {
                        id: badge
                        anchors.verticalCenter: parent.verticalCenter
                        title: runtimeRow.available ? "Installed" : "Unavailable"
                        systemImage: runtimeRow.available ? "checkmark" : "exclamationmark.triangle"
                        tint: runtimeRow.available ? green.value : orange.value
                    }
                }
            }
        }

        DeviceGroup {
            objectName: "unavailableGroup"
            title: "Unavailable"
            tint: green.value
            devices: root.screen.unavailableDevices
        }
        DeviceGroup {
            objectName: "oldGroup"
            title: "Old or unused (90+ days)"
            tint: orange.value
            devices: root.screen.oldDevices
        }
        DeviceGroup {
            objectName: "activeGroup"
            title: "Active or recent"
            tint: LFTheme.lfInk
            devices: root.screen.activeDevices
        }

        LFEmptyState {
            objectName: "noDevicesPanel"
            visible: !root.screen.hasDevices
            width: parent.width
            height: visible ? implicitHeight : 0
            title: "No simulator devices"
            message: "Installed runtimes are listed above. Create devices in Xcode when you need them."
            systemImage: "iphone.slash"
        }
    }

    LFEmptyState {
        objectName: "emptyState"
        visible: root.screen.state === SimulatorScreenModel.State.Empty
        width: root.width
        height: visible ? implicitHeight : 0
        title: "No simulators found"
        message: "Install an Xcode simulator runtime to manage it here."
        systemImage: "iphone.slash"
    }

    Row {
        objectName: "footerNote"
        spacing: 6
        LFSymbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "exclamationmark.triangle"
            pointSize: LFTheme.fontCaption
            color: LFTheme.lfSecondaryText
        }
        LFText {
            text: "Simulator deletion is permanent. Booted simulators can’t be removed."
            size: LFTheme.fontCaption
            color: LFTheme.lfSecondaryText
        }
    }

    // One group of devices with its heading; nothing when the group is empty.
    component DeviceGroup: Column {
        id: group

        property string title
        property color tint
        property var devices

        visible: deviceRepeater.count > 0
        width: root.width
        spacing: 8

        LFText {
            objectName: group.objectName + "Heading"
            text: group.title + " · " + deviceRepeater.count
            weight: Font.DemiBold
            color: group.tint
        }
        Repeater {
            id: deviceRepeater
            model: group.devices
            delegate: Column {
                id: device

                required property string deviceId
                required property string name
                required property string detailText
                required property string lastChangedText
                required property string sizeText
                required property bool booted
                required property bool deleting
                required property string errorText

                objectName: "device-" + deviceId
                width: group.width
                spacing: 9

                Row {
                    width: parent.width
                    spacing: 12

                    Item {
                        width: 28
                        height: 28
                        anchors.verticalCenter: parent.verticalCenter
                        LFSymbol {
                            objectName: "deviceSymbol"
                            anchors.centerIn: parent
                            name: device.booted ? "iphone.radiowaves.left.and.right" : "iphone"
                            pointSize: LFTheme.fontTitle3
                            color: group.tint
                        }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 3
                        width: parent.width - 28 - 12 * 3 - size.width - trailing.width
                        LFText {
                            text: device.name
                            textFormat: Text.PlainText
                            weight: Font.DemiBold
                            color: LFTheme.lfPrimaryText
                            elide: Text.ElideRight
                            width: parent.width
                        }
                        LFText {
                            text: device.detailText
                            textFormat: Text.PlainText
                            size: LFTheme.fontCaption
                            color: LFTheme.lfSecondaryText
                        }
                        LFText {
                            visible: device.lastChangedText.length > 0
                            text: device.lastChangedText
                            textFormat: Text.PlainText
                            size: LFTheme.fontCaption - 1
                            color: LFTheme.lfSecondaryText
                        }
                    }
                    LFText {
                        id: size
                        anchors.verticalCenter: parent.verticalCenter
                        text: device.sizeText
                        size: LFTheme.fontCaption
                        family: LFTheme.monoFamily
                        color: LFTheme.lfSecondaryText
                    }
                    Item {
                        id: trailing
                        anchors.verticalCenter: parent.verticalCenter
                        width: device.deleting ? deletingRow.width : deleteButton.width
                        height: Math.max(deletingRow.height, deleteButton.height)

                        Row {
                            id: deletingRow
                            objectName: "deletingIndicator"
                            visible: device.deleting
                            spacing: 7
                            anchors.verticalCenter: parent.verticalCenter
                            Accessible.role: Accessible.StaticText
                            Accessible.name: "Deleting…"
                            BusyIndicator {
                                width: 14
                                height: 14
                                running: device.deleting
                            }
                            LFText {
                                text: "Deleting…"
                                size: LFTheme.fontCallout
                                weight: Font.DemiBold
                                color: orange.value
                            }
                        }
                        LFSecondaryButton {
                            id: deleteButton
                            objectName: "deleteButton"
                            visible: !device.deleting
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Delete"
                            enabled: !device.booted
                            opacity: enabled ? 1 : 0.45
                            onClicked: root.screen.requestDeletion(device.deviceId)
                        }
                    }
                }
                Rectangle {
                    visible: device.errorText.length > 0
                    width: parent.width
                    height: 1
                    color: LFTheme.lfHairline
                }
                Row {
                    visible: device.errorText.length > 0
                    width: parent.width
                    spacing: 9

                    LFSymbol {
                        name: "exclamationmark.triangle.fill"
                        pointSize: LFTheme.fontCaption
                        color: orange.value
                    }
                    LFText {
                        objectName: "deletionError"
                        width: parent.width - 9 * 2 - 16 - retry.width
                        text: device.errorText
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        size: LFTheme.fontCaption
                        color: LFTheme.lfSecondaryText
                    }
                    LFSecondaryButton {
                        id: retry
                        objectName: "retryButton"
                        text: "Retry"
                        onClicked: root.screen.retryDeletion(device.deviceId)
                    }
                }
            }
        }
    }
}
