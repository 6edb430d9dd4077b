#pragma once

#include "platform/foundation/ValueRowsModel.h"
#include "tools/veviroduz/view/BubbleField.h"
#include "tools/veviroduz/view/SpaceMapSliceValue.h"
#include "ui/MotionScheduler.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <vector>

namespace corvane {

// A transform of one drawn layout: scaled about a unit point of the layer, then offset, then faded.
struct SpaceMapBubblePose {
    Q_GADGET
    QML_VALUE_TYPE(spaceMapBubblePose)
    Q_PROPERTY(double scale MEMBER scale CONSTANT)
    Q_PROPERTY(double anchorX READ anchorX CONSTANT)
    Q_PROPERTY(double anchorY READ anchorY CONSTANT)
    Q_PROPERTY(double offsetX READ offsetX CONSTANT)
    Q_PROPERTY(double offsetY READ offsetY CONSTANT)
    Q_PROPERTY(double opacity MEMBER opacity CONSTANT)

public:
    double scale = 1;
    QPointF anchor{0.5, 0.5};
    QPointF offset;
    double opacity = 1;

    double anchorX() const { return anchor.x(); }
    double anchorY() const { return anchor.y(); }
    double offsetX() const { return offset.x(); }
    double offsetY() const { return offset.y(); }

    bool operator==(const SpaceMapBubblePose&) const = default;
};

// A disc of a layout, as (x, y) centre and radius.
struct SpaceMapBubbleCircle {
    double x = 0;
    double y = 0;
    double radius = 0;

    bool operator==(const SpaceMapBubbleCircle&) const = default;
};

// One folder laid out: body i of the field belongs to slice i.
struct SpaceMapBubbleLayer {
    QUuid id;
    QString path;
    QList<SpaceMapSliceValue> slices;
    BubbleField field;

    QStringList ids() const;
    // The disc of the first slice whose item is the target or holds it; otherwise a circle
    // in the middle of the view.
    SpaceMapBubbleCircle focusCircle(const QString& target, QSizeF size) const;
};

// The bubbles drawing's state: which layouts are shown, how they are posed, and the packing
// requests behind them. The drawing animates each pose change marked as animated with its
// spring and sets the others at once.
class SpaceMapBubblesState : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY inputsChanged)
    Q_PROPERTY(bool isLoading READ isLoading WRITE setLoading NOTIFY inputsChanged)
    // Slice values, as the page condensed them.
    Q_PROPERTY(QList<corvane::SpaceMapSliceValue> slices READ slices WRITE setSlices NOTIFY inputsChanged)
    Q_PROPERTY(qreal viewWidth READ viewWidth WRITE setViewWidth NOTIFY inputsChanged)
    Q_PROPERTY(qreal viewHeight READ viewHeight WRITE setViewHeight NOTIFY inputsChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)

    // The layout shown and the one leaving, if any: DiscRole per disc, in slice order.
    Q_PROPERTY(bool hasCurrent READ hasCurrent NOTIFY currentChanged)
    Q_PROPERTY(corvane::ValueRowsModel* currentDiscs READ currentDiscs CONSTANT)
    Q_PROPERTY(bool hasOutgoing READ hasOutgoing NOTIFY outgoingChanged)
    Q_PROPERTY(corvane::ValueRowsModel* outgoingDiscs READ outgoingDiscs CONSTANT)
    Q_PROPERTY(corvane::SpaceMapBubblePose currentPose READ currentPose NOTIFY currentPoseChanged)
    Q_PROPERTY(bool currentPoseAnimated READ currentPoseAnimated NOTIFY currentPoseAnimatedChanged)
    Q_PROPERTY(corvane::SpaceMapBubblePose outgoingPose READ outgoingPose NOTIFY outgoingPoseChanged)
    Q_PROPERTY(bool outgoingPoseAnimated READ outgoingPoseAnimated NOTIFY outgoingPoseAnimatedChanged)
    Q_PROPERTY(bool appeared READ appeared NOTIFY appearedChanged)

public:
    enum class DiscRole {
        slice = Qt::UserRole + 1, // the slice value it draws
        x, // the centre
        y,
        r,
        opensFolder,
        sizeText,
        toolTip,
        accessibleName,
        showsLabel,
        iconWidth,
        spacing,
        titleFontSize,
        sizeFontSize,
    };
    Q_ENUM(DiscRole)

    struct Inputs {
        QString path;
        bool isLoading = false;
        QStringList ids;
        QSizeF size;

        bool operator==(const Inputs&) const = default;
    };

    // Packs the weights off the GUI thread and hands the field to `done` on it, while `context` lives.
    using LayoutRunner = std::function<void(QObject* context, std::vector<double> weights, QRectF rect, QSizeF size,
                                            std::function<void(BubbleField)> done)>;
    struct Environment {
        // Zero seconds: the next turn of the event loop.
        MotionScheduler schedule;
        LayoutRunner layout;
    };

    // Timers and the application's thread pool.
    explicit SpaceMapBubblesState(QObject* parent = nullptr);
    SpaceMapBubblesState(Environment environment, QObject* parent = nullptr);

    QString path() const { return path_; }
    void setPath(const QString& path);
    bool isLoading() const { return isLoading_; }
    void setLoading(bool loading);
    QList<SpaceMapSliceValue> slices() const { return slices_; }
    void setSlices(const QList<SpaceMapSliceValue>& slices);
    qreal viewWidth() const { return size_.width(); }
    void setViewWidth(qreal width);
    qreal viewHeight() const { return size_.height(); }
    void setViewHeight(qreal height);
    bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool reduce);

    const std::optional<SpaceMapBubbleLayer>& currentLayer() const { return current_; }
    const std::optional<SpaceMapBubbleLayer>& outgoingLayer() const { return outgoing_; }
    const SpaceMapBubblePose& currentPose() const { return currentPose_; }
    const SpaceMapBubblePose& outgoingPose() const { return outgoingPose_; }
    const std::optional<SpaceMapBubblePose>& arrival() const { return arrival_; }
    const std::optional<QString>& wantedPath() const { return wantedPath_; }

    bool hasCurrent() const { return current_.has_value(); }
    ValueRowsModel* currentDiscs() const { return currentDiscs_; }
    bool hasOutgoing() const { return outgoing_.has_value(); }
    ValueRowsModel* outgoingDiscs() const { return outgoingDiscs_; }
    bool currentPoseAnimated() const { return currentPoseAnimated_; }
    bool outgoingPoseAnimated() const { return outgoingPoseAnimated_; }
    bool appeared() const { return appeared_; }

    // The reaction to new inputs; the properties call it once per turn in which they changed.
    void apply(const Inputs& inputs);

Q_SIGNALS:
    void inputsChanged();
    void reduceMotionChanged();
    void currentChanged();
    void outgoingChanged();
    // The animated flags change first, so that a pose change reads its own flag.
    void currentPoseAnimatedChanged();
    void currentPoseChanged();
    void outgoingPoseAnimatedChanged();
    void outgoingPoseChanged();
    void appearedChanged();
    // The shared hovered item is to be cleared: the folder changed.
    void hoverCleared();

private:
    using Completion = std::function<void(SpaceMapBubbleLayer)>;

    Inputs inputs() const;
    void inputChanged();
    void nextTurn(std::function<void()> work);
    void transition(const Inputs& inputs);
    void requestLayout(QSizeF size, Completion completion);
    std::optional<SpaceMapBubbleLayer> cachedLayer(QSizeF size);
    SpaceMapBubbleLayer makeLayer(const QString& path, const QList<SpaceMapSliceValue>& slices,
                                  const BubbleField& field) const;
    void present(SpaceMapBubbleLayer layer, const SpaceMapBubblePose& pose);
    void presentFirst(SpaceMapBubbleLayer layer);
    void presentArrived(SpaceMapBubbleLayer layer, const SpaceMapBubblePose& fallback);
    void replaceCurrent(SpaceMapBubbleLayer layer);
    void dropOutgoing(const QUuid& id);
    void setCurrentPose(const SpaceMapBubblePose& pose, bool animated);
    void setOutgoingPose(const SpaceMapBubblePose& pose, bool animated);
    // A layer of its own gets new delegates, as a new layout does.
    static void showDiscs(ValueRowsModel* discs, const std::optional<SpaceMapBubbleLayer>& layer, QUuid& shownId);

    Environment environment_;
    QString path_;
    bool isLoading_ = false;
    QList<SpaceMapSliceValue> slices_;
    QSizeF size_;
    bool reduceMotion_ = false;
    std::optional<Inputs> applied_;
    bool applyQueued_ = false;

    std::optional<SpaceMapBubbleLayer> current_;
    std::optional<SpaceMapBubbleLayer> outgoing_;
    ValueRowsModel* currentDiscs_;
    ValueRowsModel* outgoingDiscs_;
    QUuid currentDiscsId_;
    QUuid outgoingDiscsId_;
    SpaceMapBubblePose currentPose_;
    SpaceMapBubblePose outgoingPose_;
    bool currentPoseAnimated_ = false;
    bool outgoingPoseAnimated_ = false;
    std::optional<SpaceMapBubblePose> arrival_;
    bool appeared_ = false;
    std::optional<QString> wantedPath_;
    // The request in flight; a newer request or a cancellation replaces it.
    std::optional<quint64> layoutTask_;
    quint64 lastTask_ = 0;
};

} // namespace corvane
