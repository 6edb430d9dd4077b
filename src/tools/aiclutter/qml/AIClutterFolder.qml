pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI
import Corvane.Tools.AIClutter

// The AI Clutter folder: a plum living folder (greys in the dark) with a lanyard across its
// top and three ID badges of installed AI applications hanging from it. The badges sway;
// while scanning their cards flip one after another; the idle page tags the last scan; a
// finished clean shows its note under falling confetti. With motion reduced nothing moves,
// but the tag and the note still show. Laid out at 250 × 240 and scaled by k to fit.
Item {
    id: root

    enum Phase { Idle, Scanning, Done }

    // freedBytes is what the finished clean freed.
    property int phase: AIClutterFolder.Idle
    property real freedBytes: 0
    // The last-scan tag of the idle page; empty for none.
    property string idleTag: ""
    property bool reduceMotion: LFMotion.reducesIdleMotion
    // Set by the page's hero folder slot.
    property real folderInsideDrop: 0
    property bool folderTagHidden: false

    readonly property var badges: AIClutterArt.badges()
    readonly property string accessibilityLabel: idleTag.length > 0 ? "AI Clutter folder, " + idleTag : "AI Clutter folder"

    // Where badge i hangs, from the folder's bottom-left corner in base units: its cord's
    // top 1 below the lanyard's curve.
    function badgeOffset(i) {
        const x = 42 + 61 * i
        const t = Math.max(0, Math.min(1, (x + 29 - 25) / 200))
        return Qt.point(x, -242 + 2 * t * (1 - t) * 35.2 + 1 + 100)
    }

    readonly property var confettiPieces: [
        { x: 40, color: "#F5BF4F", delay: 0, spin: 260 },
        { x: 70, color: "#2F9E64", delay: 0.1, spin: -300 },
        { x: 100, color: "#E86A50", delay: 0.05, spin: 320 },
        { x: 130, color: "#3470E4", delay: 0.15, spin: -240 },
        { x: 160, color: "#D45BB5", delay: 0.08, spin: 280 },
        { x: 190, color: "#9AA03A", delay: 0.2, spin: -320 },
        { x: 215, color: "#2F9E64", delay: 0.12, spin: 300 },
        { x: 85, color: "#F5BF4F", delay: 0.25, spin: -280 },
        { x: 175, color: "#3470E4", delay: 0.3, spin: 260 }
    ]

    implicitWidth: 250
    implicitHeight: 240
    Accessible.role: Accessible.Graphic
    Accessible.name: accessibilityLabel

    LFColor { id: backLight; builder: LFColor.DeskTinted; light: "#7E1F6A" }
    LFColor { id: topLight; builder: LFColor.DeskTinted; light: "#C748A9" }
    LFColor { id: bottomLight; builder: LFColor.DeskTinted; light: "#A8328F" }
    LFColor { id: backDark; builder: LFColor.DeskTintedStrong; light: "#2A2A2E" }
    LFColor { id: topDark; builder: LFColor.DeskTintedStrong; light: "#5A5A62" }
    LFColor { id: bottomDark; builder: LFColor.DeskTintedStrong; light: "#3A3A40" }
    LFColor { id: glowColour; builder: LFColor.DeskTinted; light: "#A8328F" }

    readonly property var palette: LFTheme.dark ? [backDark.value, topDark.value, bottomDark.value]
                                                : [backLight.value, topLight.value, bottomLight.value]

    LivingFolderCanvas {
        objectName: "aiClutterCanvas"
        anchors.fill: parent
        base: Qt.size(250, 240)
        Accessible.ignored: true
        scene: Component {
            Item {
                id: scene

                property real k: 1

                StandardLivingFolder {
                    objectName: "aiClutterLivingFolder"
                    y: scene.height - height
                    k: scene.k
                    palette: root.palette
                    glow: glowColour.value
                    glowOpacity: 0.4
                    frontLean: 0
                    drop: root.folderInsideDrop
                    inner: Component {
                        Item {
                            id: inside

                            property real k: 1

                            LFPaintedPath {
                                objectName: "lanyard"
                                x: 25 * inside.k
                                y: inside.height - height - 220 * inside.k
                                width: 200 * inside.k
                                height: 22 * inside.k
                                strokeColor: "#8E8E92"
                                strokeWidth: 2.2 * inside.k
                                capStyle: Qt.RoundCap
                                joinStyle: Qt.MiterJoin
                                path: "M 0 0 Q " + 100 * inside.k + " " + 1.6 * 22 * inside.k + " " + 200 * inside.k + " 0"
                            }
                            Repeater {
                                model: root.badges
                                delegate: Badge {
                                    k: inside.k
                                    hangerHeight: inside.height
                                }
                            }
                        }
                    }
                    overlay: Component {
                        Item {
                            id: over

                            property real k: 1

                            // Built anew for each phase, so what moves starts when it shows.
                            ComponentInstance {
                                anchors.fill: parent
                                component: root.phase === AIClutterFolder.Idle && root.idleTag.length > 0 ? idleOverlay
                                         : root.phase === AIClutterFolder.Done ? doneOverlay : null
                                prepare: made => { made.k = Qt.binding(() => over.k) }
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: idleOverlay

        Item {
            id: idle

            property real k: 1

            // A box 250 wide with the tag at its trailing edge.
            Item {
                x: 18 * idle.k
                y: idle.height - height + 6 * idle.k
                width: 250 * idle.k
                height: tag.height

                FolderTag {
                    id: tag
                    objectName: "idleTag"
                    x: parent.width - width
                    k: idle.k
                    text: root.idleTag
                    tilt: -5
                    tagHidden: root.folderTagHidden
                }
            }
        }
    }

    Component {
        id: doneOverlay

        Item {
            id: done

            property real k: 1

            Repeater {
                model: root.reduceMotion ? [] : root.confettiPieces
                delegate: ConfettiPiece {
                    k: done.k
                    groundHeight: done.height
                }
            }
            FolderDoneNote {
                objectName: "doneNote"
                x: 156 * done.k
                y: done.height - height - 196 * done.k
                k: done.k
                text: AIClutterArt.clearedNote(root.freedBytes)
                tilt: 6
                noteWidth: 112
                needsAttention: false
            }
        }
    }

    // One ID badge on its cord, swaying from the cord's top.
    component Badge: Item {
        id: badge

        required property int index
        required property var modelData
        property real k: 1
        // The height of the item the offsets are measured in, from its bottom.
        property real hangerHeight: 0

        readonly property point offset: root.badgeOffset(index)
        readonly property bool swings: !root.reduceMotion
        readonly property bool flips: root.phase === AIClutterFolder.Scanning && !root.reduceMotion
        readonly property real flipDelay: 1.2 * index
        readonly property real period: 3.4 + 0.5 * index
        readonly property real swingDelay: 0.4 * index
        readonly property bool swinging: swing.running
        readonly property bool flipping: flip.running
        // -5 until the swing starts, then between -5 and +5.
        property real swingAngle: -5

        objectName: "badge" + index
        x: offset.x * k
        y: hangerHeight - height + offset.y * k
        width: 58 * k
        height: 100 * k
        transform: Rotation {
            objectName: "swingRotation"
            origin.x: badge.width / 2
            origin.y: 0
            angle: badge.swings ? badge.swingAngle : 0
        }

        SequentialAnimation {
            id: swing
            running: badge.swings
            PauseAnimation { duration: Math.round(badge.swingDelay * 1000) }
            SequentialAnimation {
                loops: Animation.Infinite
                NumberAnimation {
                    target: badge
                    property: "swingAngle"
                    to: 5
                    duration: Math.round(badge.period * 500)
                    easing.type: Easing.InOutQuad
                }
                NumberAnimation {
                    target: badge
                    property: "swingAngle"
                    to: -5
                    duration: Math.round(badge.period * 500)
                    easing.type: Easing.InOutQuad
                }
            }
        }

        Rectangle {
            objectName: "badgeCord"
            x: (badge.width - width) / 2
            width: 2.6 * badge.k
            height: 20 * badge.k
            color: "#8E8E92"
        }

        Item {
            id: card

            // Degrees about the vertical axis; the front shows while it faces us.
            property real angle: 0
            readonly property bool frontShown: Math.cos(angle * Math.PI / 180) >= 0

            objectName: "badgeCard"
            y: 20 * badge.k
            width: 58 * badge.k
            height: 80 * badge.k
            transform: Rotation {
                origin.x: card.width / 2
                origin.y: card.height / 2
                axis { x: 0; y: 1; z: 0 }
                angle: card.angle
            }

            // Hold, turn once over 0.9 s, hold: the cards turn 1.2 s apart in 3.6 s cycles.
            SequentialAnimation {
                id: flip
                objectName: "badgeFlip"
                running: badge.flips
                loops: Animation.Infinite
                PauseAnimation { duration: Math.max(1, Math.round(badge.flipDelay * 1000)) }
                NumberAnimation {
                    target: card
                    property: "angle"
                    from: 0
                    to: 360
                    duration: 900
                    easing.type: Easing.InOutCubic
                }
                PauseAnimation { duration: Math.round((2.7 - badge.flipDelay) * 1000) }
                onStopped: card.angle = 0
            }

            Item {
                objectName: "badgeFront"
                anchors.fill: parent
                opacity: card.frontShown ? 1 : 0
                // A hidden face's shadow is not painted at all.
                visible: card.frontShown

                LFShadow {
                    anchors.fill: parent
                    cornerRadius: 7 * badge.k
                    radius: 4 * badge.k
                    offsetY: 2 * badge.k
                    color: Qt.rgba(0, 0, 0, 0.16)
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 7 * badge.k
                    color: "#FBFBF9"
                }
                Rectangle {
                    x: (parent.width - width) / 2
                    y: 5 * badge.k
                    width: 15 * badge.k
                    height: 3.5 * badge.k
                    radius: height / 2
                    color: "#DADAD6"
                }
                Item {
                    id: markBox
                    x: (parent.width - width) / 2
                    y: (5 + 3.5 + 5 + 3) * badge.k
                    width: 26 * badge.k
                    height: 26 * badge.k

                    Image {
                        objectName: "badgeMark"
                        anchors.fill: parent
                        visible: badge.modelData.markSource.length > 0
                        source: badge.modelData.markSource
                        sourceSize: Qt.size(markBox.width * 2, markBox.height * 2)
                        fillMode: Image.PreserveAspectFit
                        smooth: true
                        mipmap: true
                    }
                    LFSymbol {
                        objectName: "badgeVivuvar"
                        anchors.fill: parent
                        visible: badge.modelData.markSource.length === 0
                        name: "vivuvar"
                        color: "#9A9AA0"
                    }
                }
                TextMetrics {
                    id: naturalName
                    font.family: Qt.application.font.family
                    font.bold: true
                    font.pixelSize: 100
                    font.letterSpacing: 0.25 * 100 / 5.6
                    text: nameLabel.text
                }
                // One line, shrunk to no less than 0.6 of its size before it is cut.
                LFText {
                    id: nameLabel

                    readonly property real fullSize: 5.6 * badge.k
                    readonly property real fit: naturalName.advanceWidth > 0
                        ? Math.max(0.6, Math.min(1, width / (naturalName.advanceWidth * fullSize / 100))) : 1

                    objectName: "badgeName"
                    x: 4 * badge.k
                    y: markBox.y + markBox.height + 5 * badge.k
                    width: parent.width - 8 * badge.k
                    text: badge.modelData.name.toUpperCase()
                    textFormat: Text.PlainText
                    size: fullSize * fit
                    letterSpacing: 0.25 * badge.k * fit
                    weight: Font.Bold
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignHCenter
                    color: "#8E8E92"
                }
                Rectangle {
                    x: (parent.width - width) / 2
                    y: nameLabel.y + nameLabel.height + 5 * badge.k
                    width: 30 * badge.k
                    height: 3.5 * badge.k
                    radius: height / 2
                    color: "#E6E6E1"
                }
            }
            Item {
                objectName: "badgeBack"
                anchors.fill: parent
                opacity: card.frontShown ? 0 : 1
                visible: !card.frontShown

                LFShadow {
                    anchors.fill: parent
                    cornerRadius: 7 * badge.k
                    radius: 4 * badge.k
                    offsetY: 2 * badge.k
                    color: Qt.rgba(0, 0, 0, 0.16)
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 7 * badge.k
                    color: "#F1F1EE"
                }
                Rectangle {
                    x: (parent.width - width) / 2
                    y: 5 * badge.k
                    width: 15 * badge.k
                    height: 3.5 * badge.k
                    radius: height / 2
                    color: "#DADAD6"
                }
            }
        }
    }

    // A piece of confetti that falls 170, turning and fading, once.
    component ConfettiPiece: Rectangle {
        id: piece

        required property int index
        required property var modelData
        property real k: 1
        property real groundHeight: 0
        // 0 up in place, 1 fallen and gone.
        property real fall: 0
        readonly property bool falling: fallAnimation.running

        objectName: "confetti" + index
        x: modelData.x * k
        y: groundHeight - height - 236 * k
        width: 5.5 * k
        height: 8.5 * k
        radius: 1.5 * k
        color: modelData.color
        rotation: modelData.spin * fall
        opacity: 1 - fall
        transform: Translate { y: 170 * piece.k * piece.fall }

        SequentialAnimation {
            id: fallAnimation
            objectName: "confettiFall"
            running: true
            PauseAnimation { duration: Math.round((piece.modelData.delay + 0.35) * 1000) }
            NumberAnimation {
                target: piece
                property: "fall"
                to: 1
                duration: 1700
                easing.type: Easing.InQuad
            }
        }
    }
}
