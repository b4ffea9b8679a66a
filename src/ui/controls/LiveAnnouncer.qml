import QtQuick
import Quorvel

/**
 * Tells a screen reader what an action did ("Voucher created"), as an alert that takes no room
 * and moves no focus. `say(text)` announces, also the same text twice in a row.
 */
Item {
    id: announcer
    property string text
    /** The announcements so far, for tests. */
    readonly property int announcements: region.announcements
    width: 1
    height: 1
    Accessible.role: Accessible.AlertMessage
    Accessible.name: text

    function say(message: string) {
        if (message === text)
            region.announce()
        else
            text = message
    }

    LiveRegion {
        id: region
        target: announcer
        text: announcer.text
    }
}
