import QtQuick

/** The label above a field of the create form. */
Text {
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    width: parent ? parent.width : implicitWidth
    font.pixelSize: 13
    font.weight: Font.Medium
    color: Theme.foreground
    elide: Text.ElideRight
}
