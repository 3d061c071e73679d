// Publishing the labels of 1,000 generated product documents (a recipe of
// ten ingredients each, a nutrition panel of ten nutrients) into a SQLite
// label database and the two tab files:
//
//   BM_Publish    the publishing run: each document read for its label,
//                 calculated and its label built, its rows and lines written
//   BM_Recalc     the same 1,000 documents opened and recalculated, no label
//
// Goal: publishing within 1.5x of opening and recalculating alone, the
// median of the rounds' paired ratios in processor time. A label is made
// of the document's analysis, which the recalculation makes too; the run
// adds the label's texts and panel (formatting each value, the ingredient
// statement) and two rows and two lines per document, half as much again
// at most: a labelling run publishes every product of a company at once.

#include "BenchDatabase.h"

#include "data/DBClass.h"
#include "db/MyRecordset.h"
#include "docmodel/DocumentClass.h"
#include "labelling/LabellingRun.h"
#include "nutrition/NutList.h"
#include "nutrition/NutrientDefinitions.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kProducts = 1000;
constexpr int kFoods = 100;
constexpr int kIngredients = 10;
constexpr int kFirstFood = 1000;
constexpr int kFirstProduct = 5000;
constexpr int kProductsFolder = 10;
constexpr int kFoodsFolder = 11;
// Ten catalogue entries of the panel, the first one with two below it.
constexpr int32_t kPanel[] = {112, 3, 8, 4, 10, 9, 29, 18, 19, 21};

void FillProducts(MyDatabase& d)
{
    d.BeginTrans();
    d.Execute(QStringLiteral("UPDATE Nutrients SET IsEnabledForView=True, IsEnabledForEdit=True"));
    d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name, IsPublishedForLabels) VALUES (?, 'Products', True)"),
              QVariantList{kProductsFolder});
    d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (?, 'Foods')"), QVariantList{kFoodsFolder});
    for (int f = 0; f < kFoods; ++f) {
        const int id = kFirstFood + f;
        d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon, CalcMethod) "
                                 "VALUES (?, ?, ?, 1, 1, 1, 0)"),
                  {id, QStringLiteral("Food %1").arg(f), kFoodsFolder});
        for (const int32_t nutrient : kPanel)
            d.Execute(QStringLiteral("INSERT INTO DocNutrients (Id, Nutrient, Value) VALUES (?, ?, ?)"),
                      {id, nutrient, (f % 17 + nutrient % 7) * 0.75});
    }
    for (int p = 0; p < kProducts; ++p) {
        const int id = kFirstProduct + p;
        d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon, "
                                 "SourceID, ServeValue, ServesPerPack) VALUES (?, ?, ?, 2, 1, 2, ?, 50, 4)"),
                  {id, QStringLiteral("Product %1").arg(p, 4, 10, QLatin1Char('0')), kProductsFolder,
                   QStringLiteral("P-%1").arg(p)});
        for (int seq = 1; seq <= kIngredients; ++seq)
            d.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodID, Qty) VALUES (?, ?, ?, ?)"),
                      {id, seq, kFirstFood + (p * 7 + seq * 13) % kFoods, QStringLiteral("%1 g").arg(5 + seq * 3)});
    }
    d.CommitTrans();
}

struct Products {
    std::shared_ptr<DBClass> db = std::make_shared<DBClass>();
    QString folder;
};

std::unique_ptr<Products>& Held()
{
    static std::unique_ptr<Products> products;
    return products;
}

Products& TheProducts()
{
    if (Held())
        return *Held();
    Held() = std::make_unique<Products>();
    Products& products = *Held();
    products.folder = BenchSupport::Folder().path() + QStringLiteral("/labels");
    QDir().mkpath(products.folder);
    const QString path = products.folder + QStringLiteral("/Products.kvb");
    const QString templ = QCoreApplication::applicationDirPath() + QStringLiteral("/../Templates/Labelling.kvt");
    QFile::copy(templ, path);
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    {
        auto d = DAODBEngine::OpenDatabase(path, false, false, false, true, true);
        FillProducts(*d);
        d->CloseDB();
    }
    NutrientDefinitions::SetPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../nutrients.mdb"));
    products.db->OpenDB2(path);
    const auto catalogue = products.db->Nutrients();
    catalogue->LabelNuts()->RemoveAll();
    for (int16_t i = 0; i < catalogue->Count(); ++i)
        catalogue->items(i)->IsMandatoryNutrient = false;
    for (const int32_t id : kPanel) {
        nutrient& n = *catalogue->Item2(id);
        n.LabelParentNutID = (id == 3 || id == 8) ? kPanel[0] : -1;
        n.IsMandatoryNutrient = n.IsEnabledForView = n.IsEnabledForDB = true;
        catalogue->LabelNuts()->Add(id);
    }
    return products;
}

double Publish()
{
    Products& products = TheProducts();
    // Each run publishes into a file of its own.
    static int run = 0;
    const QString file = products.folder + QStringLiteral("/Products labels %1.MDB").arg(++run);
    DAODBEngine::CreateDatabase(file);
    auto destination = DAODBEngine::OpenDatabase(file, false, false, false, true, true);
    products.db->CreateLabelInfoTables(*destination, false);
    LabellingRun::Targets targets;
    targets.destination = destination.get();
    targets.folder = products.folder;
    const double start = BenchSupport::Now();
    LabellingRun::Run(*products.db, targets);
    const double seconds = BenchSupport::Now() - start;
    destination->CloseDB();
    QFile::remove(file);
    return seconds;
}

double Recalc()
{
    Products& products = TheProducts();
    const double start = BenchSupport::Now();
    const auto selection = products.db->DB()->OpenRecordset(
        LabellingRun::SelectionSql(LabellingRun::Selection::LabelFolders), DAOConst::dbOpenSnapshot, false,
        {products.db->templatesfolderid(), products.db->DeletedItemsFolderID()});
    for (; !selection->IsEOF(); selection->MoveNext()) {
        DocumentClass doc;
        doc.SetDB2(products.db);
        bool opened = false;
        doc.OpenDoc(selection->FValueLng(QStringLiteral("id"), 0), false, true, opened);
        int16_t error = 0;
        doc.Recalc(error);
        benchmark::DoNotOptimize(doc.Analysis().get());
    }
    return BenchSupport::Now() - start;
}

}  // namespace

int main(int argc, char** argv)
{
    BenchSupport::RegisterRounds("labels", {{"BM_Recalc", Recalc}, {"BM_Publish", Publish}});
    BenchSupport::RunInApplication(argc, argv, [] {
        if (Held()) {
            Held()->db->CloseDB();
            Held().reset();
        }
    });
    BenchSupport::PrintSides("BM_Publish", "BM_Recalc");
    BenchSupport::PrintPairedRatio("publish / recalculate", "BM_Publish", "BM_Recalc", BenchSupport::Bound::AtMost,
                                   1.5);
    BenchSupport::PrintProcessor();
    return 0;
}
