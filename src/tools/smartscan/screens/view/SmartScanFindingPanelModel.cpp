/*
 * Turns the desk's opened finding into the texts, colours and part list of its panel, and passes
 * the user's actions back to the desk. refresh() rereads everything from the desk and runs when
 * the desk changes, when its view state changes or when another desk is set. Ticks and closing are
 * only requested here; the panel's own values change at the next refresh().
 */
#include "SmartScanFindingPanelModel.h"

#include "SmartScanDeskModel.h"
#include "tools/smartscan/screens/FindingPanelTexts.h"
#include "tools/smartscan/screens/SmartScanDeskFigures.h"

namespace corvane {

SmartScanFindingPanelModel::SmartScanFindingPanelModel(QObject* parent)
    : QObject(parent)
    , list_(new SmartScanInsideList(this))
{
    // The list is made once but the desk can be replaced, so the callback looks up `desk_` at each
    // call instead of capturing a desk.
    SmartScanInsideList::Environment environment;
    environment.togglePart = [this](const QString& partId, const QString& ruleIdentifier) {
        if (desk_)
            desk_->togglePart(partId, ruleIdentifier);
    };
    list_->setEnvironment(std::move(environment));
    // The search and the order are the desk's view state.
    connect(list_, &SmartScanInsideList::queryChanged, this, [this] {
        if (desk_)
            desk_->setInsideQuery(list_->query());
    });
    connect(list_, &SmartScanInsideList::orderChanged, this, [this] {
        // The orders are converted by number, here and back again in refresh(), so both enums must
        // list their cases with the same values.
        if (desk_)
            desk_->setInsideOrder(static_cast<InsideOrder>(list_->order()));
    });
}

SmartScanFindingPanelModel::~SmartScanFindingPanelModel() = default;

SmartScanDeskModel* SmartScanFindingPanelModel::desk() const
{
    return desk_;
}

void SmartScanFindingPanelModel::setDesk(SmartScanDeskModel* desk)
{
    if (desk == desk_)
        return;
    // Without this the former desk would go on triggering refresh() after the panel has moved to
    // another one.
    for (const QMetaObject::Connection& connection : deskConnections_)
        disconnect(connection);
    deskConnections_.clear();
    desk_ = desk;
    if (desk) {
        deskConnections_.append(
            connect(desk, &SmartScanDeskModel::changed, this, &SmartScanFindingPanelModel::refresh));
        deskConnections_.append(
            connect(desk, &SmartScanDeskModel::viewStateChanged, this, &SmartScanFindingPanelModel::refresh));
    }
    Q_EMIT deskChanged();
    refresh();
}

void SmartScanFindingPanelModel::toggleFinding()
{
    // The identifier is empty while no finding is open, because refresh() clears it then, and the
    // call does nothing.
    if (desk_ && !ruleIdentifier_.isEmpty())
        desk_->toggleFinding(ruleIdentifier_);
}

void SmartScanFindingPanelModel::close()
{
    if (desk_)
        desk_->closeFinding();
}

void SmartScanFindingPanelModel::refresh()
{
    using smartscan_desk::byteText;
    // The conditional makes a temporary copy that the reference keeps alive to the end of the
    // method, so `finding` and `folder` below point into this copy and not into the desk.
    const std::optional<SmartScanDeskModel::OpenedItem>& opened =
        desk_ ? desk_->openedItem() : std::optional<SmartScanDeskModel::OpenedItem>();
    if (!opened) {
        // Only the identifier and the list are emptied; the other texts keep the last finding's
        // values.
        ruleIdentifier_.clear();
        list_->setFinding({}, {});
        Q_EMIT changed();
        return;
    }
    const ScanFinding& finding = opened->finding;
    const SmartScanResultFolder& folder = opened->folder;
    const SmartScanDeskTicks& ticks = desk_->ticks();
    const bool ticked = ticks.selected().contains(finding.ruleIdentifier);
    const DeskTickState state = ticks.findingTickState(finding);
    const QList<InsidePart> parts = desk_->openedParts();

    ruleIdentifier_ = finding.ruleIdentifier;
    caption_ = folder.title + QStringLiteral(" \u00B7 inside");
    name_ = finding.name;
    explanation_ = findingPanelExplanation(finding);
    tickState_ = int(state);
    tickLabel_ = (ticked ? QStringLiteral("Untick ") : QStringLiteral("Tick ")) + finding.name;
    // A ticked finding shows its ticked bytes, an unticked one its full size. With 300 MB ticked
    // of a mixed 500 MB finding, the amount gives the 300 and the caption below says "of" the 500
    // "ticked".
    amountText_ = byteText(ticked ? ticks.tickedBytes(finding) : finding.bytes);
    amountCaption_ = state == DeskTickState::mixed
        ? QStringLiteral("of ") + byteText(finding.bytes) + QStringLiteral(" ticked")
        : (ticked ? QStringLiteral("ticked") : QStringLiteral("not ticked"));
    closingText_ = findingPanelClosingText(finding, parts.size(), folder.cleanNote());
    closingIsGreen_ = findingPanelNoteIsGreen(folder.findings, ticked);
    folderColor_ = toString(folder.color);

    // The list gets all parts together with the desk's search and order, so the part count in the
    // closing text does not depend on the search.
    list_->showFinding(finding.ruleIdentifier, parts, ticks.selected(), ticks.untickedParts(), desk_->insideQuery(),
                       static_cast<SmartScanInsideList::Order>(desk_->insideOrder()));
    Q_EMIT changed();
}

} // namespace corvane
