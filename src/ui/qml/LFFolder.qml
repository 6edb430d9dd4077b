pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI

// The flat drawing of a coloured paper folder, filling whatever frame it is given: a tab,
// a back panel, up to five papers with grey text lines and a front flap over a soft glow.
// Opening tilts the flap back and lifts and fans the papers; filling makes the newest
// paper rise into place again and again. Changes of isOpen and papers spring. Children
// are the label, centred on the flap, to be drawn in white.
Item {
    id: root

    // A folder colour name: orange, blue, teal, purple, coral, green, graphite, amber, pink.
    property string color: "orange"
    property int papers: 0
    property bool isOpen: false
    property bool isFilling: false
    property bool reduceMotion: LFMotion.reduceMotion
    default property alias label: labelArea.data

    readonly property color labelColor: "white"
    readonly property var colours: LFFolderArt.folderViewColors(color, LFTheme.dark, LFTheme.desk)
    readonly property bool drawable: LFFolderArt.folderDrawable(width, height)
    readonly property real c: 0.13 * Math.min(width, height)
    readonly property int drawn: LFFolderArt.drawnPapers(papers)
    readonly property var springs: LFMotion.lfSpring
    readonly property var fillSpring: LFMotion.spring(0.6, 0.7)

    // 0 closed, 1 open; between while the spring runs.
    property real openness: isOpen ? 1 : 0
    // The newest paper's arrival while filling: 0 sunk and unseen, 1 in place.
    property real fillRise: 1
    property bool ready: false

    readonly property bool newestRepeats: isFilling && !reduceMotion

    Behavior on openness {
        SpringAnimation { spring: root.springs.spring; damping: root.springs.damping; epsilon: 0.002 }
    }

    // The newest paper's arrival, restarted whenever the folder is shown or filling changes,
    // and again each time it lands (a spring does not run inside an animation group).
    SpringAnimation {
        id: filling
        target: root
        property: "fillRise"
        to: 1
        spring: root.fillSpring.spring
        damping: root.fillSpring.damping
        epsilon: 0.005
        onFinished: {
            if (root.newestRepeats) {
                root.fillRise = 0
                start()
            }
        }
    }
    function restartFilling() {
        filling.stop()
        fillRise = newestRepeats ? 0 : 1
        if (newestRepeats)
            filling.start()
    }
    onNewestRepeatsChanged: restartFilling()
    Component.onCompleted: {
        restartFilling()
        ready = true
    }

    implicitWidth: 180
    implicitHeight: 140

    Item {
        id: drawing
        anchors.fill: parent
        visible: root.drawable

        LFShadow {
            objectName: "folderGlow"
            x: 0.12 * root.width
            y: 0.66 * root.height
            width: 0.76 * root.width
            height: 0.42 * root.height
            cornerRadius: height / 2
            radius: root.c
            color: root.colours[1]
            opacity: LFFolderArt.folderGlowOpacity(root.openness, LFTheme.dark)
            visible: opacity > 0
        }
        FolderFrontShape {
            width: 0.4 * root.width
            height: 0.24 * root.height
            topRadius: 0.9 * root.c
            bottomRadius: 0
            color: root.colours[0]
        }
        Rectangle {
            y: 0.1 * root.height
            width: root.width
            height: 0.9 * root.height
            radius: root.c
            color: root.colours[0]
        }

        Repeater {
            model: 5

            delegate: Item {
                id: paper

                required property int index
                readonly property bool present: index < root.drawn
                readonly property bool newest: index === root.drawn - 1
                readonly property bool arriving: newest && root.isFilling
                readonly property var place: LFFolderArt.folderPaper(index, root.width, root.height, root.openness,
                                                                     arriving && !root.reduceMotion ? 1 - root.fillRise : 0)
                // Insertion and removal: how far above its place (in drawing heights), and how seen.
                property real shift: 0
                property real presence: 0

                x: place.x
                y: place.y + shift * root.height
                width: place.width
                height: place.height
                rotation: place.rotation
                opacity: presence * (arriving ? Math.max(0, Math.min(1, root.fillRise)) : 1)
                visible: opacity > 0

                SpringAnimation {
                    id: shiftSpring
                    target: paper
                    property: "shift"
                    spring: root.springs.spring
                    damping: root.springs.damping
                    epsilon: 0.002
                }
                SpringAnimation {
                    id: presenceSpring
                    target: paper
                    property: "presence"
                    spring: root.springs.spring
                    damping: root.springs.damping
                    epsilon: 0.002
                }

                function settle(animated) {
                    shiftSpring.stop()
                    presenceSpring.stop()
                    if (!animated) {
                        shift = 0
                        presence = present ? 1 : 0
                        return
                    }
                    if (present) {
                        // Fades in while coming down from 0.3 of the drawing above its place.
                        shift = root.reduceMotion ? 0 : -0.3
                        shiftSpring.to = 0
                    } else {
                        // Fades out while going 0.9 of the drawing up.
                        shiftSpring.to = root.reduceMotion ? 0 : -0.9
                    }
                    presenceSpring.to = present ? 1 : 0
                    shiftSpring.start()
                    presenceSpring.start()
                }
                onPresentChanged: settle(root.ready)
                Component.onCompleted: settle(false)

                LFShadow {
                    anchors.fill: parent
                    cornerRadius: 0.6 * root.c
                    radius: 4
                    offsetY: 2
                    color: Qt.rgba(0, 0, 0, 0.1)
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 0.6 * root.c
                    color: "white"
                }
                Column {
                    id: lines
                    x: 0.07 * root.width
                    y: 0.14 * paper.height
                    width: paper.width - 0.14 * root.width
                    spacing: 0.07 * paper.height

                    Repeater {
                        model: [0.44, 0.74, 0.58]
                        delegate: Rectangle {
                            required property real modelData
                            width: modelData * lines.width
                            height: 5
                            radius: 2.5
                            color: "#E6E6E1"
                        }
                    }
                }
            }
        }

        FolderFrontShape {
            id: flap
            objectName: "folderFlap"
            y: 0.34 * root.height
            width: root.width
            height: 0.66 * root.height
            topRadius: 0.85 * root.c
            bottomRadius: root.c
            fillGradient: LFPathGradient {
                x1: 0
                y1: 0
                x2: 0
                y2: flap.height
                LFPathGradientStop { position: 0; color: root.colours[1] }
                LFPathGradientStop { position: 1; color: root.colours[2] }
            }
            transform: Rotation {
                origin.x: flap.width / 2
                origin.y: flap.height
                axis { x: 1; y: 0; z: 0 }
                angle: LFFolderArt.folderFrontTilt(root.openness, root.reduceMotion)
            }

            Rectangle {
                x: root.c
                width: Math.max(0, flap.width - 2 * root.c)
                height: 1
                radius: 0.5
                color: Qt.rgba(1, 1, 1, 0.32)
            }
            Item {
                id: labelArea
                anchors.fill: parent
                // Centres the caller's label.
                onChildrenChanged: {
                    for (let i = 0; i < children.length; ++i)
                        children[i].anchors.centerIn = labelArea
                }
            }
        }
    }
}
