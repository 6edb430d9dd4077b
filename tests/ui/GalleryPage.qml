pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Corvane.UI

// Every control, card and icon of the design system on one page, for the offscreen
// rendering test and for looking at them in both looks.
Window {
    id: gallery

    property url bundleUrl
    property int startOverActions: 0
    property int retries: 0
    property string segment: "week"

    width: 1180
    height: 1400
    visible: true
    title: "Design system gallery"
    color: LFTheme.lfWindow

    component Section: Column {
        property string caption
        spacing: 10
        Text {
            text: parent.caption
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: LFTheme.lfTertiaryText
        }
    }

    LFPageBackground {
        anchors.fill: parent
        arrival: 1
    }

    Flow {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 28

        Section {
            caption: "BUTTONS"
            Row {
                spacing: 12
                LFPrimaryButton { text: "Clean Up"; systemImage: "trash" }
                LFPrimaryButton { text: "Scan" }
                LFSecondaryButton { text: "Review Items"; systemImage: "eye" }
                LFSecondaryButton { text: "A long secondary title that keeps to one line" }
            }
            Row {
                spacing: 12
                LFStartOverButton {
                    objectName: "startOverNothingTicked"
                    tickedCount: 0
                    onStartOver: gallery.startOverActions += 1
                }
                LFStartOverButton {
                    objectName: "startOverTicked"
                    tickedCount: 2
                    onStartOver: gallery.startOverActions += 1
                }
                LFStartOverButton { tickedCount: 1; isDisabled: true; opacity: 0.5 }
                LFCardButton { text: "Open"; systemImage: "arrow.right" }
                LFCardButton { text: "Quit All"; isProminent: true; width: 140 }
            }
        }

        Section {
            caption: "SELECTION"
            Row {
                spacing: 14
                LFCheckbox { checkState: LFCheckbox.Off; size: 20 }
                LFCheckbox { checkState: LFCheckbox.On; size: 20 }
                LFCheckbox { checkState: LFCheckbox.Mixed; size: 20 }
                LFCheckbox { checkState: LFCheckbox.On; size: 14 }
                LFFilterPill { text: "All"; isOn: true; count: 12345 }
                LFFilterPill { text: "Caches"; count: 0 }
                LFFilterPill { text: "Logs" }
            }
            Row {
                spacing: 14
                LFSegmentedControl {
                    objectName: "segments"
                    options: [{ value: "day", title: "Day" }, { value: "week", title: "Week" },
                              { value: "month", title: "Month" }]
                    selection: gallery.segment
                    onActivated: value => gallery.segment = value
                }
                LFSegmentedControl {
                    objectName: "segmentsNoMatch"
                    options: [{ value: 1, title: "One" }, { value: 2, title: "Two" }]
                    selection: 3
                }
                LFSegmentedControl {
                    options: [{ value: "only", title: "Only" }]
                    selection: "only"
                }
                LFToolSearchField {
                    objectName: "search"
                    width: 200
                    placeholder: "Search files"
                }
            }
        }

        Section {
            caption: "CARDS"
            Row {
                spacing: 20
                LFMetricCard {
                    width: 220
                    title: "Reclaimable"
                    value: "12.4 GB"
                    detail: "Across 1,204 items"
                    systemImage: "chart.pie"
                    tint: LFTheme.lfBlue
                }
                LFErrorState {
                    objectName: "errorState"
                    width: 300
                    title: "The scan failed"
                    message: "The folder could not be read."
                    onRetry: gallery.retries += 1
                }
                LFCard {
                    width: 200
                    Text {
                        width: parent.width
                        text: "A plain card with some text inside it."
                        wrapMode: Text.Wrap
                        color: LFTheme.lfPrimaryText
                        font.pixelSize: 13
                    }
                }
            }
        }

        Section {
            caption: "BADGES AND PROGRESS"
            Row {
                spacing: 8
                LFRiskBadge { objectName: "riskModerate"; risk: "moderate" }
                LFRiskBadge { objectName: "riskLow"; risk: "low" }
                LFRiskBadge { risk: "high" }
                LFRiskBadge { risk: "protected" }
                LFRiskBadge { risk: "unknown" }
                LFStatusBadge { title: "New"; systemImage: "vivuvar"; tint: LFTheme.lfOrange }
                LFVersionStamp { text: "2.4.1" }
                LFVersionStamp { text: "3.0" ; isNew: true }
            }
            LFProgressView {
                objectName: "progressIndeterminate"
                width: 360
                label: "Scanning caches"
                scannedItemCount: 0
            }
            LFProgressView {
                objectName: "progressFull"
                width: 360
                label: "Sizing folders"
                progress: 1.0
            }
            LFProgressView {
                objectName: "progressPartial"
                width: 360
                label: "Hashing"
                progress: 0.42
            }
            LFCard {
                width: 400
                LFProgressView {
                    objectName: "progressOnCard"
                    width: 360
                    label: "Measuring on a card"
                    progress: 1.0
                }
            }
        }

        Section {
            caption: "FILE ICONS"
            Row {
                spacing: 16
                Repeater {
                    model: ["pdf", "docx", "xlsx", "key", "md", "png", "mov", "mp3", "zip", "dmg", "swift",
                            "json", "sketch", "ttf", "sparsebundle", ""]
                    delegate: LFFileIcon {
                        required property string modelData
                        width: 48
                        height: 60
                        fileExtension: modelData
                    }
                }
            }
            Row {
                spacing: 16
                LFFileIcon { objectName: "icon40"; width: 40; height: 40 / 0.81; fileExtension: "pdf" }
                LFFileIcon { objectName: "icon39"; width: 39.9; height: 39.9 / 0.81; fileExtension: "pdf" }
                LFFileIcon { width: 24; height: 30; fileExtension: "jpg" }
                LFFileIcon { width: 0; height: 0; fileExtension: "pdf" }
            }
        }

        Section {
            caption: "FOLDER ICONS"
            Row {
                spacing: 14
                Repeater {
                    model: ["users", "applications", "system", "library", "documents", "downloads", "desktop",
                            "movies", "music", "pictures", "developer", "iCloud", "unix", "plain"]
                    delegate: LFFolderIcon {
                        required property string modelData
                        width: 64
                        height: 52
                        kind: modelData
                    }
                }
            }
            Row {
                spacing: 14
                LFFolderIcon { width: 40; height: 32; kind: LFIcons.folderKind("Documents", "Documents") }
                LFFolderIcon { width: 24; height: 20; kind: LFIcons.folderKind("usr", "usr") }
            }
        }

        Section {
            caption: "APPLICATIONS"
            Row {
                spacing: 14
                LFAppIcon { objectName: "appIconBundle"; size: 40; applicationURL: gallery.bundleUrl }
                LFAppIcon { objectName: "appIconDrawn"; size: 40; fallbackSystemImage: "app" }
                LFAppIcon { objectName: "appIconUnknown"; size: 40; bundleIdentifier: "com.example.not-installed"; fallbackSystemImage: "square.grid.2x2" }
                LocalApplicationIconView { size: 40; bundleIdentifier: ""; fallbackSystemImage: "gearshape" }
                LocalApplicationNameView {
                    anchors.verticalCenter: parent.verticalCenter
                    fallbackName: "Sketchpad.app"
                    color: LFTheme.lfPrimaryText
                    font.pixelSize: 13
                }
                LFSymbol { name: "vivuvars"; pointSize: 28; color: LFTheme.lfOrange }
                LFSymbol { name: "xmark.circle.fill"; pointSize: 20; color: LFTheme.lfTertiaryText }
            }
        }

        Section {
            caption: "STATES"
            Row {
                spacing: 20
                LFEmptyState {
                    width: 280
                    title: "Nothing here"
                    message: "No junk was found in the folders you chose."
                    systemImage: "checkmark.shield"
                }
                AppsAllClearView {
                    width: 480
                    headline: "All apps are"
                    accent: "up to date"
                    message: "Every application you have installed is on its newest version."
                    actionTitle: "Check Again"
                }
            }
        }
    }
}
