#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <utility>

namespace corvane {

// The connections a page model makes to the view model it reads.
using ViewModelConnections = QList<QMetaObject::Connection>;

// The view model a page model reads, and the connections the page made to it. Handing over
// another model drops every connection to the one before first, so a page never hears from a
// model it let go of; a model that is destroyed reads as none. Reads like a pointer to the
// model. GUI thread.
template <typename Model>
class ViewModelBinding {
public:
    ViewModelBinding() = default;
    ViewModelBinding(const ViewModelBinding&) = delete;
    ViewModelBinding& operator=(const ViewModelBinding&) = delete;

    Model* data() const { return model_.data(); }
    operator Model*() const { return model_.data(); }
    Model* operator->() const { return model_.data(); }
    // For an answer that comes later: it reads as none once the model is destroyed.
    QPointer<Model> guarded() const { return model_; }

    // Holds `model`, then lets `connect(Model&, ViewModelConnections&)` add the page's
    // connections to it; none for no model. False, with nothing changed, when `model` is the
    // one held already.
    template <typename Connect>
    bool rebind(Model* model, Connect&& connect)
    {
        if (model == model_)
            return false;
        for (const QMetaObject::Connection& connection : std::as_const(connections_))
            QObject::disconnect(connection);
        connections_.clear();
        model_ = model;
        if (model_)
            std::forward<Connect>(connect)(*model_, connections_);
        return true;
    }

    // The common case: the page follows one change signal of the model with one of its slots.
    template <typename Signal, typename Page, typename Slot>
    bool rebind(Model* model, Signal signal, Page* page, Slot slot)
    {
        return rebind(model, [&](Model& held, ViewModelConnections& made) {
            made << QObject::connect(&held, signal, page, slot);
        });
    }

private:
    QPointer<Model> model_;
    ViewModelConnections connections_;
};

} // namespace corvane
