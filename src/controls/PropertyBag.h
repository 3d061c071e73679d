#pragma once
// The persisted properties of a control, saved with its hosting window as
// named values. Names match without regard to letter case (stored windows
// spell them as they please); a value equal to its default is not stored.

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace PropertyBag {

// The stored value of the name in any spelling; the default when missing.
QVariant Read(const QVariantMap& bag, const QString& name, const QVariant& defaultValue);
// Stores the value under the name, replacing any other spelling; a value
// equal to the default leaves the name out.
void Write(QVariantMap& bag, const QString& name, const QVariant& value, const QVariant& defaultValue);

}  // namespace PropertyBag
