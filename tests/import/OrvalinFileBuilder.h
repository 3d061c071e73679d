#pragma once
// Orvalin export data files for the tests, written item by item as the
// export tool lays them out: texts in double quotes, numbers bare, items
// separated by commas, each record on lines of its own, Windows-1252 text.

#include "import/OrvalinExportFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include <vector>

namespace OrvalinTestSupport {

struct Food {
    QString tag = QStringLiteral("FOOD");
    QString code = QStringLiteral("100");
    QString name = QStringLiteral("APPLE, RAW");
    QString nutrientSet = QStringLiteral("Other");
    QString volume;
    QString volumeUnit;
    QString referenceWeight;
    QString referenceWeightUnit;
    QString serveValue;
    QString yield;
    // Up to three measures: a name and its weight (a bare number, or a text).
    std::vector<std::pair<QString, QString>> measures;
    struct Ingredient {
        QString seqNo;
        QString quantity;
        QString unitWord;
        QString foodName;
    };
    std::vector<Ingredient> ingredients;
    // Nutrient id and amount (a bare number, or a text such as "tr").
    std::vector<std::pair<QString, QString>> nutrients;
};

struct Person {
    QString name = QStringLiteral("JONES, ANN");
    QString age = QStringLiteral("34");
    QString gender = QStringLiteral("F");
    QString pregnancy = QStringLiteral("0");
    QString lactation = QStringLiteral("0");
    QString activity = QStringLiteral("2");
    QString weight = QStringLiteral("61.5");
    QString height = QStringLiteral("168");
    // A day's food items are written as the reader reads them back.
    using Item = OrvalinPerson::FoodItem;
    using Day = OrvalinPerson::Day;
    std::vector<Day> days;
};

class OrvalinFile
{
public:
    // A text item in quotes.
    OrvalinFile& Text(const QString& text)
    {
        Separate();
        m_text += QLatin1Char('"') + text + QLatin1Char('"');
        return *this;
    }
    // An item as it stands (a number, or an unquoted text).
    OrvalinFile& Bare(const QString& item)
    {
        Separate();
        m_text += item;
        return *this;
    }
    // A value: bare when it is a number, else quoted.
    OrvalinFile& Value(const QString& value)
    {
        bool number = false;
        value.toDouble(&number);
        return number ? Bare(value) : Text(value);
    }
    OrvalinFile& EndLine()
    {
        m_text += QStringLiteral("\r\n");
        m_lineStart = true;
        return *this;
    }
    OrvalinFile& Header(const QString& country)
    {
        for (int i = 0; i < OrvalinExportFile::kUnusedHeaderItems; ++i)
            Bare(QStringLiteral("0"));
        return Text(country).EndLine();
    }
    OrvalinFile& Section(const QString& header, qsizetype count)
    {
        return Text(header).Bare(QString::number(count)).EndLine();
    }
    OrvalinFile& Record(const Food& f)
    {
        Text(f.tag).Text(f.code).Text(f.name).Text(QString()).Text(f.nutrientSet).Text(f.volume).Text(f.volumeUnit);
        Text(f.referenceWeight).Text(f.referenceWeightUnit).Text(f.serveValue).Text(f.yield);
        Text(QString()).Text(QString()).Text(QString()).EndLine();
        Text(QStringLiteral("Measures"));
        for (size_t m = 0; m < 3; ++m) {
            if (m < f.measures.size())
                Text(f.measures[m].first).Value(f.measures[m].second);
            else
                Text(QString()).Text(QString());
        }
        EndLine();
        // The first nutrient list, which the import never stores.
        Text(QStringLiteral("Nutrients")).Bare(QStringLiteral("2")).Bare(QStringLiteral("9")).Bare(QStringLiteral("99"));
        Bare(QStringLiteral("10")).Bare(QStringLiteral("77")).EndLine();
        Text(QStringLiteral("Ingredients")).Bare(QString::number(f.ingredients.size())).EndLine();
        for (const Food::Ingredient& i : f.ingredients)
            Bare(i.seqNo).Text(QStringLiteral("C1")).Value(i.quantity).Text(i.unitWord).Text(i.foodName).Text(QString()).EndLine();
        Text(QStringLiteral("Nutrients")).Bare(QString::number(f.nutrients.size())).EndLine();
        for (const auto& [id, amount] : f.nutrients)
            Bare(id).Value(amount).EndLine();
        return *this;
    }
    OrvalinFile& Records(const QString& header, const std::vector<Food>& foods)
    {
        Section(header, static_cast<qsizetype>(foods.size()));
        for (const Food& food : foods)
            Record(food);
        return *this;
    }
    OrvalinFile& Diet(const Person& p)
    {
        Text(QStringLiteral("PERSON")).Value(p.name).Value(p.age).Value(p.gender).Value(p.pregnancy);
        Value(p.lactation).Value(p.activity).Value(p.weight).Value(p.height).EndLine();
        Text(QStringLiteral("Days")).Bare(QString::number(p.days.size())).EndLine();
        for (const Person::Day& day : p.days) {
            Text(QStringLiteral("DAY")).Text(day.label).Text(QStringLiteral("FoodItems"));
            Bare(QString::number(day.items.size())).EndLine();
            for (const Person::Item& item : day.items)
                Text(item.meal).Text(QString()).Text(QString()).Text(item.foodName).Text(QString()).Text(item.quantity)
                    .Text(item.unitWord).Text(item.frequency).EndLine();
        }
        return *this;
    }
    OrvalinFile& Diets(const std::vector<Person>& persons)
    {
        Section(QStringLiteral("PERSONS"), static_cast<qsizetype>(persons.size()));
        for (const Person& person : persons)
            Diet(person);
        return *this;
    }
    // A whole file: the header, the foods, the recipes and the persons.
    static OrvalinFile Whole(const QString& country, const std::vector<Food>& foods, const std::vector<Food>& recipes,
                             const std::vector<Person>& persons)
    {
        OrvalinFile file;
        file.Header(country).Records(QStringLiteral("FOODS"), foods).Records(QStringLiteral("RECIPES"), recipes);
        file.Diets(persons);
        return file;
    }

    QByteArray Bytes() const
    {
        QStringEncoder encoder("windows-1252");
        return encoder.encode(m_text);
    }
    QString WriteTo(const QString& path) const
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(Bytes());
        return path;
    }

private:
    void Separate()
    {
        if (!m_lineStart)
            m_text += QLatin1Char(',');
        m_lineStart = false;
    }
    QString m_text;
    bool m_lineStart = true;
};

// A recipe of the recipe section.
inline Food Recipe(const QString& name, std::vector<Food::Ingredient> ingredients)
{
    Food recipe;
    recipe.tag = QStringLiteral("RECIPE");
    recipe.code = QStringLiteral("900");
    recipe.name = name;
    recipe.ingredients = std::move(ingredients);
    return recipe;
}

}  // namespace OrvalinTestSupport
