import QtQuick

// The hovered item the Space Map page shares between its folder list and its drawing: the id
// of the highlighted item or slice, "" for none. Every view reads it and writes it, so
// hovering an entry in one highlights it in the other.
QtObject {
    property string hoveredID: ""
}
