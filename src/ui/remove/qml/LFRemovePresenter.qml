import QtQuick
import Qt5Compat.GraphicalEffects
import Corvane.UI

// Shows a page's remove dialog over the page: the page blurred, a light scrim that closes the
// dialog when clicked, and the card in the middle. Put the page's content inside:
//   LFRemovePresenter { presentation: model.removePresentation; PageContent { … } }
Item {
    id: root

    // The page's LFRemovePresentation.
    property QtObject presentation
    default property alias content: page.data

    readonly property bool presented: presentation !== null && presentation.isPresented

    Item {
        id: page
        anchors.fill: parent
        property real blurRadius: root.presented ? 10 : 0
        Behavior on blurRadius { NumberAnimation { duration: LFTheme.springDuration; easing.type: Easing.OutCubic } }
        // The software renderer has no shader effects; there the page stays sharp rather than vanish.
        layer.enabled: blurRadius > 0 && GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: GaussianBlur {
            radius: page.blurRadius
            samples: 21
            transparentBorder: true
        }
    }

    Rectangle {
        id: scrim
        objectName: "removeScrim"
        anchors.fill: parent
        color: Qt.rgba(30 / 255, 30 / 255, 32 / 255, 0.12)
        opacity: root.presented ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: LFTheme.springDuration; easing.type: Easing.OutCubic } }

        // Takes every click over the page, so nothing behind it is reached.
        MouseArea {
            anchors.fill: parent
            enabled: root.presented
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            preventStealing: true
            onClicked: root.presentation.dismiss()
            onWheel: (wheel) => wheel.accepted = true
        }
    }

    LFRemoveDialog {
        id: card
        objectName: "removeDialog"
        anchors.centerIn: parent
        dialog: root.presentation ? root.presentation.dialog : null
        enabled: root.presented
        opacity: root.presented ? 1 : 0
        scale: root.presented ? 1 : 0.94
        visible: opacity > 0 && dialog !== null
        Behavior on opacity { NumberAnimation { duration: LFTheme.springDuration; easing.type: Easing.OutCubic } }
        Behavior on scale { NumberAnimation { duration: LFTheme.springDuration; easing.type: Easing.OutCubic } }
    }

    Keys.onEscapePressed: (event) => {
        if (root.presented) {
            root.presentation.dismiss()
            event.accepted = true
        }
    }

    // Tab and Shift+Tab stay on the dialog's controls while it shows.
    LFTabFence {
        active: root.presented
        sheet: card
        backdrop: root
        outsideOpacity: scrim.opacity
        onOutsideClicked: root.presentation.dismiss()
    }

    onPresentedChanged: if (presented) card.takeFocus()
    Component.onCompleted: if (presented) card.takeFocus()
}
