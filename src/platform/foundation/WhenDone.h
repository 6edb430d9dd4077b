#pragma once

#include <QList>
#include <QObject>

#include <functional>
#include <memory>

namespace corvane {

// Calls `then` once `done` holds: at once, or on the first of the `changed` signals of `object`
// after which it does, then stops listening. `context` ends the wait when it goes.
template <typename Object, typename... Signal>
void whenDone(QObject* context, Object* object, std::function<bool()> done, std::function<void()> then,
              Signal... changed)
{
    if (done()) {
        then();
        return;
    }
    auto connections = std::make_shared<QList<QMetaObject::Connection>>();
    auto check = [connections, done = std::move(done), then = std::move(then)] {
        if (connections->isEmpty() || !done())
            return;
        for (const QMetaObject::Connection& connection : std::as_const(*connections))
            QObject::disconnect(connection);
        connections->clear();
        then();
    };
    (connections->append(QObject::connect(object, changed, context, check)), ...);
}

} // namespace corvane
