import QtQuick
import Corvane.UI

// The mascot figure: a handle, a ferrule band and a scalloped head carrying the eyes and
// cheeks, drawn in a 100-unit square scaled to the item. Every style is drawn with the standard
// head in its own colours. `grey` (0 to 1) fades the colours towards their grey.
Canvas {
    id: root

    property int eyes: FuzzleEyes.Sleepy
    property point look: Qt.point(0, 0)
    property int style: FuzzleLook.Coral
    property real grey: 0

    Accessible.ignored: true
    renderStrategy: Canvas.Immediate
    onEyesChanged: requestPaint()
    onLookChanged: requestPaint()
    onStyleChanged: requestPaint()
    onGreyChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()

    // body, shade, band, cap, handle, cheek, in the order of the styles.
    readonly property var palettes: [
        ["#F56A5F", "#D9483E", "#B8322C", "", "#D8B27A", "#F2544B"],
        ["#6FD3B4", "#3FB38F", "#1F8A6C", "", "#E6CFA3", "#2FA07D"],
        ["#B9A3F0", "#957BE0", "#6B4FC2", "", "#D8B27A", "#8A6BE0"],
        ["#FFD45C", "#F0B43A", "#E07B1F", "", "#D8B27A", "#F08A3A"],
        ["#7DB4F5", "#4A8BE0", "#2459C8", "", "#D8B27A", "#4A82EA"],
        ["#3A3A42", "#6B6B75", "#1A1A1E", "#9A9AA4", "#D8B27A", "#F27BA8"],
        ["#FF9EC4", "#F27BA8", "#D9558A", "", "#D8B27A", "#E0477F"],
        ["#FFB3C7", "#B9E3FF", "#8A6BE0", "", "#D8B27A", "#F27BA8"],
        ["#E9C46A", "#C9A04A", "#8A5A2B", "", "#D8B27A", "#E07B1F"],
        ["#FFFFFF", "#D6D6D0", "#CFCFD6", "#CFCFD6", "#D8B27A", "#F27BA8"],
        ["#F56A5F", "#D9483E", "#B8322C", "", "#D8B27A", "#F2544B"],
        ["#6FD3B4", "#3FB38F", "#1F8A6C", "", "#E6CFA3", "#2FA07D"],
        ["#FFB59A", "#F2937A", "#E07B62", "", "#D8B27A", "#F27BA8"],
        ["#F56A5F", "#D9483E", "#B8322C", "", "#D8B27A", "#F2544B"]
    ]

    function tone(hex, alpha) {
        const c = Qt.color(hex)
        const g = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b
        const mix = v => v + (g - v) * root.grey
        return Qt.rgba(mix(c.r), mix(c.g), mix(c.b), alpha === undefined ? 1 : alpha)
    }

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const s = Math.min(width, height) / 100
        if (s <= 0)
            return
        ctx.scale(s, s)
        const p = palettes[Math.max(0, Math.min(palettes.length - 1, style))]
        const midnight = style === FuzzleLook.Midnight
        const eyeColour = tone(midnight ? "#FFFFFF" : "#141416")

        const rounded = (x, y, w, h, r, colour) => {
            ctx.beginPath()
            ctx.roundedRect(x, y, w, h, r, r)
            ctx.fillStyle = colour
            ctx.fill()
        }
        rounded(46, 6, 8, 46, 4, tone(p[4]))
        rounded(46, 6, 8, 10, 4, tone(p[3] !== "" ? p[3] : p[2]))
        rounded(50.6, 18, 1.8, 26, 0.9, Qt.rgba(1, 1, 1, 0.3))

        // The head: a dome over eight scallops.
        ctx.beginPath()
        ctx.moveTo(21, 60)
        ctx.bezierCurveTo(21, 53, 30, 51, 50, 51)
        ctx.bezierCurveTo(70, 51, 79, 53, 79, 60)
        ctx.lineTo(84, 86)
        const ends = [75.5, 67, 58.5, 50, 41.5, 33, 24.5, 16]
        let from = 84
        for (const x of ends) {
            ctx.quadraticCurveTo((from + x) / 2, 94, x, 86)
            from = x
        }
        ctx.closePath()
        ctx.fillStyle = tone(p[0])
        ctx.fill()
        ctx.strokeStyle = tone(p[1])
        ctx.lineWidth = 1.4
        ctx.lineCap = "round"
        for (let i = 1; i <= 7; ++i) {
            const x = 84 - 8.5 * i
            ctx.beginPath()
            ctx.moveTo(50 + 0.72 * (x - 50), 58)
            ctx.lineTo(x, 86)
            ctx.stroke()
        }
        rounded(35, 45, 30, 11, 5.5, tone(p[2]))

        ctx.fillStyle = tone(p[5], 0.3)
        for (const cx of [29, 71]) {
            ctx.beginPath()
            ctx.arc(cx, 78, 4.2, 0, 2 * Math.PI)
            ctx.fill()
        }

        const dx = 2.6 * Math.max(-1, Math.min(1, look.x))
        const dy = 1.8 * Math.max(-1, Math.min(1, look.y))
        const openEye = x => {
            ctx.fillStyle = eyeColour
            ctx.beginPath()
            ctx.arc(x + dx, 72 + dy, 3.3, 0, 2 * Math.PI)
            ctx.fill()
            ctx.fillStyle = midnight ? tone("#3A3A42") : Qt.rgba(1, 1, 1, 1)
            ctx.beginPath()
            ctx.arc(x + dx + 1.2, 70.8 + dy, 1, 0, 2 * Math.PI)
            ctx.fill()
        }
        const arc = (x, y, controlY) => {
            ctx.strokeStyle = eyeColour
            ctx.lineWidth = 3
            ctx.lineCap = "round"
            ctx.beginPath()
            ctx.moveTo(x - 4.5, y)
            ctx.quadraticCurveTo(x, controlY, x + 4.5, y)
            ctx.stroke()
        }
        for (const x of [38.5, 61.5]) {
            if (eyes === FuzzleEyes.Sleepy || (eyes === FuzzleEyes.Wink && x < 50))
                arc(x, 71, 75.5)
            else if (eyes === FuzzleEyes.Happy)
                arc(x, 74, 68)
            else
                openEye(x)
        }
        if (eyes === FuzzleEyes.Worried) {
            ctx.strokeStyle = eyeColour
            ctx.lineWidth = 2.2
            ctx.lineCap = "round"
            for (const brow of [[33, 41], [67, 59]]) {
                ctx.beginPath()
                ctx.moveTo(brow[0], 66.5)
                ctx.lineTo(brow[1], 63.5)
                ctx.stroke()
            }
        }
    }
}
