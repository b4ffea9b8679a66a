import QtQuick
import Quorvel

/**
 * A console seen from the front, with a status light, four ports with link lights and a wireless
 * signal above it. The first time it is shown the link lights brighten and the signal's arcs fade
 * in one after another, innermost first; with reduced motion it starts in its final state.
 */
Item {
    id: drawing
    /** 0 to 1; 1 is the final state. */
    property real progress: Shell.reducedMotion ? 1 : 0
    readonly property real linkOpacity: 0.35 + 0.45 * progress

    /** The opacity of arc `index`, counted from the innermost. */
    function arcOpacity(index: int): real {
        const s = Math.max(0, Math.min(1, (1.5 * progress - 0.18 * index) / 0.5))
        return 0.1 + (0.8 - 0.2 * index) * s
    }

    implicitWidth: 240
    implicitHeight: 150
    Accessible.ignored: true

    NumberAnimation {
        id: intro
        target: drawing
        property: "progress"
        from: 0
        to: 1
        duration: 2800
        easing.type: Easing.InOutSine
    }
    // Once, the first time the drawing is on screen.
    property bool _played: false
    function _playOnce() {
        if (_played || !visible || width <= 0)
            return
        _played = true
        if (Shell.reducedMotion)
            progress = 1
        else
            intro.start()
    }
    onVisibleChanged: _playOnce()
    onWidthChanged: _playOnce()
    Component.onCompleted: _playOnce()

    onProgressChanged: canvas.requestPaint()
    Connections {
        target: Theme
        function onDarkChanged() { canvas.requestPaint() }
    }

    Canvas {
        id: canvas
        anchors.fill: parent
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onAvailableChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const scale = Math.min(width / 240, height / 150)
            ctx.translate((width - 240 * scale) / 2, (height - 150 * scale) / 2)
            ctx.scale(scale, scale)

            // Soft shadow under the console.
            const shadow = ctx.createRadialGradient(120, 126, 4, 120, 126, 78)
            shadow.addColorStop(0, Qt.rgba(0, 0, 0, Theme.dark ? 0.4 : 0.2))
            shadow.addColorStop(1, Qt.rgba(0, 0, 0, 0))
            ctx.save()
            ctx.scale(1, 0.16)
            ctx.fillStyle = shadow
            ctx.beginPath()
            ctx.arc(120, 126 / 0.16, 80, 0, Math.PI * 2)
            ctx.fill()
            ctx.restore()

            // The console.
            function roundedRect(x, y, w, h, r) {
                ctx.beginPath()
                ctx.moveTo(x + r, y)
                ctx.arcTo(x + w, y, x + w, y + h, r)
                ctx.arcTo(x + w, y + h, x, y + h, r)
                ctx.arcTo(x, y + h, x, y, r)
                ctx.arcTo(x, y, x + w, y, r)
                ctx.closePath()
            }
            roundedRect(44, 74, 152, 46, 12)
            ctx.fillStyle = Theme.card
            ctx.fill()
            ctx.lineWidth = 1.5
            ctx.strokeStyle = Theme.border
            ctx.stroke()
            // A thin band along the top edge.
            ctx.fillStyle = Theme.alpha(Theme.accent, Theme.dark ? 0.22 : 0.12)
            roundedRect(56, 80, 128, 4, 2)
            ctx.fill()

            // Status light.
            ctx.fillStyle = Theme.alpha(Theme.accent, 0.25)
            ctx.beginPath(); ctx.arc(66, 101, 7, 0, Math.PI * 2); ctx.fill()
            ctx.fillStyle = Theme.accent
            ctx.beginPath(); ctx.arc(66, 101, 3.5, 0, Math.PI * 2); ctx.fill()

            // Four ports, each with its link light.
            for (let i = 0; i < 4; ++i) {
                const x = 102 + i * 20
                ctx.fillStyle = Theme.mutedBackground
                roundedRect(x, 96, 14, 14, 2.5)
                ctx.fill()
                ctx.lineWidth = 1
                ctx.strokeStyle = Theme.border
                ctx.stroke()
                ctx.fillStyle = Theme.muted
                ctx.fillRect(x + 3, 103, 8, 4)
                ctx.globalAlpha = drawing.linkOpacity
                ctx.fillStyle = Theme.accent
                ctx.beginPath(); ctx.arc(x + 7, 90, 2, 0, Math.PI * 2); ctx.fill()
                ctx.globalAlpha = 1
            }

            // The wireless signal: three arcs above the console.
            ctx.lineCap = "round"
            ctx.lineWidth = 5
            ctx.strokeStyle = Theme.accent
            for (let arc = 0; arc < 3; ++arc) {
                ctx.globalAlpha = drawing.arcOpacity(arc)
                ctx.beginPath()
                ctx.arc(120, 62, 12 + arc * 14, Math.PI * 1.25, Math.PI * 1.75)
                ctx.stroke()
            }
            ctx.globalAlpha = drawing.linkOpacity
            ctx.fillStyle = Theme.accent
            ctx.beginPath(); ctx.arc(120, 62, 4, 0, Math.PI * 2); ctx.fill()
            ctx.globalAlpha = 1
        }
    }
}
