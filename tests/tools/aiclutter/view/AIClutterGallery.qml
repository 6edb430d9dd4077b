pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.AIClutter

// The AI Clutter pictures for the offscreen test and for looking at them: "tools" (every
// tool icon), "kinds" (every kind icon at three sizes) and "folder" (the folder in a phase).
Window {
    id: gallery

    property string state: "folder"
    property string phase: "idle"
    property string idleTag: ""
    property real freedBytes: 0
    property bool folderTagHidden: false

    width: 900
    height: 700
    visible: true
    title: "AI Clutter pictures"
    color: LFTheme.lfWindow

    readonly property var tools: ["claude", "claudeCode", "cursor", "codex", "chatGPT", "gemini", "windsurf",
                                  "ollama", "lmStudio", "huggingFace"]
    readonly property var kinds: ["caches", "oldVersions", "logs", "tempFiles", "sessions", "madeFiles", "models"]

    Component {
        id: toolIcons

        Row {
            x: 20
            y: 20
            spacing: 12
            Repeater {
                model: gallery.tools
                delegate: AIToolIcon {
                    required property string modelData
                    objectName: "tool-" + modelData
                    tool: modelData
                    size: 26
                }
            }
        }
    }

    Component {
        id: kindIcons

        Column {
            x: 20
            y: 20
            spacing: 16
            Repeater {
                model: [20, 34, 48]
                delegate: Row {
                    id: sizeRow
                    required property int modelData
                    spacing: 12
                    Repeater {
                        model: gallery.kinds
                        delegate: AIClutterKindIcon {
                            required property string modelData
                            objectName: "kind-" + modelData + "-" + sizeRow.modelData
                            kind: modelData
                            size: sizeRow.modelData
                        }
                    }
                }
            }
        }
    }

    Component {
        id: folder

        Item {
            AIClutterFolder {
                objectName: "folder"
                x: 100
                y: 100
                width: 500
                height: 480
                phase: gallery.phase
                idleTag: gallery.idleTag
                freedBytes: gallery.freedBytes
                folderTagHidden: gallery.folderTagHidden
            }
        }
    }

    ComponentInstance {
        anchors.fill: parent
        component: gallery.state === "tools" ? toolIcons : gallery.state === "kinds" ? kindIcons : folder
    }
}
