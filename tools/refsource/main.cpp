// kv_refsource: writes the reference data source that Tools > Match FDD
// Foods matches a study's food descriptions against, the program's own
// USDA Standard Reference (data source 5), from the foods of the sample
// database, which the build makes from the release the program ships:
//
//   kv_refsource <sample database> <output file>
//
// Every document of the sample's folder "Foods" becomes a food of the data
// source under its NDB number (its document id) and its name, with its
// values per 100 g, its own household measures in grams (a food's own
// weight of a household volume, "@cup", is the database's, not the food's
// measure, and stays out), its density and its ingredient-list name. The
// data source takes its name from the file's name, as every reference data
// source does. The header carries the release's date, so the same inputs
// always give the same file. Any problem stops the build and leaves no
// file.

#include "core/ConsoleMessages.h"
#include "core/KvError.h"
#include "data/kvsdrv.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QHash>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <vector>

namespace {

// The standard reference among the reference data sources, and the country
// whose data it is (its dialling code).
constexpr int32_t kStandardReferenceId = 5;
constexpr int16_t kUnitedStates = 1;
constexpr int16_t kFirstRevision = 1;
// The release's publication.
const QDateTime kReleaseDate(QDate(2015, 9, 1), QTime(0, 0));
const QString kDescription = QStringLiteral(
    "USDA National Nutrient Database for Standard Reference, Release 28: the foods of the sample database.");

struct Food {
    int32_t id = 0;
    QString name;
    QString ingredientName;
    float volumeML = CalcFunctions::kUnknown;
    float volumeG = CalcFunctions::kUnknown;
    std::vector<float> values = std::vector<float>(static_cast<size_t>(Composition::kStoredCount), CalcFunctions::kUnknown);
    // Element 0 holds no measure.
    QStringList measures{QString()};
    QVector<float> grams{0.0f};
};

std::shared_ptr<MyDatabase> OpenOrThrow(const QString& path)
{
    auto db = DAODBEngine::OpenDatabase(path, false, true, false, true, false);
    if (!db)
        throw std::runtime_error((path + QStringLiteral(": ") + DAODBEngine::LastErrorDescription()).toStdString());
    return db;
}

float Number(const QVariant& value) { return value.isNull() ? CalcFunctions::kUnknown : value.toFloat(); }

// The foods of the folder "Foods", in id order.
std::vector<Food> ReadFoods(MyDatabase& db)
{
    const QString inFoods = QStringLiteral(" IN (SELECT d.ID FROM Documents d, Folders f WHERE f.ID = d.FolderID AND "
                                           "f.Name = 'Foods' AND d.DocType = 1)");
    std::vector<Food> foods;
    QHash<int32_t, size_t> byId;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT ID, Name, IListName, VolumeML, VolumeG FROM Documents WHERE ID") +
                               inFoods + QStringLiteral(" ORDER BY ID"));
    for (; !rs->IsEOF(); rs->MoveNext()) {
        Food food;
        food.id = rs->FValue(QStringLiteral("ID")).toInt();
        food.name = rs->FValueStr(QStringLiteral("Name"));
        food.ingredientName = rs->FValueStr(QStringLiteral("IListName"));
        food.volumeML = Number(rs->FValue(QStringLiteral("VolumeML")));
        food.volumeG = Number(rs->FValue(QStringLiteral("VolumeG")));
        byId.insert(food.id, foods.size());
        foods.push_back(std::move(food));
    }
    rs->CloseRS();
    if (foods.empty())
        throw std::runtime_error("the database has no foods in its folder \"Foods\"");

    rs = db.OpenRecordset(QStringLiteral("SELECT Id, Nutrient, Value FROM DocNutrients WHERE Id") + inFoods);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const int32_t nutrient = rs->FValue(QStringLiteral("Nutrient")).toInt();
        if (nutrient < 0 || nutrient >= Composition::kStoredCount)
            continue;
        foods[byId.value(rs->FValue(QStringLiteral("Id")).toInt())].values[static_cast<size_t>(nutrient)] =
            Number(rs->FValue(QStringLiteral("Value")));
    }
    rs->CloseRS();

    rs = db.OpenRecordset(QStringLiteral("SELECT Id, Measure, EPWeight FROM DocMeasures WHERE NOT Measure LIKE '@*' "
                                         "AND Id") +
                          inFoods + QStringLiteral(" ORDER BY Id, Measure"));
    for (; !rs->IsEOF(); rs->MoveNext()) {
        Food& food = foods[byId.value(rs->FValue(QStringLiteral("Id")).toInt())];
        food.measures.append(rs->FValueStr(QStringLiteral("Measure")));
        food.grams.append(Number(rs->FValue(QStringLiteral("EPWeight"))));
    }
    rs->CloseRS();
    return foods;
}

void Write(const QString& sample, const QString& target)
{
    const std::vector<Food> foods = [&sample] {
        const auto db = OpenOrThrow(sample);
        std::vector<Food> read = ReadFoods(*db);
        db->CloseDB();
        return read;
    }();
    kvsdrv source;
    bool version7 = false;
    source.Init1(version7);
    source.SetID(kStandardReferenceId);
    source.SetRevision(kFirstRevision);
    source.SetCountryId(kUnitedStates);
    source.SetReleaseDate(kReleaseDate);
    source.SetDescription(kDescription);
    source.Alloc(static_cast<int32_t>(foods.size()));
    int32_t index = 0;
    for (const Food& food : foods) {
        const QString key = QString::number(food.id);
        source.Add(index++, food.name, food.id, key, QString(), key, true, food.volumeML, food.volumeG,
                   CalcFunctions::kUnknown, food.values, food.ingredientName, QString(), food.measures, food.grams,
                   QString(), false, 0, QString(), 0, nullptr, QString());
    }
    QFile::remove(target);
    if (!source.WriteFile(target))
        throw std::runtime_error((target + QStringLiteral(": the data source cannot be written")).toStdString());
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const ConsoleMessagesScope console;
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fputs("usage: kv_refsource <sample database> <output file>\n", stderr);
        return 2;
    }
    try {
        Write(args[1], args[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kv_refsource: %s\n", e.what());
        QFile::remove(args[2]);
        return 1;
    } catch (...) {
        const Err::Info error = Err::FromException(std::current_exception());
        std::fprintf(stderr, "kv_refsource: %s\n", error.description.toUtf8().constData());
        QFile::remove(args[2]);
        return 1;
    }
    return 0;
}
