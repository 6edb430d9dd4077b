import QtQuick
import Corvane.UI

// The splash's picture at one moment, back to front and centred: the dark backdrop, the kraft
// tile taking on the window's colour as it zooms, the folder with its star, and the wordmark
// and tagline. The grain is laid over it by the splash.
Item {
    id: root

    required property SplashSceneFrame frame

    LFColor {
        id: windowColor
        light: "#FDFDFB"
        dark: "#0F0F11"
    }
    LFColor {
        id: wordmarkColor
        light: "#111113"
        dark: "#F4F4F2"
    }
    LFColor {
        id: taglineColor
        light: "#6B6B70"
        dark: "#9C9CA2"
    }

    Rectangle {
        anchors.fill: parent
        color: "#1E1E21"
    }

    // Drawn at its scaled size rather than magnified, so its edge stays sharp as it zooms, and
    // with the scene graph's own rounded rectangles: a painted shape redrawn every frame at up
    // to 1.5 times the window stalls software rendering.
    Item {
        id: tile
        objectName: "splashTile"
        readonly property real side: root.frame.tileSize * root.frame.tileScale
        readonly property real cornerRadius: 0.2237 * side
        anchors.centerIn: parent
        width: side
        height: side

        // A shadow is soft anyway: painted once at the tile's own size and magnified.
        LFShadow {
            anchors.centerIn: parent
            width: root.frame.tileSize
            height: root.frame.tileSize
            scale: root.frame.tileScale
            cornerRadius: 0.2237 * root.frame.tileSize
            radius: 8
            offsetY: 4
            color: "black"
            opacity: root.frame.tileShadowOpacity
        }
        Rectangle {
            anchors.fill: parent
            radius: tile.cornerRadius
            gradient: Gradient {
                GradientStop { position: 0; color: "#E8D9BF" }
                GradientStop { position: 1; color: "#C9B08A" }
            }
        }
        Rectangle {
            objectName: "splashTileCover"
            anchors.fill: parent
            radius: tile.cornerRadius
            color: windowColor.value
            opacity: root.frame.cover
        }
    }

    Column {
        anchors.centerIn: parent
        spacing: 16

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: folder.width
            height: folder.height
            transform: Translate { y: root.frame.folderDrop }

            ZaridFolder {
                id: folder
                objectName: "splashFolder"
                k: root.frame.k
                scale: root.frame.folderScale
                starScale: root.frame.starScale
                starAngle: root.frame.starAngle
            }
        }

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 7

            CorvaneWordmark {
                objectName: "splashWordmark"
                anchors.horizontalCenter: parent.horizontalCenter
                width: implicitWidth
                height: implicitHeight
                size: 26
                color: wordmarkColor.value
                opacity: root.frame.wordmark
                transform: Translate { y: root.frame.wordmarkRise }
            }
            LFText {
                objectName: "splashTagline"
                anchors.horizontalCenter: parent.horizontalCenter
                width: implicitWidth
                height: implicitHeight
                text: "Your Mac, tidied up."
                textFormat: Text.PlainText
                size: 11.5
                color: taglineColor.value
                opacity: root.frame.tagline
                transform: Translate { y: root.frame.taglineRise }
                Accessible.ignored: true
            }
        }
    }
}
