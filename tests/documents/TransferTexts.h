#pragma once
// The texts of the diary files a test reads or imports: a food entry, a
// meal of entries and the diary of meals.

#include <QString>
#include <QStringList>

namespace TransferTexts {

// The data source of the diary app's food composition data set ("DatabaseID" 1).
inline constexpr int kAppFoodsSource = 36;

inline QString Entry(int database, int product, const QString& measure = QStringLiteral("@cup"),
                     const QString& choice = QString())
{
    return QStringLiteral("{\"ProductID\": %1, \"Keyword\": \"Milk\", \"ChoicePath\": \"%2\", \"DatabaseID\": %3, "
                          "\"ServingsQuantity\": \"2\", \"MeasureName\": \"%4\"}")
        .arg(product)
        .arg(choice)
        .arg(database)
        .arg(measure);
}

inline QString Meal(const QString& date, const QString& name, const QStringList& entries)
{
    return QStringLiteral("{\"MealDate\": \"%1\", \"MealName\": \"%2\", \"MealTime\": \"0800\", \"Foods\": [%3]}")
        .arg(date, name, entries.join(QStringLiteral(", ")));
}

inline QString Diary(const QStringList& meals, const QString& version = QStringLiteral("\"PLGVersion\": \"1.0\""))
{
    return QStringLiteral("{\"Version\": {%1}, \"Meals\": [%2]}").arg(version, meals.join(QStringLiteral(", ")));
}

}  // namespace TransferTexts
