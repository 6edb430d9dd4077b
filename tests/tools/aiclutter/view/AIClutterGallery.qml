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

    // Each by its stored text, which names its item.
    readonly property var tools: [
        { name: "claude", tool: AIClutterViewModel.Claude },
        { name: "claudeCode", tool: AIClutterViewModel.ClaudeCode },
        { name: "cursor", tool: AIClutterViewModel.Cursor },
        { name: "codex", tool: AIClutterViewModel.Codex },
        { name: "chatGPT", tool: AIClutterViewModel.ChatGPT },
        { name: "gemini", tool: AIClutterViewModel.Gemini },
        { name: "windsurf", tool: AIClutterViewModel.Windsurf },
        { name: "ollama", tool: AIClutterViewModel.Ollama },
        { name: "lmStudio", tool: AIClutterViewModel.LmStudio },
        { name: "huggingFace", tool: AIClutterViewModel.HuggingFace }
    ]
    readonly property var kinds: [
        { name: "caches", kind: AIClutterViewModel.Caches },
        { name: "oldVersions", kind: AIClutterViewModel.OldVersions },
        { name: "logs", kind: AIClutterViewModel.Logs },
        { name: "tempFiles", kind: AIClutterViewModel.TempFiles },
        { name: "sessions", kind: AIClutterViewModel.Sessions },
        { name: "madeFiles", kind: AIClutterViewModel.MadeFiles },
        { name: "models", kind: AIClutterViewModel.Models }
    ]
    readonly property var phases: ({ idle: AIClutterFolder.Idle, scanning: AIClutterFolder.Scanning,
                                     done: AIClutterFolder.Done })

    Component {
        id: toolIcons

        Row {
            x: 20
            y: 20
            spacing: 12
            Repeater {
                model: gallery.tools
                delegate: AIToolIcon {
                    required property var modelData
                    objectName: "tool-" + modelData.name
                    tool: modelData.tool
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
                            required property var modelData
                            objectName: "kind-" + modelData.name + "-" + sizeRow.modelData
                            kind: modelData.kind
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
                phase: gallery.phases[gallery.phase]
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
