.pragma library

// What a view reads from its surroundings: the nearest item, from `item` up, that
// declares `property` (a page's pageArrival, a page host's startPagesShown), or null.
function find(item, property) {
    for (let at = item; at; at = at.parent) {
        if (at[property] !== undefined)
            return at
    }
    return null
}
