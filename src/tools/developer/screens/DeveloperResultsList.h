#pragma once

#include "tools/developer/screens/DeveloperFilesViewState.h"
#include "tools/developer/screens/DeveloperTool.h"
#include "tools/developer/screens/DeveloperToolPresentation.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace corvane {

class DeveloperPlaceListModel;
class ValueRowsModel;
struct DeveloperCleanupBreakdown;

// The detail line of a place row: "1,204 items", then "last used 3 weeks ago" when known.
QString placeDetailLine(const DeveloperCleanupBreakdown& place, const QDateTime& now);

// What the Developer Files results show of the page's state: the found figure and its
// breakdown, the list's rows under their headings, and the detail of the row shown with the
// rows of its places; every click goes back to the state. Worked out again whenever the state
// changes. GUI thread; it touches no file.
class DeveloperResultsList : public QObject {
    Q_OBJECT
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(corvane::DeveloperFilesViewState* state READ state WRITE setState NOTIFY stateChanged)
    // RowRole per row of the list.
    Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)
    // PlaceRole per place of the finding shown.
    Q_PROPERTY(QAbstractItemModel* places READ places CONSTANT)

    Q_PROPERTY(qint64 totalBytes READ totalBytes NOTIFY changed)
    Q_PROPERTY(qint64 tickedBytes READ tickedBytes NOTIFY changed)
    Q_PROPERTY(qint64 appsOpenBytes READ appsOpenBytes NOTIFY changed)
    Q_PROPERTY(qint64 yourCallBytes READ yourCallBytes NOTIFY changed)
    Q_PROPERTY(QString toolsSummary READ toolsSummary NOTIFY changed)
    // "2 GB in one click", empty when nothing is ticked.
    Q_PROPERTY(QString oneClickNote READ oneClickNote NOTIFY changed)
    // "Not inspected: …", empty after a full completion.
    Q_PROPERTY(QString notInspectedLine READ notInspectedLine NOTIFY changed)
    Q_PROPERTY(QString runtimeImageError READ runtimeImageError NOTIFY changed)
    Q_PROPERTY(bool hasRows READ hasRows NOTIFY changed)

    // The detail pane. Announced only when another row is shown.
    Q_PROPERTY(RowKind shownKind READ shownKind NOTIFY shownRowChanged)
    Q_PROPERTY(QString shownRuleIdentifier READ shownRuleIdentifier NOTIFY shownRowChanged)
    Q_PROPERTY(QString shownTitle READ shownTitle NOTIFY changed)
    Q_PROPERTY(QString shownExplanation READ shownExplanation NOTIFY changed)
    Q_PROPERTY(QString shownTickedText READ shownTickedText NOTIFY changed)
    Q_PROPERTY(QString shownTotalText READ shownTotalText NOTIFY changed)
    Q_PROPERTY(int shownTool READ shownTool NOTIFY changed)
    Q_PROPERTY(bool shownHasPlaces READ shownHasPlaces NOTIFY changed)
    Q_PROPERTY(QString onePlaceLine READ onePlaceLine NOTIFY changed)
    // The app holding a finding without places, and the hint under its "Open" tag.
    Q_PROPERTY(QString shownHeldAppName READ shownHeldAppName NOTIFY changed)
    Q_PROPERTY(QString shownHeldHint READ shownHeldHint NOTIFY changed)
    Q_PROPERTY(bool shownRebuilds READ shownRebuilds NOTIFY changed)
    Q_PROPERTY(QString shownEffect READ shownEffect NOTIFY changed)

public:
    enum class RowKind { None, Finding, Runtimes, Simulators };
    Q_ENUM(RowKind)
    enum class RowRole {
        kind = Qt::UserRole + 1,
        ruleIdentifier,
        title,
        subtitle,
        sizeText,
        tickState,
        isShown,
        sectionTitle, // of the heading above the row; empty when none
        tool,
    };
    Q_ENUM(RowRole)
    // What a place row offers in front of its icon.
    enum class PlaceControl { Checkbox, QuitBox, Lock };
    Q_ENUM(PlaceControl)
    enum class PlaceRole {
        prefix = Qt::UserRole + 1,
        displayName,
        detailText,
        note, // the Maven repository's line; empty otherwise
        sizeText,
        control,
        checked,
        controlName, // read out for the control
        pinned,
        held,
        quits,
        appName,
        hint, // under the "Open" tag; empty when none
        tool,
        usesFolderIcon,
    };
    Q_ENUM(PlaceRole)

    using Now = std::function<QDateTime()>;

    explicit DeveloperResultsList(QObject* parent = nullptr);
    ~DeveloperResultsList() override;

    DeveloperFilesViewState* state() const { return state_; }
    void setState(DeveloperFilesViewState* state);
    // Tests fix the time places were last used is told against.
    void setNow(Now now)
    {
        now_ = std::move(now);
        textedFindings_.clear();
    }
    QAbstractItemModel* rows() const;
    QAbstractItemModel* places() const;

    qint64 totalBytes() const;
    qint64 tickedBytes() const;
    qint64 appsOpenBytes() const;
    qint64 yourCallBytes() const;
    QString toolsSummary() const;
    QString oneClickNote() const;
    QString notInspectedLine() const;
    QString runtimeImageError() const;
    bool hasRows() const;

    RowKind shownKind() const;
    QString shownRuleIdentifier() const;
    QString shownTitle() const;
    QString shownExplanation() const;
    QString shownTickedText() const;
    QString shownTotalText() const;
    int shownTool() const;
    bool shownHasPlaces() const;
    QString onePlaceLine() const;
    QString shownHeldAppName() const;
    QString shownHeldHint() const;
    bool shownRebuilds() const;
    QString shownEffect() const;

    // A click on a row, and on a finding row's tick box.
    Q_INVOKABLE void focusRow(corvane::DeveloperResultsList::RowKind kind, const QString& ruleIdentifier = {});
    Q_INVOKABLE void toggleFinding(const QString& ruleIdentifier);
    // The controls of a place row of the finding shown.
    Q_INVOKABLE void togglePlace(const QString& prefix);
    Q_INVOKABLE void toggleQuitAndClean(const QString& prefix);
    Q_INVOKABLE void togglePin(const QString& prefix);

Q_SIGNALS:
    void stateChanged();
    void changed();
    void shownRowChanged();

private:
    // What a place row shows that its ticks, pins and the open apps leave as they are.
    struct PlaceTexts {
        QString detail;
        QString note;
        QString size;
        DeveloperTool tool = DeveloperTool::generic;
    };

    void refresh();
    // The rows of the shown finding's places, none when no finding is shown.
    QList<QList<QVariant>> placeRows();
    // How a finding is presented, worked out once for the result shown: a package cache's
    // presentation names the tools of its thousands of places.
    const DeveloperToolPresentation& presentationOf(const ScanFinding& finding) const;
    // The texts of the finding's places (`ordered` as the list shows them), worked out once for
    // the result shown: a tick or a pin makes the rows again, and over thousands of places the
    // dates' phrases took most of it.
    const QHash<QString, PlaceTexts>& placeTextsOf(const ScanFinding& finding,
                                                   const QList<DeveloperCleanupBreakdown>& ordered);
    bool hasRuntimeImages() const;
    bool hasSimulators() const;
    const ScanFinding* findingOfRule(const QString& ruleIdentifier) const;
    const ScanFinding* shownFinding() const;
    const DeveloperCleanupBreakdown* shownPlace(const QString& prefix) const;
    // The hint under an "Open" tag: none in the direct edition while the app runs.
    QString heldHint(const QString& bundleIdentifier) const;
    bool offersQuit(const QString& bundleIdentifier) const;

    QPointer<DeveloperFilesViewState> state_;
    QMetaObject::Connection stateConnection_;
    ValueRowsModel* rows_;
    DeveloperPlaceListModel* places_;
    std::optional<DeveloperResultRow> shown_;
    Now now_;
    QList<ScanFinding> textedFindings_; // the result `placeTexts_` were worked out for
    QString textedRule_;
    quint64 textsGeneration_ = 0; // the texts a worker's phrases are for
    QHash<QString, PlaceTexts> placeTexts_; // by place prefix
    mutable QList<ScanFinding> presentedFindings_; // the result `presentations_` were worked out for
    mutable QHash<QString, DeveloperToolPresentation> presentations_; // by rule
};

} // namespace corvane
