/*
 * Remembers the clock reading of the newest user input and tells how long ago that was. Once
 * installed on the application object, the filter checks each event's type and stores a fresh
 * reading for input, while the event itself travels on.
 */
#include "app/shell/InputIdleWatch.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>

namespace corvane {
namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::NativeGesture:
        return true;
    default:
        return false;
    }
}

} // namespace

// clock_ is declared ahead of lastInput_, so it is already in place when the first reading is
// taken.
InputIdleWatch::InputIdleWatch(MotionClock clock, QObject* parent)
    : QObject(parent)
    , clock_(std::move(clock))
    , lastInput_(clock_())
{
}

InputIdleWatch::~InputIdleWatch() = default;

void InputIdleWatch::watchApplication()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

double InputIdleWatch::secondsSinceLastInput() const
{
    // A clock that reads 9.5 after input at 10.0 gives 0, not -0.5.
    return std::max(0.0, clock_() - lastInput_);
}

bool InputIdleWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (isUserInput(event->type()))
        lastInput_ = clock_();
    return QObject::eventFilter(watched, event);
}

} // namespace corvane
