.pragma library

// The three shades of each folder colour a place icon is drawn in: back panel, front top,
// front bottom; the same in both appearances.
const table = {
    "orange": ["#A9480B", "#DA6516", "#C2530B"],
    "blue": ["#1C47A0", "#3470E4", "#2459C8"],
    "teal": ["#08585A", "#138C8A", "#0D7474"],
    "purple": ["#5527A3", "#8650DE", "#6F3BC8"],
    "coral": ["#9C2F1C", "#DE513A", "#C2402B"],
    "green": ["#0F5A36", "#1F9257", "#167A47"],
    "graphite": ["#3A3A40", "#6B6B72", "#4A4A50"],
    "amber": ["#7A4A06", "#F0B43A", "#C9850F"],
    "pink": ["#7E1F6A", "#C748A9", "#A8328F"]
}

// The shades of a colour name; graphite's for a name without its own.
function of(color) {
    return table[color] || table["graphite"]
}
