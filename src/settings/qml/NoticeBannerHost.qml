import QtQuick
import Corvane.UI
import Corvane.Settings

// The notice banner of the page shown: at most one, at the bottom of the page area with 24
// points on either side and 20 below. A banner that comes or goes moves from or to the bottom
// edge as it fades, with a spring; with motion reduced it only fades, over 0.2 s. Another notice
// replaces the banner (the old one leaves as the new one comes); new texts of the same notice
// update it in place.
Item {
    id: host

    required property NoticeCenter center
    // The route of the page shown.
    required property string route
    property bool reduceMotion: LFMotion.reduceMotion

    readonly property var spring: LFMotion.spring(0.45, 0.82)
    // The banner of the notice shown; null when none is.
    property Item current: null
    // What the host finds when it is made is simply there; later notices come and go.
    property bool ready: false

    NoticeBannerModel {
        id: notices
        center: host.center
        route: host.route
        onNoticeReplaced: host.replaceBanner()
        onContentChanged: {
            if (host.current)
                host.current.banner.show(notices)
        }
    }

    function replaceBanner() {
        if (!ready)
            return
        if (current)
            current.leave()
        current = notices.shown ? slot.createObject(host, { arriving: true }) : null
        if (current)
            current.banner.show(notices)
    }

    Component.onCompleted: {
        ready = true
        if (notices.shown) {
            current = slot.createObject(host, { arriving: false })
            current.banner.show(notices)
        }
    }

    Component {
        id: slot

        Item {
            id: place
            objectName: "noticeBannerSlot"
            property bool arriving: false
            property bool leaving: false
            // 1 in place, 0 gone at the bottom edge.
            property real presence: arriving ? 0 : 1
            readonly property alias banner: banner

            anchors.fill: parent
            visible: presence > 0.01
            enabled: !leaving

            function leave() {
                leaving = true
                host.animate(place, 0)
            }

            Component.onCompleted: {
                if (arriving)
                    host.animate(place, 1)
            }

            NoticeBanner {
                id: banner
                objectName: place.leaving ? "leavingNoticeBanner" : "noticeBanner"
                x: 24
                width: place.width - 48
                y: place.height - 20 - height + (host.reduceMotion ? 0 : (1 - place.presence) * (height + 20))
                opacity: Math.max(0, Math.min(1, place.presence))
                onActionPressed: notices.runAction()
                onQuietPressed: notices.runQuiet()
                onClosePressed: notices.close()
            }
        }
    }

    function animate(place, to) {
        const animation = (reduceMotion ? fade : springMove).createObject(place, { target: place, to: to })
        animation.finished.connect(() => {
            if (place.leaving)
                place.destroy()
        })
        animation.start()
    }

    Component {
        id: springMove
        SpringAnimation {
            property: "presence"
            spring: host.spring.spring
            damping: host.spring.damping
            epsilon: 0.005
        }
    }
    Component {
        id: fade
        NumberAnimation {
            property: "presence"
            duration: 200
            easing.type: Easing.InOutQuad
        }
    }
}
