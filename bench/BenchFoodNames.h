#pragma once
// Food names for the food list benchmarks: the terms of the sample food
// descriptions (resources/sr28-sample) recombined into as many names as a
// benchmark asks for, in a fixed random order.

#include "core/Publics.h"

#include <QFile>
#include <QTextStream>

#include <map>
#include <random>

namespace BenchFoodNames {

// The terms of the sample food descriptions ("Apples, raw, with skin").
inline QList<QStringList> SampleDescriptions()
{
    QList<QStringList> descriptions;
    QFile file(QStringLiteral(KV_SOURCE_DIR "/resources/sr28-sample/FOOD_DES.txt"));
    if (file.open(QIODevice::ReadOnly)) {
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QStringList fields = in.readLine().split(u'^');
            if (fields.size() < 3)
                continue;
            QString name = fields[2];
            name.remove(u'~');
            QStringList terms;
            for (const QString& term : name.split(u','))
                if (!term.trimmed().isEmpty())
                    terms.append(term.trimmed());
            if (!terms.isEmpty())
                descriptions.append(terms);
        }
    }
    if (descriptions.isEmpty())
        descriptions.append(QStringList{QStringLiteral("Apples"), QStringLiteral("raw")});
    return descriptions;
}

// count generated food names: the first term of a sample description and
// one to three later terms of any, joined with commas; made once per count.
inline const Publics::FoodNameArrays& Generated(int count)
{
    static std::map<int, Publics::FoodNameArrays> made;
    auto found = made.find(count);
    if (found != made.end())
        return found->second;
    const Publics::FoodNameArrays names = [count] {
        const QList<QStringList> descriptions = SampleDescriptions();
        QStringList terms;
        for (const QStringList& description : descriptions)
            terms += description.mid(1);
        std::mt19937 random(20261217);
        Publics::FoodNameArrays foods;
        foods.names.reserve(count + 1);
        foods.names.append(QString());
        foods.ids.append(QString());
        foods.FolderNames.append(QString());
        foods.DSNames.append(QString());
        foods.DocStatus.append(0);
        foods.IconIds.append(0);
        for (int i = 1; i <= count; ++i) {
            const QStringList& keywordOf = descriptions[random() % descriptions.size()];
            QString name = keywordOf.front();
            const int more = 1 + static_cast<int>(random() % 3);
            for (int t = 0; t < more; ++t)
                name += QStringLiteral(", ") + terms[random() % terms.size()];
            foods.names.append(name);
            foods.ids.append(QString::number(i));
            foods.FolderNames.append(QStringLiteral("Foods"));
            foods.DSNames.append(QString());
            foods.DocStatus.append(1 + 128 + 1024 + 2048);
            foods.IconIds.append(1);
        }
        return foods;
    }();
    return made.emplace(count, names).first->second;
}

}  // namespace BenchFoodNames
