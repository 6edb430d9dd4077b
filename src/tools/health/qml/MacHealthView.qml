pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQml.Models
import Corvane.UI
import Corvane.Tools.Health

// The Mac Health route's page: one scrolling column no wider than 1100 points, centred, with
// the header (title, the sentence of what needs the user, the checklist folder and the check
// button), the security checkup, what starts with the Mac, and the Performance and Tune-up
// cards side by side. It reads the three models and holds nothing of its own: coming on screen
// it asks for a check when the last is a minute old and observes the machine's performance
// until it leaves.
Item {
    id: root

    required property QtObject health
    property QtObject performance: null
    property QtObject tuneUp: null
    property bool appStoreEdition: false
    // Moves the window to another route's page; takes the route's name.
    property var navigate: function (route) {}

    readonly property string navigationTitle: "Mac Health"
    property alias pageModel: healthPage
    // Springs from 0 to 1 after each change of the need count.
    property real needChange: 1

    MacHealthPageModel {
        id: healthPage
        objectName: "macHealthPageModel"
        health: root.health
        performance: root.performance
        tuneUp: root.tuneUp
        appStoreEdition: root.appStoreEdition
        // A minimised or hidden window shows nothing either, so what the page samples stops too.
        shown: root.visible && root.Window.visibility !== Window.Minimized && root.Window.visibility !== Window.Hidden
    }

    LFColor { id: mutedGrey; light: "#8A8A90"; dark: "#7C7C82" }
    LFColor { id: bodyGrey; light: "#55555A"; dark: "#B4B4BA" }
    LFColor { id: attentionBrown; light: "#8E3A07"; dark: "#E8A06F" }
    LFColor { id: rule; light: "#F0F0EC"; dark: "#26262A" }

    readonly property var countSpring: LFMotion.spring(0.45, 0.82)
    Connections {
        target: healthPage
        function onNeedCountChanged() {
            if (LFMotion.reducesIdleMotion)
                return
            root.needChange = 0
            needSpring.restart()
        }
    }
    SpringAnimation {
        id: needSpring
        target: root
        property: "needChange"
        to: 1
        spring: root.countSpring.spring
        damping: root.countSpring.damping
        epsilon: 0.005
    }

    function escaped(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }
    function pieceHtml(piece) {
        const text = escaped(piece.text)
        if (piece.style === MacHealthPageModel.Serif)
            return "<span style=\"font-family:'" + LFTheme.serifFamily + "'; font-style:italic; font-size:31px; "
                   + "font-weight:normal\">" + text + "</span>"
        const colour = piece.style === MacHealthPageModel.Muted ? mutedGrey.value
                     : piece.style === MacHealthPageModel.Attention ? attentionBrown.value : LFTheme.lfPrimaryText
        return "<span style=\"color:" + colour + "\">" + text + "</span>"
    }

    LFPageBackground {
        anchors.fill: parent
    }

    Flickable {
        id: scroller
        objectName: "macHealthScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: page.height + 60
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
            policy: ScrollBar.AlwaysOn
        }

        Column {
            id: page
            objectName: "macHealthColumn"
            // The padded column is at most 1100 wide, so its content at most 1020.
            x: (scroller.width - width) / 2
            y: 30
            width: Math.max(0, Math.min(scroller.width, 1100) - 80)
            spacing: 0

            // Header: the title and the sentence, the checklist folder raised 20 points, the button.
            Item {
                id: header
                width: parent.width
                height: Math.max(titles.height, 140, checkButton.height)

                Column {
                    id: titles
                    width: Math.max(0, header.width - 20 - 170 - 20 - checkButton.width - 8)
                    spacing: 10

                    Text {
                        text: "Mac Health"
                        textFormat: Text.PlainText
                        font.pixelSize: 20
                        font.weight: Font.DemiBold
                        font.letterSpacing: -0.3
                        color: LFTheme.lfPrimaryText
                        Accessible.role: Accessible.Heading
                    }
                    Text {
                        objectName: "summarySentence"
                        // The sentence as plain text, for assistive technology and tests.
                        readonly property string plainText: {
                            let text = ""
                            for (let i = 0; i < summaryPieces.count; ++i) {
                                const piece = summaryPieces.objectAt(i)
                                text += piece ? piece.text : ""
                            }
                            return text
                        }
                        width: parent.width
                        text: {
                            let html = ""
                            for (let i = 0; i < summaryPieces.count; ++i) {
                                const piece = summaryPieces.objectAt(i)
                                html += piece ? root.pieceHtml(piece) : ""
                            }
                            return html
                        }
                        textFormat: Text.RichText
                        wrapMode: Text.WordWrap
                        font.pixelSize: 26
                        font.weight: Font.DemiBold
                        font.letterSpacing: -0.6
                        color: LFTheme.lfPrimaryText
                        opacity: 0.4 + 0.6 * Math.min(1, root.needChange)
                        Accessible.name: plainText

                        // The sentence's pieces, which the two texts above join.
                        Instantiator {
                            id: summaryPieces
                            model: healthPage.summaryPieces
                            delegate: QtObject {
                                required property string text
                                required property int style
                            }
                        }
                    }
                }
                RestartsWithMotion {
                    objectName: "checklistHolder"
                    x: checkButton.x - 20 - width
                    y: -20
                    width: 170
                    height: 160
                    artwork: Component {
                        ChecklistFolder {
                            objectName: "checklistFolder"
                            phase: healthPage.checklistPhase
                            needsYou: healthPage.needCount
                            extent: healthPage.checklistExtent
                            ticks: healthPage.checklistTicks
                        }
                    }
                }
                LFSecondaryButton {
                    id: checkButton
                    objectName: "checkAgainButton"
                    // Clear of the window's menu button, 44 points in from the page's edge.
                    x: header.width - width - 8
                    text: healthPage.isChecking ? "Checking…" : "Check again"
                    systemImage: "arrow.clockwise"
                    enabled: !healthPage.isChecking
                    opacity: (!healthPage.isChecking) ? 1 : 0.45
                    onClicked: healthPage.checkAgain()
                }
            }

            // SECURITY CHECKUP
            Item { width: 1; height: 26 }
            Column {
                width: parent.width
                spacing: 8

                CardHeading {
                    title: "SECURITY CHECKUP"
                    pill: healthPage.securityPill
                    pillName: "securityPill"
                }
                MacHealthCardFrame {
                    width: parent.width

                    Repeater {
                        objectName: "securityRows"
                        model: root.health ? root.health.securityChecks : null

                        RowFrame {
                            id: securityRow

                            required property int index
                            required property var model
                            readonly property string kind: model.kind
                            readonly property string checkState: model.state
                            readonly property string buttonTitle: checkState === "needsFix"
                                                                  ? healthPage.settingsButtonTitle(kind) : ""

                            objectName: "securityRow-" + kind
                            first: index === 0

                            MacHealthStateBadge {
                                anchors.verticalCenter: parent.verticalCenter
                                checkState: securityRow.checkState
                                spokenLabel: healthPage.stateBadgeLabel(securityRow.checkState)
                            }
                            LFText {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 200
                                text: securityRow.model.title
                                textFormat: Text.PlainText
                                size: 13.5
                                weight: Font.DemiBold
                                color: LFTheme.lfPrimaryText
                                wrapMode: Text.WordWrap
                            }
                            LFText {
                                objectName: "securityDetail"
                                anchors.verticalCenter: parent.verticalCenter
                                width: securityRow.flexibleWidth
                                text: securityRow.model.detail
                                textFormat: Text.PlainText
                                size: 12.5
                                color: bodyGrey.value
                                wrapMode: Text.WordWrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                            }
                            MacHealthActionPill {
                                objectName: "settingsButton"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: securityRow.buttonTitle.length > 0
                                text: securityRow.buttonTitle
                                onClicked: healthPage.openSettings(securityRow.kind)
                            }
                        }
                    }
                }
            }

            // WHAT RUNS ON YOUR MAC
            Item { width: 1; height: 24; visible: healthPage.showsStartup }
            Column {
                objectName: "startupSection"
                width: parent.width
                spacing: 8
                visible: healthPage.showsStartup

                Row {
                    spacing: 10

                    CardHeading {
                        anchors.verticalCenter: parent.verticalCenter
                        title: "WHAT RUNS ON YOUR MAC"
                        pill: healthPage.startupPill
                        pillName: "startupPill"
                    }
                    Text {
                        objectName: "startupCount"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: text.length > 0
                        text: healthPage.startupCountText
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        color: LFTheme.lfSecondaryText
                    }
                }
                MacHealthCardFrame {
                    width: parent.width

                    Item {
                        visible: healthPage.startupEmptyText.length > 0
                        width: parent.width
                        height: startupEmpty.height + 28

                        LFText {
                            id: startupEmpty
                            objectName: "startupEmpty"
                            x: 20
                            y: 14
                            width: parent.width - 40
                            text: healthPage.startupEmptyText
                            textFormat: Text.PlainText
                            size: 12.5
                            color: LFTheme.lfSecondaryText
                        }
                    }
                    Repeater {
                        id: lookRows
                        objectName: "startupRows"
                        model: healthPage.lookRows

                        RowFrame {
                            id: startupRow

                            required property int index
                            required property string findingId
                            required property string displayName
                            required property string detailLead
                            required property string folder

                            objectName: "startupRow-" + findingId
                            first: index === 0

                            MacHealthStateBadge {
                                anchors.verticalCenter: parent.verticalCenter
                                checkState: "needsFix"
                                spokenLabel: healthPage.stateBadgeLabel("needsFix")
                            }
                            LFText {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 200
                                text: startupRow.displayName
                                textFormat: Text.PlainText
                                size: 13.5
                                weight: Font.DemiBold
                                color: LFTheme.lfPrimaryText
                                // Two lines, as a check's title takes, before a long name is cut.
                                wrapMode: Text.WordWrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                            }
                            Row {
                                objectName: "startupDetail"
                                // The whole line, for assistive technology and tests.
                                readonly property string plainText: startupRow.detailLead
                                                                    + startupRow.folder
                                anchors.verticalCenter: parent.verticalCenter
                                width: startupRow.flexibleWidth
                                Accessible.name: plainText

                                LFText {
                                    id: lead
                                    anchors.verticalCenter: folder.verticalCenter
                                    text: startupRow.detailLead
                                    textFormat: Text.PlainText
                                    size: 12.5
                                    color: bodyGrey.value
                                    maximumLineCount: 1
                                }
                                LFText {
                                    id: folder
                                    width: Math.max(0, parent.width - lead.width)
                                    text: startupRow.folder
                                    textFormat: Text.PlainText
                                    family: LFTheme.monoFamily
                                    size: 11.5
                                    color: bodyGrey.value
                                    maximumLineCount: 1
                                    elide: Text.ElideMiddle
                                }
                            }
                            MacHealthActionPill {
                                objectName: "reviewButton"
                                anchors.verticalCenter: parent.verticalCenter
                                text: "Review"
                                onClicked: root.navigate("backgroundItems")
                            }
                        }
                    }
                    RowFrame {
                        id: summaryRow
                        objectName: "startupSummaryRow"
                        visible: healthPage.hasSettled
                        first: lookRows.count === 0

                        MacHealthStateBadge {
                            objectName: "settledBadge"
                            anchors.verticalCenter: parent.verticalCenter
                            checkState: healthPage.settledState
                            spokenLabel: healthPage.stateBadgeLabel(healthPage.settledState)
                        }
                        LFText {
                            objectName: "settledCount"
                            anchors.verticalCenter: parent.verticalCenter
                            width: 200
                            text: healthPage.settledCountText
                            textFormat: Text.PlainText
                            size: 13.5
                            weight: Font.DemiBold
                            color: LFTheme.lfPrimaryText
                        }
                        LFText {
                            objectName: "signerList"
                            anchors.verticalCenter: parent.verticalCenter
                            width: summaryRow.flexibleWidth
                            text: healthPage.signerList
                            textFormat: Text.PlainText
                            size: 12.5
                            color: bodyGrey.value
                            maximumLineCount: 1
                            elide: Text.ElideRight
                        }
                        LFSecondaryButton {
                            objectName: "seeAllButton"
                            anchors.verticalCenter: parent.verticalCenter
                            text: "See all"
                            onClicked: root.navigate("backgroundItems")
                        }
                    }
                }
            }

            // The Performance and Tune-up cards, sharing the row.
            Item { width: 1; height: 24; visible: healthPage.showsCards }
            Row {
                objectName: "cardsRow"
                width: parent.width
                spacing: 14
                visible: healthPage.showsCards

                Column {
                    objectName: "performanceCard"
                    width: (parent.width - 14) / 2
                    spacing: 8

                    Row {
                        spacing: 10

                        LFCaption {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "PERFORMANCE"
                        }
                        MacHealthPill {
                            objectName: "performancePill"
                            anchors.verticalCenter: parent.verticalCenter
                            text: healthPage.performancePill.text
                            good: healthPage.performancePill.good
                        }
                    }
                    MacHealthCardFrame {
                        width: parent.width

                        Item {
                            width: parent.width
                            height: Math.max(performanceFigures.height, openButton.height) + 32

                            Row {
                                id: performanceFigures
                                x: 20
                                anchors.verticalCenter: parent.verticalCenter
                                width: Math.max(0, parent.width - 40 - 8 - openButton.width)
                                spacing: 20

                                BusyIndicator {
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: !healthPage.hasSnapshot
                                    running: visible
                                    width: 18
                                    height: 18
                                }
                                LFText {
                                    objectName: "measuringText"
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: !healthPage.hasSnapshot
                                    text: "Measuring…"
                                    textFormat: Text.PlainText
                                    size: 12.5
                                    color: LFTheme.lfSecondaryText
                                }
                                Figure {
                                    objectName: "cpuFigure"
                                    visible: healthPage.hasSnapshot
                                    value: healthPage.cpuText
                                    label: "CPU"
                                }
                                Figure {
                                    objectName: "memoryFigure"
                                    visible: healthPage.hasSnapshot
                                    value: healthPage.memoryPressureText
                                    label: "memory pressure"
                                }
                                LFText {
                                    objectName: "topAppLine"
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: healthPage.hasSnapshot && text.length > 0
                                    width: Math.max(0, performanceFigures.width - 2 * 20 - 140)
                                    text: healthPage.topAppLine
                                    textFormat: Text.PlainText
                                    size: 12.5
                                    color: bodyGrey.value
                                    wrapMode: Text.WordWrap
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                }
                            }
                            LFSecondaryButton {
                                id: openButton
                                objectName: "openPerformanceButton"
                                x: parent.width - 20 - width
                                anchors.verticalCenter: parent.verticalCenter
                                text: "Open"
                                onClicked: root.navigate("performance")
                            }
                        }
                    }
                }
                Column {
                    objectName: "tuneUpCard"
                    width: (parent.width - 14) / 2
                    spacing: 8

                    Row {
                        spacing: 10

                        LFCaption {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "TUNE-UP"
                        }
                        Text {
                            objectName: "lastTuneUp"
                            anchors.verticalCenter: parent.verticalCenter
                            text: healthPage.lastTuneUpText
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            color: LFTheme.lfSecondaryText
                        }
                    }
                    MacHealthCardFrame {
                        width: parent.width

                        Item {
                            width: parent.width
                            height: Math.max(tuneUpStatus.height, tuneUpButton.height) + 32

                            LFText {
                                id: tuneUpStatus
                                objectName: "tuneUpStatus"
                                x: 20
                                anchors.verticalCenter: parent.verticalCenter
                                width: Math.max(0, parent.width - 40 - 14 - tuneUpButton.width)
                                text: healthPage.tuneUpStatusText
                                textFormat: Text.PlainText
                                size: 12.5
                                // About 3 points between lines at this size.
                                lineHeight: 1.2
                                color: bodyGrey.value
                                wrapMode: Text.WordWrap
                            }
                            MacHealthActionPill {
                                id: tuneUpButton
                                objectName: "openTuneUpButton"
                                x: parent.width - 20 - width
                                anchors.verticalCenter: parent.verticalCenter
                                text: "Open Tune-up"
                                onClicked: root.navigate("tuneUp")
                            }
                        }
                    }
                }
            }
        }
    }

    // A card's heading: its caption and, once there are results, its pill.
    component CardHeading: Row {
        id: heading

        property string title
        // A MacHealthPill; no pill while its text is empty.
        property var pill: ({})
        property string pillName

        spacing: 10

        LFCaption {
            anchors.verticalCenter: parent.verticalCenter
            text: heading.title
        }
        MacHealthPill {
            objectName: heading.pillName
            anchors.verticalCenter: parent.verticalCenter
            visible: !!heading.pill.text
            text: heading.pill.text || ""
            good: heading.pill.good === true
        }
    }

    // One row of a card: a rule above unless it is the first, then its parts side by side,
    // 20 points in from either side and 11 above and below; the part before the last stretches.
    component RowFrame: Item {
        id: frame

        default property alias parts: parts.data
        property bool first: false
        // What is left for the stretching part beside the badge, the 200-point title and the last part.
        readonly property real flexibleWidth: {
            const last = parts.children.length > 0 ? parts.children[parts.children.length - 1] : null
            const tail = last && last.visible ? last.width + 14 : 0
            return Math.max(0, width - 40 - 24 - 14 - 200 - 14 - tail)
        }

        width: parent ? parent.width : 0
        height: Math.max(parts.implicitHeight, 24) + 22

        Rectangle {
            visible: !frame.first
            width: parent.width
            height: 1
            color: rule.value
        }
        Row {
            id: parts
            x: 20
            anchors.verticalCenter: parent.verticalCenter
            spacing: 14
        }
    }

    // A figure of the Performance card: a value over its label.
    component Figure: Column {
        id: figure

        property string value
        property string label

        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        spacing: 1

        Text {
            objectName: "figureValue"
            text: figure.value
            textFormat: Text.PlainText
            font.family: LFTheme.monoFamily
            font.pixelSize: 20
            font.weight: Font.Medium
            color: LFTheme.lfPrimaryText
        }
        LFText {
            text: figure.label
            textFormat: Text.PlainText
            size: 11.5
            color: LFTheme.lfSecondaryText
        }
    }
}
