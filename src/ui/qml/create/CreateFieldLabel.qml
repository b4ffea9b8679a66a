import QtQuick

/** The label above a field of the create form. */
Text {
    width: parent ? parent.width : implicitWidth
    font.pixelSize: 13
    font.weight: Font.Medium
    color: Theme.foreground
    elide: Text.ElideRight
}
