import QtQuick

/**
 * A line icon on a 24-unit grid, drawn in one colour: an image of its outline at the drawn size
 * in device pixels, drawn once and kept (IconImageProvider). `strokeWidth` is in grid units.
 */
Image {
    id: icon
    property string name
    property color color: Theme.foreground
    property real size: 20
    property real strokeWidth: 2

    width: size
    height: size
    // Centred at its own size in a larger box, as a drawn outline would be.
    fillMode: Image.Pad
    sourceSize.width: size
    sourceSize.height: size
    // The colour as hex digits (#aarrggbb or #rrggbb without its '#', which would end the address).
    source: "image://icon/" + name + "?color=" + String(color).slice(1) + "&stroke=" + strokeWidth
}
