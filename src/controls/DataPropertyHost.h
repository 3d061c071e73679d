#pragma once
// A host whose document values a bound pane reads and writes by name: the
// document host implements it, and a bound text box loads from it and
// stores into it.

#include <QString>
#include <QStringView>
#include <QVariant>

class DataPropertyHost
{
public:
    virtual ~DataPropertyHost() = default;
    // The named value of the open document; Null when it holds none.
    virtual QVariant DataProperty(QStringView name) const = 0;
    virtual void SetDataProperty(const QString& name, const QVariant& value) = 0;
};
