import QtQuick
import Quorvel

/**
 * The frame of the connect landing and the home: the desktop shell from 900 pixels of window
 * width, the phone layout below. Either way the settings view replaces the page while open.
 */
Item {
    id: scaffold
    /** The page's content. */
    property Component page
    /** Whether the phone layout shows the bottom navigation. */
    property bool bottomNavigation: false
    readonly property bool desktop: width >= 900
    readonly property bool shortcutsActive: visible && (!Dialogs.host || Dialogs.host.depth === 0)

    /** Ctrl+1 to Ctrl+4 (Command on a Mac): the tab at that place, in either layout. */
    function selectTabAt(position: int) {
        PageFocus.keyboard = true
        Shell.selectTabAt(position)
    }
    Shortcut { sequences: ["Ctrl+1", "Meta+1"]; enabled: scaffold.shortcutsActive; onActivated: scaffold.selectTabAt(1) }
    Shortcut { sequences: ["Ctrl+2", "Meta+2"]; enabled: scaffold.shortcutsActive; onActivated: scaffold.selectTabAt(2) }
    Shortcut { sequences: ["Ctrl+3", "Meta+3"]; enabled: scaffold.shortcutsActive; onActivated: scaffold.selectTabAt(3) }
    Shortcut { sequences: ["Ctrl+4", "Meta+4"]; enabled: scaffold.shortcutsActive; onActivated: scaffold.selectTabAt(4) }

    Loader {
        id: layout
        anchors.fill: parent
        sourceComponent: scaffold.desktop ? desktopLayout : phoneLayout
    }

    Component {
        id: desktopLayout
        DesktopShell { page: scaffold.page }
    }

    Component {
        id: phoneLayout
        Item {
            id: phone
            objectName: "phone-layout"
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop { position: 0; color: Theme.mix(Theme.background, Theme.accent, 0.06) }
                    GradientStop { position: 1; color: Theme.background }
                }
            }
            MouseArea {
                anchors.fill: parent
                onPressed: (mouse) => { phone.forceActiveFocus(); mouse.accepted = false }
            }
            Item {
                id: column
                width: Math.min(parent.width, 460) - 40
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.topMargin: 24
                anchors.bottomMargin: 12 + Qt.inputMethod.keyboardRectangle.height

                BrandHeader { id: header; width: parent.width }

                SettingsCrossFade {
                    anchors.top: header.bottom
                    anchors.topMargin: 18
                    anchors.bottom: nav.visible ? nav.top : parent.bottom
                    anchors.bottomMargin: nav.visible ? 8 : 0
                    width: parent.width
                    page: scaffold.page
                }

                BottomNavigation {
                    id: nav
                    visible: scaffold.bottomNavigation && !Shell.settingsOpen
                    anchors.bottom: parent.bottom
                    width: parent.width
                }
            }
        }
    }
}
