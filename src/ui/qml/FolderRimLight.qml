import QtQuick

// The rim light along a folder front's upper half: the rounded edge stroked in white at
// 35 %, fading out toward the vertical centre. Painted on the CPU (a gradient stroke needs
// no shader).
Canvas {
    id: root

    property real cornerRadius: 0
    property real lineWidth: 1

    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()
    onCornerRadiusChanged: requestPaint()
    onLineWidthChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        if (width <= 0 || height <= 0)
            return
        const inset = lineWidth / 2
        const w = width - lineWidth
        const h = height - lineWidth
        const r = Math.max(0, Math.min(cornerRadius - inset, w / 2, h / 2))
        const fade = ctx.createLinearGradient(0, 0, 0, height / 2)
        fade.addColorStop(0, Qt.rgba(1, 1, 1, 0.35))
        fade.addColorStop(1, Qt.rgba(1, 1, 1, 0))
        ctx.strokeStyle = fade
        ctx.lineWidth = lineWidth
        ctx.lineJoin = "miter"
        ctx.miterLimit = 10
        ctx.beginPath()
        ctx.moveTo(inset + r, inset)
        ctx.arcTo(inset + w, inset, inset + w, inset + h, r)
        ctx.arcTo(inset + w, inset + h, inset, inset + h, r)
        ctx.arcTo(inset, inset + h, inset, inset, r)
        ctx.arcTo(inset, inset, inset + w, inset, r)
        ctx.closePath()
        ctx.stroke()
    }
}
