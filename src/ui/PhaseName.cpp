/*
 * Turns a state value into a page's phase in two steps: stateName() finds the text, using Qt's
 * meta-object data for enumerations, and phaseName() then folds it through the alias groups.
 */
#include "ui/PhaseName.h"

#include <QMetaEnum>
#include <QVariant>

namespace corvane {
namespace {

QString stateName(const QVariant& state)
{
    const QMetaType type = state.metaType();
    const QMetaObject* owner = type.metaObject();
    if ((type.flags() & QMetaType::IsEnumeration) && owner) {
        // The enumeration's own name is the last part of its qualified type name.
        const QByteArray qualified = type.name();
        // "corvane::Phase" gives "Phase"; a name without a colon stays whole, as lastIndexOf()
        // then returns -1.
        const QByteArray name = qualified.mid(qualified.lastIndexOf(':') + 1);
        const int index = owner->indexOfEnumerator(name.constData());
        if (index >= 0) {
            // A number that matches no key yields null here and falls through to the plain text.
            if (const char* key = owner->enumerator(index).valueToKey(state.toInt()))
                return QString::fromLatin1(key);
        }
    }
    return state.toString();
}

} // namespace

QString phaseName(const QVariant& state, const QList<QStringList>& aliases)
{
    const QString name = stateName(state);
    for (const QStringList& group : aliases) {
        if (!group.isEmpty() && group.contains(name))
            return group.first();
    }
    return name;
}

} // namespace corvane
