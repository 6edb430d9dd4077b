pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI
import Corvane.Tools.TuneUp

// The Tune-up page itself: the start, running or done page of the model's phase, cross-fading
// whenever the phase changes. It keeps the group unfolded on the start page for as long as the
// page lives, so a group open before a run is open again when the start page returns. The
// start page fills at least minHeight, centred in it; the done page tries to fit in it; the
// running page is as high as it is.
Item {
    id: root

    required property TuneUpPageModel pageModel
    property real minHeight: 0
    // The system's Reduce Motion setting itself.
    property bool reduceMotion: LFMotion.reduceMotion
    // The group unfolded on the start page, empty for none.
    property string openGroup: ""
    // The natural height of the page of the current phase.
    property real contentHeight: 0

    readonly property string phase: pageModel.phase

    // The one way the open group changes: at most one is open.
    function toggleGroup(group) {
        openGroup = openGroup === group ? "" : group
    }

    implicitHeight: phase === "start" ? Math.max(minHeight, contentHeight) : contentHeight

    LFPhaseTransition {
        objectName: "tuneUpPhases"
        anchors.fill: parent
        phase: root.phase
        reduceMotion: root.reduceMotion
        page: Component {
            Item {
                id: phasePage

                property string phase
                readonly property bool isCurrent: phase === root.phase

                // Each page keeps its own height, so the one fading out never moves as the
                // frame takes the height of the one coming in.
                ComponentInstance {
                    id: shown
                    width: parent.width
                    height: phasePage.phase === "start" ? Math.max(root.minHeight, implicitHeight) : implicitHeight
                    component: phasePage.phase === "start" ? startPage
                             : phasePage.phase === "running" ? runningPage
                             : phasePage.phase === "done" ? donePage : null
                }
                Binding {
                    target: root
                    property: "contentHeight"
                    when: phasePage.isCurrent
                    value: shown.implicitHeight
                    restoreMode: Binding.RestoreNone
                }
            }
        }
    }

    Component {
        id: runningPage

        TuneUpRunningPage {
            objectName: "tuneUpRunningPage"
            pageModel: root.pageModel
        }
    }

    // 14 points below the top.
    Component {
        id: donePage

        Item {
            implicitHeight: 14 + done.implicitHeight

            TuneUpDonePage {
                id: done
                objectName: "tuneUpDonePage"
                y: 14
                width: parent.width
                height: implicitHeight
                fitHeight: Math.max(0, root.minHeight - 14)
                pageModel: root.pageModel
                reduceMotion: root.reduceMotion
            }
        }
    }

    Component {
        id: startPage

        TuneUpStartPage {
            objectName: "tuneUpStartPage"
            pageModel: root.pageModel
            openGroup: root.openGroup
            reduceMotion: root.reduceMotion
            onOpenGroupRequested: group => root.toggleGroup(group)
        }
    }
}
