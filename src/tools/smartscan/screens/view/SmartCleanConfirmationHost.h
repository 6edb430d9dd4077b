#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace corvane {

class LFRemovePresentation;
class SmartCleanController;

// Shows the remove dialog exactly while the clean controller holds a confirmation: a new
// confirmation presents a fresh dialog, its answers go to the controller, and closing it any
// other way drops the confirmation. One per page. GUI thread.
class SmartCleanConfirmationHost : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("tools/smartscan/screens/SmartCleanController.h")
    QML_ELEMENT
    Q_PROPERTY(corvane::SmartCleanController* controller READ controller WRITE setController NOTIFY controllerChanged)
    // For LFRemovePresenter.
    Q_PROPERTY(QObject* presentation READ presentationObject CONSTANT)

public:
    explicit SmartCleanConfirmationHost(QObject* parent = nullptr);
    ~SmartCleanConfirmationHost() override;

    SmartCleanController* controller() const { return controller_; }
    void setController(SmartCleanController* controller);
    LFRemovePresentation* presentation() const { return presentation_; }
    QObject* presentationObject() const;

Q_SIGNALS:
    void controllerChanged();

private:
    void followConfirmation();
    void presentationClosed();

    QPointer<SmartCleanController> controller_;
    LFRemovePresentation* presentation_;
    QMetaObject::Connection controllerConnection_;
    bool presenting_ = false;
};

} // namespace corvane
