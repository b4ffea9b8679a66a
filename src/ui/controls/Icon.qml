import QtQuick
import QtQuick.Shapes
import "IconPaths.js" as IconPaths

/** A line icon on a 24-unit grid, drawn in one colour. */
Item {
    id: icon
    property string name
    property color color: Theme.foreground
    property real size: 20
    property real strokeWidth: 2

    implicitWidth: size
    implicitHeight: size

    Shape {
        anchors.centerIn: parent
        width: 24
        height: 24
        scale: icon.size / 24
        ShapePath {
            strokeColor: icon.color
            strokeWidth: icon.strokeWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: IconPaths.path(icon.name) }
        }
    }
}
