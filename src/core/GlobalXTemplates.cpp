#include "core/GlobalX.h"

#include "core/DebugMod.h"
#include "core/KvError.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

namespace GlobalX {

// ReplaceText and FormatAt record no trace: the error handler uses them while
// the trace is suspended.
QString ReplaceText(const QString& text, const QString& search, const QString& replacement)
{
    if (search.compare(replacement, Qt::CaseInsensitive) == 0 || search.isEmpty())
        return text;
    QString result;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(search, from, Qt::CaseInsensitive);
        if (at < 0)
            break;
        result += QStringView(text).mid(from, at - from);
        result += replacement;
        from = at + search.size();
    }
    if (from == 0)
        return text;
    result += QStringView(text).mid(from);
    return result;
}

QString ReplaceFirst(const QString& text, const QString& search, const QString& replacement)
{
    DebugMod::Proc trace(1060101);
    if (search.isEmpty() || search.compare(replacement, Qt::CaseInsensitive) == 0)
        return text;
    const qsizetype at = text.indexOf(search, 0, Qt::CaseInsensitive);
    if (at < 0)
        return text;
    return text.left(at) + replacement + text.mid(at + search.size());
}

QLocale NumberLocale()
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale;
}

QString ValueText(const QVariant& value)
{
    if (value.isNull())
        throw KvError(ErrNo::InvalidUseOfNull, QStringLiteral("Kalorvane"), QStringLiteral("Invalid use of Null"));
    // A text is itself: the calculation reads millions of cells so, and a
    // locale made for each would cost more than the cell.
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    const QLocale locale = NumberLocale();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Float:
        return locale.toString(value.toFloat(), 'g', 7);
    case QMetaType::Double:
        return locale.toString(value.toDouble(), 'g', 15);
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Long:
        return QString::number(value.toLongLong());
    case QMetaType::QDate:
        return locale.toString(value.toDate(), QLocale::ShortFormat);
    case QMetaType::QDateTime:
        return locale.toString(value.toDateTime(), QLocale::ShortFormat);
    default:
        return value.toString();
    }
}

QString FormatAtList(const QString& templ, std::initializer_list<FormatArg> values)
{
    QString text = templ;
    for (const FormatArg& arg : values) {
        if (!arg.Value())
            continue;
        const QString valueText = ValueText(*arg.Value());
        const qsizetype at = text.indexOf(QLatin1Char('@'));
        if (at < 0)
            continue;
        text.replace(at, 1, valueText);
    }
    return text;
}

}  // namespace GlobalX
