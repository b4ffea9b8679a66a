import QtQuick
import Quorvel

/** Whether a saved controller answers right now, probed in the background and redrawn on change. */
StatusDot {
    id: dot
    /** The saved controller's id; its address and key come from the saved profile. */
    property string controllerId

    status: watch.statusName

    ControllerReachability {
        id: watch
        controllerId: dot.controllerId
    }
}
