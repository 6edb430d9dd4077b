#pragma once

#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

class QQuickItem;
class QQuickWindow;

namespace corvane::test {

// What a person meets on a page, read off the visual tree:
// - every shown control, text and icon lies inside the window and inside its card (the nearest
//   LFCardSurface around it), and inside the list it scrolls in; what a clip cuts is in a list
//   that scrolls to it, never cut hard; no text is drawn over another text;
// - a text cut short (`truncated`) can be read whole: a ToolTip of it, of an item around it or of
//   a sibling of one of those holds its whole text, or an item around it holds it in `fullText`;
// - nothing of the page covers the chrome the window lays over it (its menu button), and whatever
//   scrolls shows its scroll bar at rest, with nothing under it;
// - Tab reaches every control that takes a click (but a scrim's, or an area that says with
//   `keyboardElsewhere` that another control does what it does), each stop shows its ring (an
//   LFFocusRing, drawn inside the window and the card), the first Tab into a list lands on its
//   topmost row in view, and within one list Tab never walks upwards (from card to card, to a
//   card that starts no higher).
// - the page uses the room there is: no scroll area cuts its rows where the page around it has
//   room, no text is cut short where its line has room for it whole or where there is room
//   below it for another line (a list that scrolls below it in its card gives way), a headline
//   that wraps leaves no word alone on its last line (a page may hold smaller text to that too), no words are drawn
//   below the caption size, scale and shrinking to fit counted (but a hand-set note's and the marks drawn in art), a
//   note is seen whole, lies within the sides of the card it is pinned to (but the few the design sets past their
//   card's corner, named in the walk) and over no text or control, a control in the page's foot stays in the content
//   column of the cards and controls above it, the texts of one column start on one line, and whatever scrolls sideways
//   shows its scroll bar at rest;
// - a button turned off while the page around it is not is drawn dimmed;
// - the window's navigation keeps its current row in view, under nothing laid over it.
// A popup, and a sheet over the page that keeps Tab among its own controls, is looked at on its
// own, and while one shows Tab has only its controls to reach.
// A row a list has made but not yet placed is not drawn, so it is not looked at.
// Each fault is one line that names the control.
class PageWalk {
public:
    // The two sizes every page is looked at: the window's default and its smallest.
    static QList<QSize> windowSizes() { return {QSize(1236, 757), QSize(1236, 705)}; }
    // The page area beside the sidebar of a window of that size.
    static QSize pageArea(QSize window) { return {window.width() - 248, window.height()}; }

    PageWalk(QQuickWindow& window, QQuickItem* page);

    // Items laid over the page by the window that no control of the page may cover.
    void setChrome(const QList<QQuickItem*>& chrome);
    // For a page shown alone over the whole page area: where the window lays its menu button.
    void keepMenuCornerFree();
    // Texts from this size up that wrap may leave no word alone on their last line: headlines,
    // 16 points, unless a page holds its status lines and sentences to it too.
    void setLoneWordSize(qreal points);

    QStringList layoutFaults() const;
    // Presses Tab round the window once; the focus is where it was before the walk afterwards
    // only if nothing took it.
    QStringList keyboardFaults();
    // Both, and the picture kept as `<name>.png` in the walk's folder.
    QStringList faults(const QString& name);

    // CORVANE_TEST_SCREENSHOTS when set, else the build's page-walk folder.
    static QString shotFolder();

private:
    QQuickWindow& window_;
    QQuickItem* page_;
    QList<QRectF> chrome_;
    qreal loneWordSize_ = 16;
};

} // namespace corvane::test
