pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI

// The Space Map folder: a navy folder (desk greys in the dark) with a starfield on its front and
// a ringed planet floating above it. Idle, the planet drifts up and down and a tag can hang off
// the folder; scanning, the ring rocks and two moons orbit the planet. Each phase gets a fresh
// scene, so its motion starts anew; with motion reduced nothing moves. Drawn at 250 × 240 and
// scaled by k.
Item {
    id: root

    enum Phase { Idle, Scanning }

    property int phase: RingedPlanetFolder.Idle
    // The idle tag's text; undefined or null for no tag.
    property var idleTag: undefined
    property bool reduceMotion: LFMotion.reducesIdleMotion

    readonly property real k: canvas.k
    readonly property bool scanning: phase === RingedPlanetFolder.Scanning
    readonly property bool hasIdleTag: idleTag !== undefined && idleTag !== null
    readonly property string accessibilityLabel: scanning ? "Mapping your disk"
                                                          : hasIdleTag ? "Space Map, " + String(idleTag) : "Space Map"

    implicitWidth: 250
    implicitHeight: 240
    Accessible.role: Accessible.Graphic
    Accessible.name: accessibilityLabel

    LFColor { id: backDark; builder: LFColor.DeskTintedStrong; light: "#2A2A2E" }
    LFColor { id: topDark; builder: LFColor.DeskTintedStrong; light: "#5A5A62" }
    LFColor { id: bottomDark; builder: LFColor.DeskTintedStrong; light: "#3A3A40" }

    readonly property var palette: LFTheme.dark ? [backDark.value, topDark.value, bottomDark.value]
                                                : ["#1F2A44", "#4A5F94", "#2E3D66"]

    LivingFolderCanvas {
        id: canvas
        objectName: "ringedPlanetCanvas"
        anchors.fill: parent
        base: Qt.size(250, 240)
        Accessible.ignored: true
        // Keyed by the phase: a new key is a new scene with fresh state.
        scene: root.scanning ? scanScene : idleScene
    }

    Component {
        id: idleScene

        PlanetScene {
            objectName: "ringedPlanetIdle"
            showsMoons: false
            showsTag: root.hasIdleTag
        }
    }

    Component {
        id: scanScene

        PlanetScene {
            objectName: "ringedPlanetScan"
            showsMoons: true
            showsTag: false
        }
    }

    // The folder with the planet group inside, the stars on its front and the tag over it.
    component PlanetScene: Item {
        id: scene

        property real k: 1
        property bool showsMoons: false
        property bool showsTag: false
        // 0 at rest, 1 raised / tilted further; the orbit in degrees.
        property real bob: 0
        property real wobble: 0
        property real orbit: 0
        readonly property real tilt: -14 - 6 * wobble

        // Started once, when the scene comes on screen.
        Component.onCompleted: {
            if (root.reduceMotion)
                return
            if (scene.showsMoons) {
                wobbleMotion.start()
                orbitMotion.start()
            } else {
                bobMotion.start()
            }
        }

        SequentialAnimation {
            id: bobMotion
            objectName: "bobMotion"
            loops: Animation.Infinite
            NumberAnimation { target: scene; property: "bob"; to: 1; duration: 3000; easing.type: Easing.InOutQuad }
            NumberAnimation { target: scene; property: "bob"; to: 0; duration: 3000; easing.type: Easing.InOutQuad }
        }
        SequentialAnimation {
            id: wobbleMotion
            objectName: "wobbleMotion"
            loops: Animation.Infinite
            NumberAnimation { target: scene; property: "wobble"; to: 1; duration: 1200; easing.type: Easing.InOutQuad }
            NumberAnimation { target: scene; property: "wobble"; to: 0; duration: 1200; easing.type: Easing.InOutQuad }
        }
        NumberAnimation {
            id: orbitMotion
            objectName: "orbitMotion"
            target: scene
            property: "orbit"
            from: 0
            to: 360
            duration: 3000
            loops: Animation.Infinite
        }

        StandardLivingFolder {
            y: scene.height - height
            k: scene.k
            palette: root.palette
            glow: "#3E5C9A"
            glowOpacity: 0.45
            frontLean: 0
            inner: Component {
                Item {
                    id: inside

                    property real k: 1

                    FolderPlaced {
                        objectName: "planetGroup"
                        k: inside.k
                        ground: inside.height
                        offset: Qt.point(69, -82 - 6 * scene.bob)

                        PlanetGroup {
                            k: inside.k
                            tilt: scene.tilt
                            orbit: scene.orbit
                            showsMoons: scene.showsMoons
                        }
                    }
                }
            }
            front: Component {
                Starfield {}
            }
            overlay: Component {
                Item {
                    id: over

                    property real k: 1

                    // A box 250 wide with the tag at its trailing edge.
                    Item {
                        visible: scene.showsTag
                        x: 18 * over.k
                        y: over.height - height + 6 * over.k
                        width: 250 * over.k
                        height: tag.height

                        FolderTag {
                            id: tag
                            objectName: "idleTag"
                            x: parent.width - width
                            k: over.k
                            text: root.hasIdleTag ? String(root.idleTag) : ""
                            tilt: -5
                        }
                    }
                }
            }
        }
    }

    // The back ring, the planet, the ring's lower half in front of it and, scanning, the moons.
    component PlanetGroup: Item {
        id: group

        property real k: 1
        property real tilt: -14
        property real orbit: 0
        property bool showsMoons: false

        width: 116 * k
        height: 116 * k

        Ring {
            anchors.centerIn: parent
            k: group.k
            rotation: group.tilt
        }
        Canvas {
            id: planet
            objectName: "planet"
            anchors.centerIn: parent
            width: 72 * group.k
            height: width
            onWidthChanged: requestPaint()
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                const r = width / 2
                if (r <= 0)
                    return
                const unit = width / 72
                const light = ctx.createRadialGradient(0.35 * width, 0.30 * height, 0, 0.35 * width, 0.30 * height,
                                                       50 * unit)
                light.addColorStop(0, "#7E95CC")
                light.addColorStop(1, "#3E5C9A")
                ctx.fillStyle = light
                ctx.beginPath()
                ctx.ellipse(0, 0, width, height)
                ctx.fill()
                // The shade: the disc less the same disc moved up and left, a crescent lower right.
                ctx.save()
                ctx.beginPath()
                ctx.ellipse(0, 0, width, height)
                ctx.clip()
                ctx.fillRule = Qt.OddEvenFill
                ctx.beginPath()
                ctx.rect(0, 0, width, height)
                ctx.ellipse(-7 * unit, -9 * unit, width, height)
                ctx.fillStyle = Qt.rgba(0, 0, 0, 0.16)
                ctx.fill()
                ctx.restore()
            }
        }
        // Only the ring's lower half passes in front of the planet.
        Item {
            anchors.centerIn: parent
            width: 124 * group.k
            height: 26 * group.k
            rotation: group.tilt

            Item {
                y: parent.height - height
                width: parent.width
                height: 13 * group.k
                clip: true

                Ring {
                    y: -(26 - 13) * group.k
                    k: group.k
                }
            }
        }
        Moon {
            objectName: "coralMoon"
            visible: group.showsMoons
            k: group.k
            diameter: 12
            distance: 68
            colour: "#E8654E"
            rotation: group.orbit
        }
        Moon {
            objectName: "greenMoon"
            visible: group.showsMoons
            k: group.k
            diameter: 10
            distance: 54
            colour: "#2DA868"
            rotation: -group.orbit
        }
    }

    component Ring: Canvas {
        id: ring

        property real k: 1

        width: 124 * k
        height: 26 * k
        onWidthChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.strokeStyle = "#D6D0C2"
            ctx.lineWidth = 5 * ring.k
            ctx.lineCap = "butt"
            ctx.lineJoin = "miter"
            ctx.miterLimit = 10
            ctx.beginPath()
            ctx.ellipse(0, 0, width, height)
            ctx.stroke()
        }
    }

    // A moon at the top of its orbit about the group's centre, turned by rotation.
    component Moon: Item {
        id: moon

        property real k: 1
        property real diameter: 12
        property real distance: 68
        property color colour: "white"

        anchors.fill: parent

        Rectangle {
            x: (moon.width - width) / 2
            y: moon.height / 2 - moon.distance * moon.k - height / 2
            width: moon.diameter * moon.k
            height: width
            radius: width / 2
            color: moon.colour
        }
    }

    // Fifteen stars on the folder's front, one pass.
    component Starfield: Canvas {
        id: stars

        property real k: 1

        objectName: "starfield"
        onKChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const table = [[18, 14, 2, 0.7], [52, 30, 1.5, 0.45], [88, 12, 2, 0.6], [120, 40, 1.5, 0.5],
                           [160, 18, 2, 0.75], [196, 34, 1.5, 0.45], [226, 12, 2, 0.6], [30, 58, 1.5, 0.5],
                           [70, 74, 2, 0.65], [110, 90, 1.5, 0.4], [146, 66, 2, 0.6], [184, 82, 1.5, 0.5],
                           [220, 64, 2, 0.7], [40, 98, 1.5, 0.45], [206, 102, 1.5, 0.5]]
            for (const star of table) {
                ctx.fillStyle = Qt.rgba(1, 1, 1, star[3])
                ctx.beginPath()
                ctx.ellipse(star[0] * stars.k, star[1] * stars.k, star[2] * stars.k, star[2] * stars.k)
                ctx.fill()
            }
        }
    }
}
