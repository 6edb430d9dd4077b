pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.Uninstaller

// The uninstaller's busy screens for the offscreen test and for looking at them, each on its
// card: "discovery" (a count, a name and bundles), "inspecting" (a progress or none) and
// "removing" (the progress the test hands the picture named "removalPicture").
Window {
    id: gallery

    property string state: "discovery"
    property int foundCount: 0
    property string currentName: ""
    property bool hasCurrentName: false
    property list<url> bundles
    property bool hasProgress: false
    property string applicationName: ""
    property string bundlePath: ""
    property int checkedPlaces: 0
    property int totalPlaces: 0
    property real bytesFound: 0
    property string currentPlace: ""

    width: 720
    height: 760
    visible: true
    title: "Uninstaller busy screens"
    color: LFTheme.lfWindow

    ApplicationRemovalPicture {
        id: removal
        objectName: "removalPicture"
    }

    Component {
        id: discovery

        LFCardSurface {
            cornerRadius: 22

            ApplicationDiscoveryView {
                objectName: "discoveryView"
                width: 640
                height: 680
                foundCount: gallery.foundCount
                currentName: gallery.currentName
                hasCurrentName: gallery.hasCurrentName
                iconURLs: gallery.bundles
            }
        }
    }

    Component {
        id: inspecting

        LFCardSurface {
            cornerRadius: 22

            ApplicationInspectingView {
                objectName: "inspectingView"
                width: 640
                height: 680
                hasProgress: gallery.hasProgress
                applicationName: gallery.applicationName
                bundlePath: gallery.bundlePath
                checkedPlaces: gallery.checkedPlaces
                totalPlaces: gallery.totalPlaces
                bytesFound: gallery.bytesFound
                currentPlace: gallery.currentPlace
                hasCurrentPlace: gallery.currentPlace.length > 0
            }
        }
    }

    Component {
        id: removing

        LFCardSurface {
            cornerRadius: 22

            ApplicationRemovingView {
                objectName: "removingView"
                width: 640
                height: 680
                picture: removal
            }
        }
    }

    ComponentInstance {
        x: 40
        y: 40
        width: 640
        height: 680
        component: gallery.state === "inspecting" ? inspecting : gallery.state === "removing" ? removing : discovery
    }
}
