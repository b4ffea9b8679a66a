pragma ComponentBehavior: Bound
import QtQuick
import Quorvel

/**
 * The document printing would produce, page by page in a 320-pixel-high pane. Scroll or use the
 * arrows to move between pages. Building and rendering happen off the GUI thread.
 */
Rectangle {
    id: pane
    objectName: "print-preview"
    property PrintPreview preview: null
    readonly property bool ready: preview !== null && preview.status === PrintPreview.Ready
    readonly property bool failed: preview !== null && preview.status === PrintPreview.Failed
    readonly property int currentPage: pages.count > 0 ? Math.max(0, pages.indexAt(10, pages.contentY + pages.height / 2)) : 0
    implicitHeight: 320
    radius: Theme.radius
    color: Theme.mutedBackground
    border.color: Theme.border
    clip: true
    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("Print preview")

    ListView {
        id: pages
        objectName: "print-preview-pages"
        anchors.fill: parent
        anchors.margins: 12
        // Room for the page arrows beside the page.
        anchors.rightMargin: pane.ready && pane.preview.pageCount > 1 ? 56 : 12
        anchors.bottomMargin: pane.ready && pane.preview.pageCount > 1 ? 40 : 12
        visible: pane.ready
        model: pane.ready ? pane.preview.pageCount : 0
        spacing: 12
        clip: true
        snapMode: ListView.SnapToItem
        boundsBehavior: Flickable.StopAtBounds
        cacheBuffer: 0
        delegate: PrintPreviewPage {
            required property int index
            objectName: "print-preview-page-" + index
            width: ListView.view.width
            height: ListView.view.height
            preview: pane.preview
            page: index
        }
    }

    Column {
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        visible: pane.ready && pages.count > 1
        IconButton {
            objectName: "print-preview-previous"
            iconName: "chevron"
            rotation: -90
            variant: "tonal"
            boxSize: 36
            iconSize: 16
            tip: qsTr("Previous page")
            enabled: pane.currentPage > 0
            onClicked: pages.positionViewAtIndex(pane.currentPage - 1, ListView.Beginning)
        }
        IconButton {
            objectName: "print-preview-next"
            iconName: "chevron"
            rotation: 90
            variant: "tonal"
            boxSize: 36
            iconSize: 16
            tip: qsTr("Next page")
            enabled: pane.currentPage < pages.count - 1
            onClicked: pages.positionViewAtIndex(pane.currentPage + 1, ListView.Beginning)
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 8
        visible: pane.ready && pages.count > 1
        width: pageText.implicitWidth + 16
        height: 24
        radius: 12
        color: Theme.alpha(Theme.card, 0.92)
        border.color: Theme.border
        Text {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            id: pageText
            objectName: "print-preview-page-number"
            anchors.centerIn: parent
            text: qsTr("Page %1 of %2").arg(pane.currentPage + 1).arg(pages.count)
            font.pixelSize: 12
            color: Theme.foreground
        }
    }

    Text {
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        objectName: "print-preview-loading"
        anchors.centerIn: parent
        visible: pane.preview !== null && pane.preview.status === PrintPreview.Building
        text: qsTr("Preparing preview …")
        font.pixelSize: Theme.textBody
        color: Theme.muted
    }
    Text {
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        objectName: "print-preview-error"
        anchors.centerIn: parent
        width: parent.width - 48
        visible: pane.failed
        text: qsTr("Could not load the print preview.")
        font.pixelSize: Theme.textBody
        color: Theme.destructive
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
}
