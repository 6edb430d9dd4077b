import QtQuick
import Corvane.UI
import Corvane.Tools.SmartScan

// The foot of the results desk: what is ticked, what cleaning does, and the one button that
// cleans (or, with only quick fixes ticked, runs them).
Item {
    id: root

    property real tickedBytes: 0
    property int placesTicked: 0
    property int places: 0
    property QtObject tuneUp: null

    signal clean()
    signal runFixes()

    readonly property SmartScanCleanBarModel bar: model

    implicitHeight: Math.max(texts.implicitHeight, button.implicitHeight)

    SmartScanCleanBarModel {
        id: model
        tickedBytes: root.tickedBytes
        placesTicked: root.placesTicked
        places: root.places
        tuneUp: root.tuneUp
    }

    Column {
        id: texts
        anchors.left: parent.left
        anchors.right: button.left
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Row {
            objectName: "cleanBarSummary"
            LFText {
                text: model.tickedBytesText
                size: 14
                weight: Font.DemiBold
                family: LFTheme.monoFamily
                color: LFTheme.lfPrimaryText
            }
            LFText {
                objectName: "cleanBarSummaryRest"
                text: model.summaryRest
                size: 14
                weight: Font.DemiBold
                color: LFTheme.lfPrimaryText
            }
        }
        LFText {
            width: parent.width
            text: "Caches are deleted now. For projects, installers and old versions you choose: Trash or delete for good."
            size: 12
            color: LFTheme.lfSecondaryText
            elide: Text.ElideRight
        }
    }

    LFPrimaryButton {
        id: button
        objectName: "cleanBarButton"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: model.buttonTitle
        enabled: model.action !== SmartScanCleanBarModel.None
        opacity: enabled ? 1 : 0.5
        onClicked: {
            if (model.action === SmartScanCleanBarModel.Clean)
                root.clean()
            else if (model.action === SmartScanCleanBarModel.RunFixes)
                root.runFixes()
        }
    }
}
