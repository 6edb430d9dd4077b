#include "support/PageWalk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontInfo>
#include <QHash>
#include <QImage>
#include <QMetaMethod>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

namespace corvane::test {

namespace {

// Half a point either way is rounding, not a fault.
constexpr qreal slack = 0.5;

QRectF sceneRect(const QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

bool within(const QRectF& inner, const QRectF& outer)
{
    return inner.left() >= outer.left() - slack && inner.top() >= outer.top() - slack
        && inner.right() <= outer.right() + slack && inner.bottom() <= outer.bottom() + slack;
}

// A QML type's name without the engine's suffix.
QString typeName(const QObject* object)
{
    QString name = QString::fromLatin1(object->metaObject()->className());
    const qsizetype cut = name.indexOf(QLatin1String("_QML"));
    return cut > 0 ? name.left(cut) : name;
}

QString shortText(const QQuickItem* item)
{
    QString text = item->property("text").toString();
    if (text.isEmpty())
        text = item->property("title").toString();
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    text = text.simplified();
    return text.size() > 48 ? text.left(47) + QChar(0x2026) : text;
}

QString describe(const QQuickItem* item)
{
    QString named;
    for (const QQuickItem* at = item; at; at = at->parentItem()) {
        if (!at->objectName().isEmpty()) {
            named = at == item ? QString() : at->objectName();
            break;
        }
    }
    const QRectF r = sceneRect(item);
    QString line = typeName(item);
    if (!item->objectName().isEmpty())
        line += QLatin1Char(' ') + item->objectName();
    const QString text = shortText(item);
    if (!text.isEmpty())
        line += QStringLiteral(" \"%1\"").arg(text);
    if (!named.isEmpty())
        line += QStringLiteral(" in %1").arg(named);
    return line + QStringLiteral(" at %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

bool isFlickable(const QQuickItem* item)
{
    return item->inherits("QQuickFlickable");
}

bool fills(const QQuickItem* child, const QQuickItem* item)
{
    return child->isVisible() && std::abs(child->x()) < slack && std::abs(child->y()) < slack
        && std::abs(child->width() - item->width()) < slack && std::abs(child->height() - item->height()) < slack;
}

bool isCardSurface(const QQuickItem* item)
{
    const QList<QQuickItem*> children = item->childItems();
    return std::any_of(children.begin(), children.end(),
                       [](const QQuickItem* child) { return child->objectName() == QLatin1String("cardFill"); });
}

// A card: the design system's card surface (its fill is a child), or an item whose background
// fills it: a card surface, or a card drawn by hand, a rectangle named for a card.
bool isCard(const QQuickItem* item)
{
    if (isCardSurface(item))
        return true;
    const QList<QQuickItem*> children = item->childItems();
    return std::any_of(children.begin(), children.end(), [item](const QQuickItem* child) {
        const bool drawnCard =
            child->objectName().endsWith(QLatin1String("Card")) && child->inherits("QQuickRectangle");
        return (drawnCard || isCardSurface(child)) && fills(child, item);
    });
}

bool isFocusRing(const QQuickItem* item)
{
    return item->objectName() == QLatin1String("focusRing") || item->objectName() == QLatin1String("windowFocusRing");
}

// Where an item is seen from, read up its ancestors.
struct Placement {
    bool shown = true;
    QRectF rect;
    // The part a clip leaves; empty when cut away whole.
    QRectF seen;
    std::optional<QRectF> card;
    const QQuickItem* cardItem = nullptr;
    // A card on a card lies inside it too.
    QList<const QQuickItem*> outerCards;
    // A note pinned over a card's edge (`overhangsCard`) may reach past it.
    bool overhangs = false;
    // The nearest list or scroll view it lies in, and whether that one scrolls at all.
    const QQuickItem* scroller = nullptr;
    bool scrolls = false;
    // Whether something that scrolls lies between the item and the clip that cuts it.
    bool cutByScroller = false;
    // Whether it lies past the end the nearest list that scrolls can scroll to.
    bool beyondScroll = false;
};

// Whether the item lies inside the content a flickable scrolls over.
bool insideScrolledContent(const QQuickItem* item, const QQuickItem* flickable)
{
    const auto* content = flickable->property("contentItem").value<QQuickItem*>();
    if (!content)
        return true;
    const QRectF at = item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height()));
    const qreal originY = flickable->property("originY").toReal();
    const qreal originX = flickable->property("originX").toReal();
    const qreal topMargin = flickable->property("topMargin").toReal();
    const QRectF scrolled(originX, originY - topMargin,
                          std::max(flickable->width(), flickable->property("contentWidth").toReal()),
                          std::max(flickable->height(), flickable->property("contentHeight").toReal()) + topMargin
                              + flickable->property("bottomMargin").toReal());
    return within(at, scrolled);
}

bool canScroll(const QQuickItem* flickable)
{
    const qreal height = flickable->height();
    const qreal width = flickable->width();
    return flickable->property("contentHeight").toReal() > height + slack
        || flickable->property("contentWidth").toReal() > width + slack;
}

// A list or grid of rows made from a model, as opposed to a page that merely scrolls.
bool isRowList(const QQuickItem* flickable)
{
    return flickable && flickable->property("model").isValid();
}

// The row of `list` that holds `item`: the child of the list's content.
const QQuickItem* rowOf(const QQuickItem* item, const QQuickItem* list)
{
    const auto* content = list->property("contentItem").value<QQuickItem*>();
    for (const QQuickItem* at = item; at; at = at->parentItem()) {
        if (at->parentItem() == content)
            return at;
    }
    return nullptr;
}

// Whether the list holds its row where the row stands: a row made out of view stands where it
// was made, unseen, until the list places it a frame later.
bool placedInList(const QQuickItem* row, const QQuickItem* list)
{
    QQuickItem* there = nullptr;
    const QPointF middle = row->position() + QPointF(row->width() / 2, row->height() / 2);
    if (!QMetaObject::invokeMethod(const_cast<QQuickItem*>(list), "itemAt", Q_RETURN_ARG(QQuickItem*, there),
                                   Q_ARG(qreal, middle.x()), Q_ARG(qreal, middle.y())))
        return true;
    return !there || there == row;
}

Placement placementOf(const QQuickItem* item, const QQuickItem* root)
{
    Placement p;
    p.rect = sceneRect(item);
    p.seen = p.rect;
    qreal opacity = 1;
    bool scrollerBelow = false;
    for (const QQuickItem* at = item; at; at = at->parentItem()) {
        if (!at->isVisible())
            p.shown = false;
        if (!p.card && at->property("overhangsCard").toBool())
            p.overhangs = true;
        opacity *= at->opacity();
        if (at != item) {
            if (isCard(at)) {
                if (!p.card) {
                    p.card = sceneRect(at);
                    p.cardItem = at;
                } else {
                    p.outerCards.append(at);
                }
            }
            if (isFlickable(at)) {
                if (!p.scroller) {
                    if (isRowList(at)) {
                        const QQuickItem* row = rowOf(item, at);
                        if (row && !placedInList(row, at))
                            p.shown = false;
                    }
                    p.scroller = at;
                    p.scrolls = canScroll(at);
                    // An empty list's own note lies where no row is.
                    p.beyondScroll = p.scrolls && !insideScrolledContent(item, at);
                }
                scrollerBelow = scrollerBelow || canScroll(at);
            }
        }
        if (at->clip() && at != item) {
            const QRectF cut = p.seen.intersected(sceneRect(at));
            if (cut != p.seen && scrollerBelow)
                p.cutByScroller = true;
            p.seen = cut;
        }
        if (at == root)
            break;
    }
    if (opacity < 0.01)
        p.shown = false;
    return p;
}

// A scroll bar a person sees without touching the list: one that shows only while scrolling
// hides that there is more.
bool showsAtRest(const QQuickItem* bar)
{
    if (!bar->isVisible() || bar->opacity() < 0.01)
        return false;
    if (bar->property("policy").toInt() == Qt::ScrollBarAlwaysOn)
        return true;
    const auto* handle = bar->property("contentItem").value<QQuickItem*>();
    return handle && handle->isVisible() && handle->opacity() >= 0.01;
}

bool isText(const QQuickItem* item)
{
    return item->inherits("QQuickText") || item->inherits("QQuickTextEdit") || item->inherits("QQuickTextInput");
}

// Where a text's letters are: a text laid out across a wide row paints only part of it.
QRectF inkRect(const QQuickItem* text, const QRectF& seen)
{
    const qreal width = std::min(text->width(), text->property("contentWidth").toReal());
    const qreal height = std::min(text->height(), text->property("contentHeight").toReal());
    const int horizontal = text->property("effectiveHorizontalAlignment").toInt();
    const int vertical = text->property("verticalAlignment").toInt();
    const qreal x = horizontal == Qt::AlignRight ? text->width() - width
        : horizontal == Qt::AlignHCenter         ? (text->width() - width) / 2
                                                 : 0;
    const qreal y = vertical == Qt::AlignBottom ? text->height() - height
        : vertical == Qt::AlignVCenter          ? (text->height() - height) / 2
                                                : 0;
    return text->mapRectToScene(QRectF(x, y, width, height)).intersected(seen);
}

// What a person looks at: texts, pictures, controls and the rings of the focused one.
bool isLookedAt(const QQuickItem* item)
{
    if (item->width() <= 0 || item->height() <= 0)
        return false;
    if (isText(item))
        return !item->property("text").toString().trimmed().isEmpty();
    if (item->inherits("QQuickImage") || item->inherits("QQuickShape") || item->inherits("corvane::LFGlyphShape")
        || item->inherits("corvane::LFFilePageShape"))
        return true;
    return item->activeFocusOnTab() || item->inherits("QQuickAbstractButton") || isFocusRing(item);
}

// A phase's page fading out while the next one comes in: on its way off the screen, not part of
// the page the user meets, however far its fade has gone when the walk looks.
bool isLeavingPhasePage(const QQuickItem* item)
{
    return item->property("isPhasePage").toBool() && item->property("leaving").toBool();
}

void collect(QQuickItem* from, QList<QQuickItem*>& into)
{
    if (!from->isVisible() || from->opacity() <= 0 || isLeavingPhasePage(from))
        return;
    into.append(from);
    for (QQuickItem* child : from->childItems())
        collect(child, into);
}

// A sheet drawn over the page that keeps Tab among its own controls (the sheet of an active
// LFTabFence) is looked at on its own, as a popup is, and so is what it dims the page with: the
// fence's backdrop, unless that holds the whole page.
struct Sheet {
    QQuickItem* sheet = nullptr;
    QQuickItem* leftOut = nullptr;
};

bool contains(const QQuickItem* root, const QQuickItem* item);

QList<Sheet> shownSheets(QQuickItem* page)
{
    QList<Sheet> sheets;
    QList<QQuickItem*> everything;
    collect(page, everything);
    for (QQuickItem* fence : everything) {
        if (typeName(fence) != QLatin1String("LFTabFence") || !fence->property("active").toBool())
            continue;
        auto* sheet = fence->property("sheet").value<QQuickItem*>();
        if (!sheet || !sheet->isVisible() || sheet->opacity() <= 0)
            continue;
        auto* backdrop = fence->property("backdrop").value<QQuickItem*>();
        const bool backdropApart = backdrop && !contains(backdrop, page) && contains(backdrop, sheet);
        sheets.append(Sheet{sheet, backdropApart ? backdrop : sheet});
    }
    return sheets;
}

// A page without the popups and sheets over it, which are looked at on their own.
void collectPage(QQuickItem* page, QList<QQuickItem*>& into, const QList<const QQuickItem*>& leftOut = {})
{
    if (!page->isVisible() || page->opacity() <= 0 || isLeavingPhasePage(page) || leftOut.contains(page))
        return;
    into.append(page);
    for (QQuickItem* child : page->childItems()) {
        if (!child->inherits("QQuickOverlay"))
            collectPage(child, into, leftOut);
    }
}

QQuickItem* overlayOf(QQuickWindow& window)
{
    for (QQuickItem* child : window.contentItem()->childItems()) {
        if (child->inherits("QQuickOverlay"))
            return child;
    }
    return nullptr;
}

// The popups shown over the window: their own items, not the overlay's dimmers.
QList<QQuickItem*> shownPopups(QQuickWindow& window)
{
    QList<QQuickItem*> popups;
    if (QQuickItem* overlay = overlayOf(window)) {
        for (QQuickItem* child : overlay->childItems()) {
            if (child->isVisible() && child->opacity() > 0 && child->inherits("QQuickPopupItem"))
                popups.append(child);
        }
    }
    return popups;
}

QString plain(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    return text.simplified();
}

QString toolTipOf(const QQuickItem* item)
{
    for (const QObject* child : item->children()) {
        if (child->inherits("QQuickToolTipAttached"))
            return plain(child->property("text").toString());
    }
    return {};
}

// A cut text can be read whole where a tooltip or a `fullText` near it holds it all.
bool readableWhole(const QQuickItem* text, const QQuickItem* root)
{
    const QString whole = plain(text->property("text").toString());
    const auto holds = [&whole](const QString& offered) { return !offered.isEmpty() && offered.contains(whole); };
    for (const QQuickItem* at = text; at; at = at->parentItem()) {
        if (holds(toolTipOf(at)) || holds(plain(at->property("fullText").toString())))
            return true;
        for (const QQuickItem* sibling : at->childItems()) {
            if (holds(toolTipOf(sibling)))
                return true;
            for (const QQuickItem* inside : sibling->childItems()) {
                if (holds(toolTipOf(inside)))
                    return true;
            }
        }
        if (at == root)
            break;
    }
    return false;
}

// Whether QML or C++ listens to the signal of that name; a QML handler counts among a
// signal's receivers.
bool heard(const QObject* object, const char* signal)
{
    struct Receivers : QObject {
        using QObject::receivers;
    };
    const QMetaObject* meta = object->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Signal || method.name() != signal)
            continue;
        const QByteArray code = QByteArray::number(QSIGNAL_CODE) + method.methodSignature();
        if (static_cast<const Receivers*>(object)->receivers(code.constData()) > 0)
            return true;
    }
    return false;
}

bool takesAClick(QQuickItem* item)
{
    if (!item->isEnabled())
        return false;
    if (item->inherits("QQuickAbstractButton"))
        return true;
    if (isText(item) && item->property("text").toString().contains(QLatin1String("<a "))
        && heard(item, "linkActivated"))
        return true;
    if (item->inherits("QQuickMouseArea") && (heard(item, "clicked") || heard(item, "activated")))
        return true;
    for (const QObject* child : item->children()) {
        if (child->inherits("QQuickTapHandler") && child->property("enabled").toBool() && heard(child, "tapped"))
            return true;
    }
    return false;
}

bool hasFocusableInside(const QQuickItem* item)
{
    for (const QQuickItem* child : item->childItems()) {
        if (child->isVisible() && ((child->activeFocusOnTab() && child->isEnabled()) || hasFocusableInside(child)))
            return true;
    }
    return false;
}

// Tab reaches it, or the control around it, which its click belongs to, or a control of the
// row it fills (a row's click that ticks what its tick box ticks).
bool reachableFromKeyboard(const QQuickItem* item, const QQuickItem* root)
{
    int levels = 0;
    for (const QQuickItem* at = item; at && levels < 4; at = at->parentItem(), ++levels) {
        if (at->activeFocusOnTab())
            return true;
        if (at == root)
            break;
    }
    const QQuickItem* row = item->parentItem();
    return row && row != root && hasFocusableInside(row);
}

// The offset of an item inside the content it scrolls with, so a scrolled list keeps its order.
QPointF documentPosition(const QQuickItem* item)
{
    QPointF at;
    for (const QQuickItem* step = item; step; step = step->parentItem()) {
        const QQuickItem* parent = step->parentItem();
        const bool scrolledContent =
            parent && isFlickable(parent) && parent->property("contentItem").value<QQuickItem*>() == step;
        if (!scrolledContent)
            at += step->position();
    }
    return at;
}

const QQuickItem* nearestScroller(const QQuickItem* item)
{
    for (const QQuickItem* at = item->parentItem(); at; at = at->parentItem()) {
        if (isFlickable(at))
            return at;
    }
    return nullptr;
}

bool contains(const QQuickItem* root, const QQuickItem* item)
{
    for (const QQuickItem* at = item; at; at = at->parentItem()) {
        if (at == root)
            return true;
    }
    return false;
}

// Of the rows of `list` in view that hold a control Tab stops at, the one highest on screen,
// the leftmost of those side by side.
const QQuickItem* topmostRowInView(QQuickItem* list, const QQuickItem* root)
{
    QList<QQuickItem*> inside;
    collect(list, inside);
    const QRectF view = sceneRect(list);
    const QQuickItem* topmost = nullptr;
    QRectF topmostAt;
    for (const QQuickItem* item : inside) {
        if (!item->activeFocusOnTab() || !item->isEnabled() || item->width() <= 0 || item->height() <= 0
            || nearestScroller(item) != list || !placementOf(item, root).shown)
            continue;
        const QQuickItem* row = rowOf(item, list);
        if (!row || row == topmost)
            continue;
        const QRectF at = sceneRect(row);
        const QRectF seen = at.intersected(view);
        if (seen.width() <= slack || seen.height() <= slack)
            continue;
        if (!topmost || at.top() < topmostAt.top() - slack
            || (std::abs(at.top() - topmostAt.top()) <= slack && at.left() < topmostAt.left() - slack)) {
            topmost = row;
            topmostAt = at;
        }
    }
    return topmost;
}

// Whether `top` is painted after `under`: where their branches part, by z, then by order.
bool paintedAbove(const QQuickItem* top, const QQuickItem* under)
{
    QList<const QQuickItem*> topChain;
    for (const QQuickItem* at = top; at; at = at->parentItem())
        topChain.prepend(at);
    QList<const QQuickItem*> underChain;
    for (const QQuickItem* at = under; at; at = at->parentItem())
        underChain.prepend(at);
    qsizetype shared = 0;
    while (shared < topChain.size() && shared < underChain.size() && topChain[shared] == underChain[shared])
        ++shared;
    if (shared == 0 || shared >= topChain.size() || shared >= underChain.size())
        return false;
    const QQuickItem* a = topChain[shared];
    const QQuickItem* b = underChain[shared];
    if (a->z() != b->z())
        return a->z() > b->z();
    const QList<QQuickItem*> siblings = topChain[shared - 1]->childItems();
    return siblings.indexOf(const_cast<QQuickItem*>(a)) > siblings.indexOf(const_cast<QQuickItem*>(b));
}

// --- Room: what a page leaves unused or lays over what it shows. ---

bool isNote(const QQuickItem* item)
{
    return item->property("overhangsCard").toBool();
}

// The nearest ancestor flickable that scrolls up and down, or any flickable when none does.
const QQuickItem* outerFlickable(const QQuickItem* item)
{
    for (const QQuickItem* at = item->parentItem(); at; at = at->parentItem()) {
        if (isFlickable(at))
            return at;
    }
    return nullptr;
}

bool scrollsUpAndDown(const QQuickItem* flickable)
{
    return flickable->property("contentHeight").toReal() > flickable->height() + slack;
}

// A scroll area that scrolls inside a page that does not, though the page has room below it:
// its rows are cut where the page would have shown them whole.
void scrollAreaRoomFaults(const QList<QQuickItem*>& items, const QQuickItem* root, QStringList& faults)
{
    for (const QQuickItem* item : items) {
        if (!isFlickable(item) || !scrollsUpAndDown(item) || !placementOf(item, root).shown)
            continue;
        const QQuickItem* outer = outerFlickable(item);
        if (!outer || scrollsUpAndDown(outer))
            continue;
        const qreal spare = sceneRect(outer).bottom() - sceneRect(item).bottom();
        if (spare > 24)
            faults << QStringLiteral("scrolls and cuts its rows with %1 points of the page free below it: %2")
                          .arg(qRound(spare))
                          .arg(describe(item));
    }
}

// The card a note is pinned to: the nearest card around it, or a card beside it that it lies on.
const QQuickItem* pinnedCard(const QQuickItem* note)
{
    const QRectF at = sceneRect(note);
    const QQuickItem* from = note;
    for (const QQuickItem* holder = note->parentItem(); holder; from = holder, holder = holder->parentItem()) {
        if (isCard(holder))
            return holder;
        for (const QQuickItem* sibling : holder->childItems()) {
            if (sibling != from && sibling->isVisible() && isCard(sibling) && sceneRect(sibling).intersects(at))
                return sibling;
        }
    }
    return nullptr;
}

// Where a note lies once it has popped into place: turned by its tilt, at its full size.
QRectF restingRect(const QQuickItem* note)
{
    const QRectF own(note->x(), note->y(), note->width(), note->height());
    QTransform turn;
    turn.translate(own.center().x(), own.center().y());
    turn.rotate(note->rotation());
    turn.translate(-own.center().x(), -own.center().y());
    const QRectF inParent = turn.mapRect(own);
    return note->parentItem() ? note->parentItem()->mapRectToScene(inParent) : inParent;
}

// Notes the design pins over their card's top trailing corner and then past its side, each
// named with the card it reaches past (by name or by type); every other note stays within its
// card's sides.
struct NotePastItsCard {
    const char* note;
    const char* card;
};
constexpr NotePastItsCard notesPastTheirCard[] = {
    // "12 places, one look" sits on the places card's corner, 14 points further right.
    {"leftoversPlacesNote", "leftoversPlacesCard"},
    // The count of apps rarely opened, 6 points past the corner of the list it counts.
    {"rarelyOpenedNote", "permissionsListCard"},
    // "big one, use Wi-Fi", 10 points past the corner of the update it warns of.
    {"bigOneNote", "UpdateCard"},
    // What shows only later, 138 points past the fix list's corner, beside the list.
    {"doneStickyNote", "doneList"},
};

bool mayReachPast(const QQuickItem* note, const QQuickItem* card)
{
    return std::any_of(std::begin(notesPastTheirCard), std::end(notesPastTheirCard), [&](const NotePastItsCard& past) {
        return note->objectName() == QLatin1String(past.note)
            && (card->objectName() == QLatin1String(past.card) || typeName(card) == QLatin1String(past.card));
    });
}

// A note is seen whole, lies within the sides of the card it is pinned to, and lies over no
// text but its own.
void noteFaults(const QList<QQuickItem*>& items, const QList<std::pair<QQuickItem*, QRectF>>& texts,
                const QQuickItem* root, QStringList& faults)
{
    for (QQuickItem* note : items) {
        if (!isNote(note))
            continue;
        const Placement p = placementOf(note, root);
        if (!p.shown)
            continue;
        // A list cuts a note it scrolls past, but never one reaching past the content it scrolls.
        const bool scrollsToIt = p.cutByScroller && p.scroller && insideScrolledContent(note, p.scroller);
        if (!within(p.rect, p.seen) && !scrollsToIt)
            faults << QStringLiteral("a note cut by a clip: %1").arg(describe(note));
        if (const QQuickItem* card = pinnedCard(note); card && !mayReachPast(note, card)) {
            const QRectF rests = restingRect(note);
            const QRectF sides = sceneRect(card);
            if (rests.left() < sides.left() - slack || rests.right() > sides.right() + slack)
                faults << QStringLiteral("a note reaches past its card's side: %1 past %2")
                              .arg(describe(note), describe(card));
        }
        for (const auto& [text, ink] : texts) {
            const QRectF both = ink.intersected(p.seen);
            if (both.width() > 2 && both.height() > 2 && !contains(note, text) && paintedAbove(note, text)) {
                faults << QStringLiteral("a note covers text: %1 over %2").arg(describe(note), describe(text));
                break;
            }
        }
        for (const QQuickItem* control : items) {
            if (!(control->inherits("QQuickAbstractButton") || control->activeFocusOnTab()) || isCard(control)
                || contains(note, control) || contains(control, note))
                continue;
            const Placement c = placementOf(control, root);
            const QRectF both = c.seen.intersected(p.seen);
            // A row's click area under a note's corner is still there to click; a box is not.
            const qreal share = both.width() * both.height() / std::max<qreal>(1, c.seen.width() * c.seen.height());
            if (c.shown && both.width() > 2 && both.height() > 2 && share > 0.1 && paintedAbove(note, control)) {
                faults << QStringLiteral("a note covers a control: %1 over %2").arg(describe(note), describe(control));
                break;
            }
        }
    }
}

// What a text would take whole beyond what it is given, on one line.
qreal missingWidth(const QQuickItem* text)
{
    if (!text->property("truncated").toBool() || text->property("lineCount").toInt() > 1)
        return 0;
    const qreal whole = text->implicitWidth();
    return std::max<qreal>(0, whole - text->width());
}

// Whether `item` is something a text must leave room for on its line.
bool takesRoom(const QQuickItem* item)
{
    return isLookedAt(item) && !isFocusRing(item) && !isNote(item);
}

// A text cut short while the line it stands on has room for it whole: empty space to its end
// up to the next thing there, its card's edge or the clip around it.
void cutShortWithRoomFaults(const QList<QQuickItem*>& items, const QList<std::pair<QQuickItem*, QRectF>>& texts,
                            const QQuickItem* root, QStringList& faults)
{
    for (const auto& [text, ink] : texts) {
        const qreal missing = missingWidth(text);
        if (missing <= 1)
            continue;
        const Placement p = placementOf(text, root);
        const QRectF line = sceneRect(text);
        qreal end = p.seen.right();
        for (const QQuickItem* at = text->parentItem(); at; at = at->parentItem()) {
            if (at->clip() || isCard(at) || isFlickable(at)) {
                end = sceneRect(at).right();
                break;
            }
            if (at == root)
                break;
        }
        if (p.card)
            end = std::min(end, p.card->right());
        // A line a clip cuts across, at the edge of a list, is judged by what stands on it whole:
        // the clip hides the rest of the line as much as the text.
        const bool lineCut = !within(p.rect, p.seen);
        for (const QQuickItem* other : items) {
            if (other == text || contains(other, text) || contains(text, other) || !takesRoom(other))
                continue;
            const Placement o = placementOf(other, root);
            if (!o.shown || (o.seen.isEmpty() && !lineCut))
                continue;
            const QRectF whole = lineCut ? o.rect : o.seen;
            const QRectF at = isText(other) ? inkRect(other, whole) : whole;
            if (at.top() < line.bottom() - 2 && at.bottom() > line.top() + 2 && at.left() >= line.right() - slack)
                end = std::min(end, at.left());
        }
        // A line keeps a little space before what follows it.
        const qreal room = end - line.right() - 8;
        if (room >= missing)
            faults << QStringLiteral("cut short though its line has room for it whole (%1 points free, %2 needed): %3")
                          .arg(qRound(room))
                          .arg(qRound(missing))
                          .arg(describe(text));
    }
}

// The height of one of a text's lines as drawn.
qreal drawnLineHeight(const QQuickItem* text)
{
    const int lines = std::max(1, text->property("lineCount").toInt());
    const qreal height = text->property("contentHeight").toReal() / lines;
    return text->mapRectToScene(QRectF(0, 0, 1, height)).height();
}

// What bounds the room under a text: the nearest clip, card, list or row of a list around it,
// whose foot the text may not grow past.
qreal roomFoot(const QQuickItem* text, const QQuickItem* root, const Placement& p)
{
    qreal foot = sceneRect(root).bottom();
    bool bounded = false;
    for (const QQuickItem* at = text->parentItem(); at; at = at->parentItem()) {
        const QQuickItem* parent = at->parentItem();
        const bool listRow = parent && parent->parentItem() && isFlickable(parent->parentItem())
            && parent->parentItem()->property("contentItem").value<QQuickItem*>() == parent;
        if (at->clip() || (!bounded && (isCard(at) || isFlickable(at) || listRow))) {
            foot = std::min(foot, sceneRect(at).bottom());
            bounded = bounded || !at->clip() || isFlickable(at);
        }
        if (at == root)
            break;
    }
    if (p.card)
        foot = std::min(foot, p.card->bottom());
    return foot;
}

// The foot of the shapes a text is set in (a pill, a capsule, a field): it grows only inside them.
qreal backdropFoot(const QList<QQuickItem*>& items, const QQuickItem* text, const QRectF& drawn, const QQuickItem* root)
{
    qreal foot = sceneRect(root).bottom();
    for (const QQuickItem* item : items) {
        if (!item->inherits("QQuickRectangle") || contains(text, item))
            continue;
        const Placement p = placementOf(item, root);
        if (p.shown && p.seen.contains(drawn))
            foot = std::min(foot, p.seen.bottom());
    }
    return foot;
}

// Whether `item` is something a text must leave room for under it: what takes room on a line,
// or a rule or fill drawn there.
bool standsBelow(const QQuickItem* item)
{
    return takesRoom(item) || (item->inherits("QQuickRectangle") && item->width() > 0 && item->height() > 0);
}

// A text cut short (elided, or past its lines) with room under it for one more line: nothing
// drawn there up to the foot of its card, clip, row or the shape it is set in, but the rows of a
// list that scrolls on below it. Given that line it would show more.
void cutShortWithRoomBelowFaults(const QList<QQuickItem*>& items, const QList<std::pair<QQuickItem*, QRectF>>& texts,
                                 const QQuickItem* root, QStringList& faults)
{
    for (const auto& [text, ink] : texts) {
        if (!text->property("truncated").toBool())
            continue;
        const Placement p = placementOf(text, root);
        // A text a list scrolls part way out of view is judged where it shows whole.
        if (!within(p.rect, p.seen))
            continue;
        const QRectF drawn = inkRect(text, p.rect);
        const qreal line = drawnLineHeight(text);
        const QRectF below(p.rect.left(), drawn.bottom() + 1, p.rect.width(), line);
        if (below.bottom() > std::min(roomFoot(text, root, p), backdropFoot(items, text, drawn, root)) + slack)
            continue;
        const bool taken = std::any_of(items.begin(), items.end(), [&](const QQuickItem* other) {
            if (other == text || contains(other, text) || contains(text, other) || !standsBelow(other))
                return false;
            const Placement o = placementOf(other, root);
            if (!o.shown || o.seen.isEmpty())
                return false;
            // The rows of a list that scrolls below the text in its card give way to a taller
            // text: the list scrolls a little more.
            if (o.scroller && o.scrolls && !contains(o.scroller, text) && p.cardItem && contains(p.cardItem, o.scroller)
                && sceneRect(o.scroller).top() >= drawn.bottom() - slack)
                return false;
            const QRectF at = isText(other) ? inkRect(other, o.seen) : o.seen;
            // What the text is drawn on is its backdrop, which bounds its room instead.
            if (at.contains(drawn))
                return false;
            // A rule between rows is a point high, and in the way as much as a text.
            const QRectF both = at.intersected(below);
            return both.width() > 1 && both.height() > 0.25;
        });
        if (!taken)
            faults << QStringLiteral("cut short with room below it for another line (%1 points): %2")
                          .arg(qRound(line))
                          .arg(describe(text));
    }
}

// A note's few words are set by hand, on a card the size of the note: they wrap and shrink as
// the note's width has them.
bool inHandSetNote(const QQuickItem* text)
{
    for (const QQuickItem* at = text; at; at = at->parentItem()) {
        if (isNote(at) || typeName(at) == QLatin1String("LFStickyNote"))
            return true;
    }
    return false;
}

bool inNote(const QQuickItem* text)
{
    for (const QQuickItem* at = text; at; at = at->parentItem()) {
        if (typeName(at) == QLatin1String("FolderDoneNote"))
            return true;
    }
    return inHandSetNote(text);
}

// Whether `text`, wrapped at its width, set at `pixelSize` fits its box: its lines at most its
// widest, as many as it allows, and as high as it is when its height is set.
bool fitsAt(const QQuickItem* text, QFont font, int pixelSize)
{
    font.setPixelSize(pixelSize);
    QTextOption option;
    option.setWrapMode(static_cast<QTextOption::WrapMode>(text->property("wrapMode").toInt()));
    QString whole = text->property("text").toString();
    whole.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(whole, font);
    layout.setTextOption(option);
    const qreal width =
        text->width() - text->property("leftPadding").toReal() - text->property("rightPadding").toReal();
    const qreal height =
        text->height() - text->property("topPadding").toReal() - text->property("bottomPadding").toReal();
    qreal used = 0;
    bool wide = false;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        used += line.height();
        wide = wide || line.naturalTextWidth() > width + 0.5;
    }
    layout.endLayout();
    const int most = text->property("maximumLineCount").toInt();
    return !wide && layout.lineCount() <= most && used <= height + 0.5;
}

// The size a text is drawn at before any scale: its font's, or for one set to shrink until it
// fits, the largest from its font's down to its least at which it fits, as the text picks it.
qreal setPixelSize(const QQuickItem* text)
{
    const QFont font = text->property("font").value<QFont>();
    const int size = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    constexpr int fixedSize = 0; // Text.FixedSize
    if (text->property("fontSizeMode").toInt() == fixedSize || text->property("text").toString().isEmpty())
        return size;
    const int least = std::min(size, text->property("minimumPixelSize").toInt());
    for (int at = size; at > least; --at) {
        if (fitsAt(text, font, at))
            return at;
    }
    return least;
}

qreal drawnPixelSize(const QQuickItem* text)
{
    const qreal size = setPixelSize(text);
    // The length one point up the text takes on the screen, turned or not.
    const QPointF up = text->mapToScene(QPointF(0, 1)) - text->mapToScene(QPointF(0, 0));
    return size * std::hypot(up.x(), up.y());
}

// The words of a plain text's last line as the text wraps them, or nothing when the walk cannot
// lay the text out as the text does (rich text, a different count of lines).
std::optional<QString> lastWrappedLine(const QQuickItem* text)
{
    const int format = text->property("textFormat").toInt();
    QString whole = text->property("text").toString();
    if (format == Qt::RichText
        || format == 4 /* StyledText */ || (format == Qt::AutoText && Qt::mightBeRichText(whole)))
        return std::nullopt;
    whole.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextOption option;
    option.setWrapMode(static_cast<QTextOption::WrapMode>(text->property("wrapMode").toInt()));
    QTextLayout layout(whole, text->property("font").value<QFont>());
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(text->width());
    layout.endLayout();
    const int lines = layout.lineCount();
    if (lines < 2 || lines != text->property("lineCount").toInt())
        return std::nullopt;
    const QTextLine last = layout.lineAt(lines - 1);
    // A line the text breaks itself is meant as it stands.
    if (whole.at(last.textStart() - 1) == QChar::LineSeparator)
        return std::nullopt;
    return whole.mid(last.textStart(), last.textLength()).trimmed();
}

// A headline, status line or sentence that wraps leaves more than one word on its last line
// (two words joined by a no-break space are two).
void loneLastWordFaults(const QList<std::pair<QQuickItem*, QRectF>>& texts, qreal fromSize, QStringList& faults)
{
    for (const auto& [text, ink] : texts) {
        if (text->property("truncated").toBool() || text->property("lineCount").toInt() < 2
            || drawnPixelSize(text) < fromSize - slack || inNote(text))
            continue;
        const std::optional<QString> last = lastWrappedLine(text);
        if (last && !last->isEmpty() && std::none_of(last->begin(), last->end(), [](QChar c) { return c.isSpace(); }))
            faults << QStringLiteral("a text that leaves \"%1\" alone on its last line: %2").arg(*last, describe(text));
    }
}

// The smallest size the design draws a text at: its caption style's.
constexpr qreal captionSize = 10;

// No words are drawn smaller than the caption size, however the art they lie on is scaled or
// they shrink to fit; a mark drawn in art (a badge's letters, a file type) and the words of a
// note set by hand are the art's own. The note a finished folder holds is read as a sentence.
void smallTextFaults(const QList<std::pair<QQuickItem*, QRectF>>& texts, QStringList& faults)
{
    for (const auto& [text, ink] : texts) {
        if (!plain(text->property("text").toString()).contains(QLatin1Char(' ')) || inHandSetNote(text))
            continue;
        const qreal size = drawnPixelSize(text);
        if (size < captionSize - 0.05)
            faults << QStringLiteral("drawn at %1 points, below the caption size of %2: %3")
                          .arg(size, 0, 'f', 1)
                          .arg(captionSize)
                          .arg(describe(text));
    }
}

bool isControl(const QQuickItem* item)
{
    return (item->inherits("QQuickAbstractButton") || item->activeFocusOnTab()) && !isCard(item);
}

// The cards of the page and the controls above and beside them set its content column; a
// control in the page's foot, below every card, stays within it.
void contentColumnFaults(const QList<QQuickItem*>& items, const QQuickItem* root, QStringList& faults)
{
    std::optional<QRectF> column;
    for (const QQuickItem* item : items) {
        if (!isCard(item) || item->width() <= 0 || item->height() <= 0)
            continue;
        const Placement p = placementOf(item, root);
        if (!p.shown || p.seen.isEmpty() || p.card)
            continue;
        column = column ? column->united(p.seen) : p.seen;
    }
    if (!column)
        return;
    const qreal foot = column->bottom() - slack;
    for (const QQuickItem* item : items) {
        if (!isControl(item))
            continue;
        const Placement p = placementOf(item, root);
        if (p.shown && !p.seen.isEmpty() && !p.card && p.seen.top() < foot)
            column = column->united(p.seen);
    }
    for (QQuickItem* item : items) {
        if (!isControl(item))
            continue;
        const Placement p = placementOf(item, root);
        if (!p.shown || p.seen.isEmpty() || p.card || p.seen.top() < foot)
            continue;
        if (p.seen.right() > column->right() + 1 || p.seen.left() < column->left() - 1)
            faults << QStringLiteral("outside the content column %1 to %2 of the cards above it: %3")
                          .arg(column->left())
                          .arg(column->right())
                          .arg(describe(item));
    }
}

// Texts of one column, the same part of rows side by side in one card, start (or, figures, end) on one line.
void columnLineFaults(const QList<std::pair<QQuickItem*, QRectF>>& texts, const QQuickItem* root, QStringList& faults)
{
    QHash<QString, QList<const QQuickItem*>> columns;
    for (const auto& [text, ink] : texts) {
        if (text->objectName().isEmpty())
            continue;
        // One column lies in one card, or in one list, or else on the page.
        const Placement p = placementOf(text, root);
        const QQuickItem* holder = p.cardItem ? p.cardItem : p.scroller ? p.scroller : root;
        columns[text->objectName() + QStringLiteral("@%1").arg(quintptr(holder))].append(text);
    }
    for (const QList<const QQuickItem*>& column : columns) {
        for (const QQuickItem* text : column) {
            const qreal left = sceneRect(text).left();
            const qreal first = sceneRect(column.first()).left();
            // A column of figures set against the rows' ends lines up on its right.
            const bool endsInLine = std::abs(sceneRect(text).right() - sceneRect(column.first()).right()) <= 1;
            if (std::abs(left - first) > 1 && std::abs(left - first) < 12 && !endsInLine) {
                faults << QStringLiteral("out of line with its column by %1 points: %2 beside %3")
                              .arg(std::abs(left - first))
                              .arg(describe(text), describe(column.first()));
                break;
            }
        }
    }
}

// A row that scrolls sideways shows that it does, at rest: a scroll bar under or over it.
void sidewaysScrollFaults(const QList<QQuickItem*>& items, const QQuickItem* root, QStringList& faults)
{
    for (QQuickItem* item : items) {
        if (!isFlickable(item) || item->property("contentWidth").toReal() <= item->width() + 1
            || !placementOf(item, root).shown)
            continue;
        QList<QQuickItem*> shown;
        collect(item->parentItem() ? item->parentItem() : item, shown);
        const QRectF area = sceneRect(item);
        const bool hasBar = std::any_of(shown.begin(), shown.end(), [&area](const QQuickItem* bar) {
            return bar->inherits("QQuickScrollBar") && bar->property("orientation").toInt() == Qt::Horizontal
                && showsAtRest(bar) && sceneRect(bar).intersects(area.adjusted(0, -24, 0, 24));
        });
        if (!hasBar)
            faults << QStringLiteral("scrolls sideways with no scroll bar shown at rest: %1").arg(describe(item));
    }
}

// The window's navigation keeps its current row in view, clear of the fade over its foot.
// A button its own condition turns off (the page around it still takes clicks) looks off: drawn
// dimmed, itself or through what holds it, so it never passes for one that does nothing.
void liveLookingOffButtonFaults(const QList<QQuickItem*>& items, const QQuickItem* root, QStringList& faults)
{
    for (const QQuickItem* item : items) {
        if (!item->inherits("QQuickAbstractButton") || item->isEnabled() || !item->isVisible())
            continue;
        const QQuickItem* holder = item->parentItem();
        if (!holder || !holder->isEnabled())
            continue;
        qreal opacity = 1;
        for (const QQuickItem* at = item; at && at != root; at = at->parentItem())
            opacity *= at->opacity();
        if (opacity > 0.9)
            faults << QStringLiteral("turned off yet drawn as one that can be pressed: %1").arg(describe(item));
    }
}

void currentRowFaults(QQuickWindow& window, const QQuickItem* page, QStringList& faults)
{
    QList<QQuickItem*> everything;
    collect(window.contentItem(), everything);
    for (const QQuickItem* list : everything) {
        if (!isFlickable(list) || contains(list, page) || contains(page, list))
            continue;
        // What the window lays over the list: a fade over its foot, say.
        QList<const QQuickItem*> over;
        for (const QQuickItem* sibling : list->parentItem()->childItems()) {
            if (sibling != list && sibling->isVisible() && sibling->opacity() > 0 && paintedAbove(sibling, list))
                over.append(sibling);
        }
        for (const QQuickItem* row : everything) {
            if (!contains(list, row) || !row->inherits("QQuickAbstractButton") || !row->property("isSelected").toBool())
                continue;
            const QRectF at = sceneRect(row);
            if (!within(at, sceneRect(list))) {
                faults << QStringLiteral("the current row is not in view: %1 in %2").arg(describe(row), describe(list));
                continue;
            }
            for (const QQuickItem* cover : over) {
                const QRectF both = at.intersected(sceneRect(cover));
                if (both.width() > 1 && both.height() > 1) {
                    faults << QStringLiteral("the current row is under %1: %2").arg(describe(cover), describe(row));
                    break;
                }
            }
        }
    }
}

} // namespace

PageWalk::PageWalk(QQuickWindow& window, QQuickItem* page)
    : window_(window)
    , page_(page)
{
}

void PageWalk::setChrome(const QList<QQuickItem*>& chrome)
{
    chrome_.clear();
    for (const QQuickItem* item : chrome)
        chrome_.append(sceneRect(item));
}

void PageWalk::setLoneWordSize(qreal points)
{
    loneWordSize_ = points;
}

void PageWalk::keepMenuCornerFree()
{
    // The window's menu button: 30 by 26, 14 points in from the page area's top right.
    const QRectF area = sceneRect(page_);
    chrome_ = {QRectF(area.right() - 14 - 30, area.top() + 14, 30, 26)};
}

QStringList PageWalk::layoutFaults() const
{
    QStringList faults;
    const QRectF windowRect(0, 0, window_.width(), window_.height());
    QList<QQuickItem*> roots{page_};
    roots.append(shownPopups(window_));
    QList<const QQuickItem*> leftOut;
    for (const Sheet& sheet : shownSheets(page_)) {
        roots.append(sheet.sheet);
        leftOut.append(sheet.leftOut);
    }
    for (QQuickItem* root : roots) {
        QList<QQuickItem*> items;
        if (root == page_)
            collectPage(root, items, leftOut);
        else
            collect(root, items);
        QList<std::pair<QQuickItem*, QRectF>> texts;
        for (QQuickItem* item : items) {
            if (!isLookedAt(item))
                continue;
            const Placement p = placementOf(item, window_.contentItem());
            if (!p.shown)
                continue;
            const QString what = describe(item);
            if (p.beyondScroll && (item->activeFocusOnTab() || takesAClick(item) || isText(item)))
                faults << QStringLiteral("past the end its list scrolls to: %1").arg(what);
            if (p.seen.isEmpty()) {
                if (!p.scrolls && !p.cutByScroller && item->activeFocusOnTab())
                    faults << QStringLiteral("cut away, no scrolling reaches it: %1").arg(what);
                continue;
            }
            if (!within(p.seen, windowRect))
                faults << QStringLiteral("outside the window: %1").arg(what);
            if (!p.overhangs && p.card && !within(p.seen, *p.card))
                faults << QStringLiteral("outside its card %1: %2").arg(describe(p.cardItem), what);
            else if (!p.overhangs && p.cardItem && !isCard(item)) {
                for (const QQuickItem* outer : p.outerCards) {
                    if (!within(p.seen, sceneRect(outer))) {
                        faults << QStringLiteral("outside the card %1 around its card: %2").arg(describe(outer), what);
                        break;
                    }
                }
            }
            if (p.scroller && !within(p.seen, sceneRect(p.scroller)))
                faults << QStringLiteral("drawn outside its list %1: %2").arg(describe(p.scroller), what);
            if (!within(p.rect, p.seen) && !p.cutByScroller && !isFocusRing(item))
                faults << QStringLiteral("cut hard: %1 (%2 of it shown)")
                              .arg(what)
                              .arg(qRound(100 * p.seen.width() * p.seen.height()
                                          / std::max<qreal>(1, p.rect.width() * p.rect.height())))
                              .append(QLatin1Char('%'));
            for (const QRectF& chrome : chrome_) {
                if (p.seen.intersects(chrome.adjusted(-2, -2, 2, 2))
                    && (item->activeFocusOnTab() || takesAClick(item) || isText(item)))
                    faults << QStringLiteral("in the corner of the window's menu button: %1").arg(what);
            }
            if (isText(item)) {
                texts.append({item, inkRect(item, p.seen)});
                if (item->property("truncated").toBool() && !readableWhole(item, root))
                    faults << QStringLiteral("cut short with no way to read it whole: %1").arg(what);
            }
        }
        // A list that scrolls shows that it does, at rest: a scroll bar beside or over it.
        for (QQuickItem* item : items) {
            if (!isFlickable(item) || !item->isVisible()
                || item->property("contentHeight").toReal() <= item->height() + 1
                || !placementOf(item, window_.contentItem()).shown)
                continue;
            QList<QQuickItem*> shown;
            collect(item->parentItem() ? item->parentItem() : item, shown);
            if (const QQuickItem* grand = item->parentItem() ? item->parentItem()->parentItem() : nullptr)
                collect(const_cast<QQuickItem*>(grand), shown);
            const QRectF area = sceneRect(item);
            const bool hasBar = std::any_of(shown.begin(), shown.end(), [&area](const QQuickItem* bar) {
                return bar->inherits("QQuickScrollBar") && bar->property("orientation").toInt() == Qt::Vertical
                    && showsAtRest(bar) && sceneRect(bar).intersects(area.adjusted(-24, 0, 24, 0));
            });
            if (!hasBar)
                faults << QStringLiteral("scrolls with no scroll bar shown at rest: %1").arg(describe(item));
        }
        // Nothing lies under a scroll bar that shows.
        QList<std::pair<QQuickItem*, QRectF>> bars;
        for (QQuickItem* bar : items) {
            if (bar->inherits("QQuickScrollBar") && bar->property("size").toReal() < 1
                && bar->property("policy").toInt() != 1 /* AlwaysOff */
                && placementOf(bar, window_.contentItem()).shown)
                bars.append({bar, sceneRect(bar)});
        }
        for (QQuickItem* item : items) {
            if (!(isText(item) || item->activeFocusOnTab() || takesAClick(item)) || item->inherits("QQuickScrollBar"))
                continue;
            const Placement p = placementOf(item, window_.contentItem());
            if (!p.shown || p.seen.isEmpty())
                continue;
            for (const auto& [bar, rect] : bars) {
                const QRectF both = rect.intersected(isText(item) ? inkRect(item, p.seen) : p.seen);
                if (both.width() > 1 && both.height() > 1 && !contains(bar, item)) {
                    faults << QStringLiteral("under the scroll bar %1: %2").arg(describe(bar), describe(item));
                    break;
                }
            }
        }
        // No text runs under a button painted over it that it is not part of.
        QList<std::pair<QQuickItem*, QRectF>> buttons;
        for (QQuickItem* item : items) {
            if (item->inherits("QQuickAbstractButton") && item->isEnabled()
                && placementOf(item, window_.contentItem()).shown)
                buttons.append({item, placementOf(item, window_.contentItem()).seen});
        }
        for (const auto& [text, ink] : texts) {
            for (const auto& [button, rect] : buttons) {
                const QRectF both = ink.intersected(rect);
                if (both.width() > 2 && both.height() > 2 && !contains(button, text) && !contains(text, button)
                    && paintedAbove(button, text)) {
                    faults << QStringLiteral("text under a button: %1 under %2").arg(describe(text), describe(button));
                    break;
                }
            }
        }
        // Text over text: neither holds the other, and they share more than a sliver.
        for (qsizetype i = 0; i < texts.size(); ++i) {
            for (qsizetype j = i + 1; j < texts.size(); ++j) {
                const QRectF both = texts[i].second.intersected(texts[j].second);
                if (both.width() > 2 && both.height() > 2 && !contains(texts[i].first, texts[j].first)
                    && !contains(texts[j].first, texts[i].first))
                    faults << QStringLiteral("text over text: %1 and %2")
                                  .arg(describe(texts[i].first), describe(texts[j].first));
            }
        }
        scrollAreaRoomFaults(items, window_.contentItem(), faults);
        noteFaults(items, texts, window_.contentItem(), faults);
        cutShortWithRoomFaults(items, texts, window_.contentItem(), faults);
        cutShortWithRoomBelowFaults(items, texts, window_.contentItem(), faults);
        loneLastWordFaults(texts, loneWordSize_, faults);
        smallTextFaults(texts, faults);
        if (root == page_)
            contentColumnFaults(items, window_.contentItem(), faults);
        columnLineFaults(texts, window_.contentItem(), faults);
        sidewaysScrollFaults(items, window_.contentItem(), faults);
        liveLookingOffButtonFaults(items, window_.contentItem(), faults);
    }
    currentRowFaults(window_, page_, faults);
    return faults;
}

QStringList PageWalk::keyboardFaults()
{
    QStringList faults;
    // Under a modal popup or a sheet that keeps Tab only its own controls take the keyboard.
    QList<QQuickItem*> popups = shownPopups(window_);
    for (const Sheet& sheet : shownSheets(page_))
        popups.append(sheet.sheet);
    const QList<QQuickItem*> roots = popups.isEmpty() ? QList<QQuickItem*>{page_} : popups;
    const auto inRoots = [&roots](const QQuickItem* item) {
        return std::any_of(roots.begin(), roots.end(), [item](const QQuickItem* root) { return contains(root, item); });
    };

    QList<QQuickItem*> everything;
    collect(window_.contentItem(), everything);
    const auto focusable = [](const QQuickItem* item) {
        return item->activeFocusOnTab() && item->isEnabled() && item->width() > 0 && item->height() > 0;
    };
    const qsizetype stopsAtMost = 2 * std::count_if(everything.begin(), everything.end(), focusable) + 8;
    QList<QPointer<QQuickItem>> rowLists;
    for (QQuickItem* item : everything) {
        if (isFlickable(item) && isRowList(item) && inRoots(item))
            rowLists.append(item);
    }

    // Each stop as it was when Tab reached it: a list may drop the row once scrolled past.
    struct Stop {
        QString what;
        const QQuickItem* list = nullptr;
        qreal y = 0;
        bool inPage = false;
        // The card of the list it lies on, and where that card starts: cards side by side are
        // walked card by card.
        const QQuickItem* card = nullptr;
        qreal cardY = 0;
    };
    QList<Stop> stops;
    // By address while the item lives: a list may make a new row where a dropped one was.
    QHash<QQuickItem*, QPointer<QQuickItem>> reached;
    for (qsizetype press = 0; press < stopsAtMost; ++press) {
        // Each list's first row in view, and how it was seen, before the Tab scrolls any.
        QHash<const QQuickItem*, std::pair<QPointer<const QQuickItem>, QString>> topmostBefore;
        for (const QPointer<QQuickItem>& rows : rowLists) {
            if (const QQuickItem* topmost = rows ? topmostRowInView(rows, window_.contentItem()) : nullptr)
                topmostBefore.insert(rows, {topmost, describe(topmost)});
        }
        QTest::keyClick(&window_, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QQuickItem* focused = window_.activeFocusItem();
        if (!focused || reached.value(focused) == focused)
            break;
        reached.insert(focused, focused);
        stops.append({describe(focused), nearestScroller(focused), documentPosition(focused).y(), inRoots(focused)});
        if (const QQuickItem* card = placementOf(focused, window_.contentItem()).cardItem;
            card && stops.last().list && contains(stops.last().list, card)) {
            stops.last().card = card;
            stops.last().cardY = documentPosition(card).y();
        }
        if (!stops.last().inPage)
            continue;
        // Tab into a list starts at its first row in view as it was before the Tab, however its
        // rows were made or moved by a resize.
        const QQuickItem* list = stops.last().list;
        if (stops.size() > 1 && isRowList(list) && stops[stops.size() - 2].list != list) {
            const auto [topmost, seen] = topmostBefore.value(list);
            if (topmost && rowOf(focused, list) != topmost)
                faults << QStringLiteral("the first Tab into a list misses its topmost row in view: %1, not %2")
                              .arg(describe(focused), seen);
        }
        // The ring: the control's own, or the window's for the buttons that draw none.
        const QPointer<QQuickItem> guard(focused);
        const auto ringShown = [&] {
            QList<QQuickItem*> shown;
            collect(window_.contentItem(), shown);
            for (QQuickItem* ring : shown) {
                if (!isFocusRing(ring) || !ring->isVisible())
                    continue;
                const Placement p = placementOf(ring, window_.contentItem());
                if (p.shown && guard && sceneRect(ring).contains(sceneRect(guard).center()))
                    return ring;
            }
            return static_cast<QQuickItem*>(nullptr);
        };
        QQuickItem* ring = ringShown();
        if (!ring) {
            // The window's ring follows its button a frame later.
            window_.requestUpdate();
            if (!QTest::qWaitFor([&] { return !guard || (ring = ringShown()) != nullptr; }, 100))
                ring = nullptr;
        }
        if (!guard)
            continue;
        if (!ring) {
            faults << QStringLiteral("Tab stops with no ring: %1").arg(describe(focused));
            continue;
        }
        const Placement at = placementOf(ring, window_.contentItem());
        const Placement control = placementOf(focused, window_.contentItem());
        const QRectF windowRect(0, 0, window_.width(), window_.height());
        if (!within(at.seen, windowRect) || !within(at.rect, at.seen))
            faults << QStringLiteral("Tab stops with its ring cut or outside the window: %1").arg(describe(focused));
        else if (control.card && !within(at.seen, *control.card))
            faults << QStringLiteral("Tab stops with its ring outside its card: %1").arg(describe(focused));
    }

    // Every control that takes a click is reached, or lies in one that is.
    QList<QQuickItem*> items;
    for (QQuickItem* root : roots)
        collect(root, items);
    for (QQuickItem* item : items) {
        const Placement p = placementOf(item, window_.contentItem());
        if (!p.shown || item->width() <= 0 || item->height() <= 0)
            continue;
        // A row a list keeps made out of view is reached by scrolling, which Tab did above.
        if (focusable(item) && reached.value(item) != item && !p.seen.isEmpty())
            faults << QStringLiteral("Tab never reaches: %1").arg(describe(item));
        // A scrim's click away is Escape's; an area that says the keyboard reaches what it does
        // elsewhere (`keyboardElsewhere`) is left to that place.
        else if (takesAClick(item) && !reachableFromKeyboard(item, window_.contentItem())
                 && !within(QRectF(0, 0, window_.width(), window_.height()), p.rect)
                 && !item->property("keyboardElsewhere").toBool())
            faults << QStringLiteral("takes a click but not the keyboard: %1").arg(describe(item));
    }

    // In one list, Tab goes down, never back up; from one card to the next, to a card that
    // starts no higher.
    for (qsizetype i = 1; i < stops.size(); ++i) {
        if (!stops[i].list || stops[i].list != stops[i - 1].list || !stops[i].inPage)
            continue;
        const bool nextCard = stops[i].card && stops[i - 1].card && stops[i].card != stops[i - 1].card;
        if (nextCard ? stops[i].cardY < stops[i - 1].cardY - 2 : stops[i].y < stops[i - 1].y - 2)
            faults << QStringLiteral("Tab walks back up: %1 after %2").arg(stops[i].what, stops[i - 1].what);
    }
    return faults;
}

QStringList PageWalk::faults(const QString& name)
{
    // Drawing the window first lays out what is still waiting for the next frame (a column
    // placing a popup's rows, say).
    const QImage shot = window_.grabWindow();
    QStringList all = layoutFaults();
    const QString folder = shotFolder();
    QDir().mkpath(folder);
    shot.save(QDir(folder).filePath(name + QStringLiteral(".png")));
    all << keyboardFaults();
    for (QString& fault : all)
        fault.prepend(name + QStringLiteral(": "));
    return all;
}

QString PageWalk::shotFolder()
{
    const QString asked = qEnvironmentVariable("CORVANE_TEST_SCREENSHOTS");
    if (!asked.isEmpty())
        return asked;
#ifdef CORVANE_PAGE_WALK_FOLDER
    return QStringLiteral(CORVANE_PAGE_WALK_FOLDER);
#else
    return QDir::temp().filePath(QStringLiteral("page-walk"));
#endif
}

} // namespace corvane::test
