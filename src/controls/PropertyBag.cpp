#include "controls/PropertyBag.h"

namespace PropertyBag {

namespace {

QVariantMap::const_iterator Find(const QVariantMap& bag, const QString& name)
{
    for (auto it = bag.constBegin(); it != bag.constEnd(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it;
    }
    return bag.constEnd();
}

}  // namespace

QVariant Read(const QVariantMap& bag, const QString& name, const QVariant& defaultValue)
{
    const auto it = Find(bag, name);
    return it == bag.constEnd() ? defaultValue : it.value();
}

void Write(QVariantMap& bag, const QString& name, const QVariant& value, const QVariant& defaultValue)
{
    for (auto it = Find(bag, name); it != bag.constEnd(); it = Find(bag, name))
        bag.remove(it.key());
    if (value != defaultValue)
        bag.insert(name, value);
}

}  // namespace PropertyBag
