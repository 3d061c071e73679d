#include "core/KvNumerics.h"

#include "core/Rounding.h"
#include "core/VariantConvert.h"

namespace KvNumerics {

QString LongToText(int32_t value)
{
    if (value == MissingLong)
        return QString();
    return QString::number(value);
}

int32_t TextToLong(const QString& text)
{
    if (text.isEmpty())
        return MissingLong;
    double number = 0;
    if (!VariantConvert::ParseNumber(text, number))
        return MissingLong;
    return Rounding::CLng(number);
}

bool IsMissing(int32_t value) { return value == MissingLong; }

int32_t VariantToLong(const QVariant& value)
{
    if (value.isNull())
        return MissingLong;
    switch (value.typeId()) {
    case QMetaType::Int:
        return value.toInt();
    case QMetaType::Short:
        return value.value<short>();
    default:
        return MissingLong;
    }
}

QVariant LongToVariant(int32_t value)
{
    if (value == MissingLong)
        return QVariant();
    return QVariant(static_cast<int>(value));
}

}  // namespace KvNumerics
