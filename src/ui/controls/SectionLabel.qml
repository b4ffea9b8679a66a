import QtQuick

/** The heading of a section: capitals, 11 pixels, semibold, muted. */
Text {
    font.pixelSize: 11
    font.weight: Font.DemiBold
    font.letterSpacing: 0.6
    font.capitalization: Font.AllUppercase
    color: Theme.muted
    horizontalAlignment: Text.AlignLeft
    elide: Text.ElideRight
    Accessible.role: Accessible.Heading
    Accessible.name: text.toUpperCase()
}
