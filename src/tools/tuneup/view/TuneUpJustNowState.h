#pragma once

#include "tools/tuneup/TuneUpFix.h"
#include "tools/tuneup/TuneUpJustNowTexts.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace corvane {

class TuneUpJustNowQueue;
class TuneUpModel;
class TuneUpPageModel;

// What the running page's just-now card shows: its own turn through the fixes as they land,
// starting from the one that landed last when the card is made, and the words for the fix it
// shows. Made with the card and dropped with it, which ends the turn. GUI thread.
class TuneUpJustNowState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("TuneUpPageModel.h")

    Q_PROPERTY(corvane::TuneUpPageModel* pageModel READ pageModel WRITE setPageModel NOTIFY pageModelChanged)
    // The fix shown, empty before the first lands; `turns` counts each new one.
    Q_PROPERTY(QString shownKey READ shownKey NOTIFY shownChanged)
    Q_PROPERTY(int turns READ turns NOTIFY shownChanged)
    // "done", "skipped", "failed", or empty while the mark turns.
    Q_PROPERTY(QString outcome READ outcome NOTIFY textsChanged)
    Q_PROPERTY(QString caption READ caption NOTIFY textsChanged)
    Q_PROPERTY(Tone tone READ tone NOTIFY textsChanged)
    Q_PROPERTY(QString headline READ headline NOTIFY textsChanged)
    Q_PROPERTY(QString subject READ subject NOTIFY textsChanged)
    Q_PROPERTY(QString predicate READ predicate NOTIFY textsChanged)
    Q_PROPERTY(QString time READ time NOTIFY textsChanged)
    Q_PROPERTY(QString ageNote READ ageNote NOTIFY textsChanged)

public:
    enum Tone { Waiting, Done, Skipped, Failed };
    Q_ENUM(Tone)

    explicit TuneUpJustNowState(QObject* parent = nullptr);
    ~TuneUpJustNowState() override;

    TuneUpPageModel* pageModel() const { return pageModel_; }
    void setPageModel(TuneUpPageModel* pageModel);

    QString shownKey() const;
    int turns() const { return turns_; }
    QString outcome() const;
    QString caption() const { return texts_.caption; }
    Tone tone() const;
    QString headline() const { return texts_.headline; }
    QString subject() const { return texts_.subject; }
    QString predicate() const { return texts_.predicate; }
    QString time() const { return texts_.time; }
    QString ageNote() const { return texts_.ageNote; }

Q_SIGNALS:
    void pageModelChanged();
    void shownChanged();
    void textsChanged();

private:
    void follow(TuneUpModel* tuneUp);
    // Queues the fix that landed last when it is another than before.
    void takeLatest();
    void refreshTexts();

    QPointer<TuneUpPageModel> pageModel_;
    QPointer<TuneUpModel> tuneUp_;
    QList<QMetaObject::Connection> connections_;
    std::unique_ptr<TuneUpJustNowQueue> queue_;
    std::optional<TuneUpFix> latest_;
    int turns_ = 0;
    TuneUpJustNowTexts texts_;
};

} // namespace corvane
