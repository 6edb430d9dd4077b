import QtQuick
import QtQuick.Window
import Corvane.UI

// The splash of a first launch: a kraft tile zooms into the window and takes its colour, the
// folder grows, its star pops out and the wordmark and tagline rise, all under film grain. It
// ends by itself once the scene has played (3.6 s; with motion reduced the last frame shows at
// once and it ends after 1.2 s), or at the first click, and says so once through finish. A
// splash taken away before then says nothing, so the next launch plays it again.
Item {
    id: root

    property bool reduceMotion: LFMotion.reduceMotion
    signal finish()

    property bool finished: false
    readonly property alias frame: sceneFrame
    // The grain is blended on the graphics card; the software renderer shows the scene bare.
    readonly property bool grainShown: GraphicsInfo.api !== GraphicsInfo.Software

    function end() {
        if (finished)
            return
        finished = true
        finish()
    }

    SplashSceneFrame {
        id: sceneFrame
        objectName: "splashFrame"
        reduceMotion: root.reduceMotion
        sceneWidth: root.width
        sceneHeight: root.height
    }

    // The scene's clock is the window's animation clock; it holds still while motion is reduced.
    NumberAnimation {
        id: sceneClock
        objectName: "splashScene"
        target: sceneFrame
        property: "elapsed"
        from: 0
        to: 3.6
        duration: 3600
        paused: running && root.reduceMotion
    }
    // Its length is decided as the scene starts; a later change of the motion switch keeps it.
    Timer {
        id: endTimer
        objectName: "splashEnd"
        onTriggered: root.end()
    }

    // The scene starts with the first frame the window draws of it, not when it is made: a slow
    // first showing would otherwise eat into the scene.
    function begin() {
        if (sceneFrame.started)
            return
        sceneFrame.started = true
        endTimer.interval = (reduceMotion ? 1.2 : 3.6) * 1000
        endTimer.start()
        sceneClock.start()
    }
    Connections {
        target: root.Window.window
        enabled: !sceneFrame.started
        function onAfterAnimating() { root.begin() }
    }

    Accessible.role: Accessible.Graphic
    Accessible.name: "Corvane"

    SplashScene {
        id: scene
        anchors.fill: parent
        frame: sceneFrame
        visible: !root.grainShown
    }
    FilmGrain {
        id: overlayGrain
        objectName: "splashOverlayGrain"
        anchors.fill: parent
        visible: false
        kind: "overlay"
        below: root.grainShown ? scene : null
    }
    FilmGrain {
        objectName: "splashSpecksGrain"
        anchors.fill: parent
        visible: root.grainShown
        kind: "specks"
        below: root.grainShown ? overlayGrain : null
        strength: sceneFrame.cover
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.end()
    }
}
