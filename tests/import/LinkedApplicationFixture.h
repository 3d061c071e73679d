#pragma once
// A food database linked to an outside recipe or manufacturing program, for
// the tests of the link and its synchronisation: a copy of the standard
// template whose templates folder is 16 (as the databases these programs
// were linked to have it), holding the templates "Food", "Recipe" and
// "Ingredient", with the outside program's database beside it as a SQLite
// file under the program's own name.

#include "controls/DBCC.h"
#include "data/Server.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "import/LinkAppClass.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace LinkTestSupport {

constexpr int32_t kTemplatesFolder = 16;
constexpr int32_t kIngredientTemplate = 3;

inline const QDateTime kMonday(QDate(2024, 3, 4), QTime(9, 30));

// The tables of KitchenHand's database.
inline void CreateKitchenHandTables(MyDatabase& d)
{
    d.Execute(QStringLiteral("CREATE TABLE R_Ingredient (C_ID LONG, C_Desc TEXT(100), C_Code TEXT(20), "
                             "C_LastModified DATETIME, C_MeasDesc TEXT(20), C_EPWt DOUBLE)"));
    d.Execute(QStringLiteral("CREATE TABLE R_Recipe (C_ID LONG, C_Desc TEXT(100), C_Code TEXT(20), "
                             "C_LastModified DATETIME, C_Portion SINGLE)"));
    d.Execute(QStringLiteral("CREATE TABLE R_RecipeItem (C_RecipeId LONG, C_Position LONG, C_IngredientId LONG, "
                             "C_NetQty DOUBLE)"));
}

// CaterWare's.
inline void CreateCaterWareTables(MyDatabase& d)
{
    d.Execute(QStringLiteral("CREATE TABLE STOCK (KVStockID LONG, CODE TEXT(20), Descript TEXT(100), PER TEXT(20))"));
    d.Execute(QStringLiteral("CREATE TABLE RecMain (KVRecId LONG, KIT TEXT(100))"));
    d.Execute(QStringLiteral("CREATE TABLE RecTran (KIT TEXT(100), INGRED TEXT(20), Qty TEXT(20))"));
}

// B-Pix's manufacturing database.
inline void CreateBPixTables(MyDatabase& d)
{
    d.Execute(QStringLiteral("CREATE TABLE ItemTbl (IPROD TEXT(20), Idesc TEXT(100), ICLAS TEXT(100), IUMS TEXT(10))"));
    d.Execute(QStringLiteral("CREATE TABLE BOM_Tbl (BPROD TEXT(20), BCHLD TEXT(20), BQREQ DOUBLE)"));
}

inline void AddIngredient(MyDatabase& d, int32_t id, const QString& name, const QVariant& code,
                          const QVariant& lastModified, const QString& measure, const QVariant& epWeight)
{
    d.Execute(QStringLiteral("INSERT INTO R_Ingredient VALUES (?, ?, ?, ?, ?, ?)"),
              {id, name, code, lastModified, measure, epWeight});
}

inline void AddRecipe(MyDatabase& d, int32_t id, const QString& name, const QVariant& code,
                      const QVariant& lastModified, const QVariant& portions)
{
    d.Execute(QStringLiteral("INSERT INTO R_Recipe VALUES (?, ?, ?, ?, ?)"), {id, name, code, lastModified, portions});
}

inline void AddRecipeItem(MyDatabase& d, int32_t recipe, int32_t position, int32_t ingredient, double quantity)
{
    d.Execute(QStringLiteral("INSERT INTO R_RecipeItem VALUES (?, ?, ?, ?)"), {recipe, position, ingredient, quantity});
}

class LinkedDatabaseTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
    }
    void TearDown() override
    {
        if (WER::Terminating() || !WER::Signature().isEmpty())
            ADD_FAILURE() << "ended: " << WER::Signature().toStdString() << " " << Err::Current().description.toStdString();
        dbcc.Setdatabasepath(QString());
        DatabaseLinkOpener::Set({});
        NutrientDefinitions::SetPath(QString());
        Server::Instance().Refresh();
        TestSupport::ResetRuntime();
    }

    // The food database, with fill's changes; templates in folder 16.
    QString NewDatabase(const std::function<void(MyDatabase&)>& fill = {}, bool withIngredientTemplate = true)
    {
        path = TestSupport::CopyFoodDatabaseTemplate(4, QStringLiteral("links"), [&](MyDatabase& d) {
            d.Execute(QStringLiteral("UPDATE Folders SET ID=16 WHERE ID=3"));
            d.Execute(QStringLiteral("UPDATE Documents SET FolderID=16 WHERE FolderID=3"));
            d.Execute(QStringLiteral("UPDATE Properties SET TemplatesFolder=16"));
            if (withIngredientTemplate)
                d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, "
                                         "Icon, CalcMethod) VALUES (3, 'Ingredient', 16, 3, 1, 1, 0)"));
            if (fill)
                fill(d);
        });
        return path;
    }
    // A SQLite file beside the food database under the outside program's name.
    QString Beside(const QString& fileName, const std::function<void(MyDatabase&)>& fill)
    {
        const QString file = QFileInfo(path).absolutePath() + QLatin1Char('/') + fileName;
        QFile::remove(file);
        DAODBEngine::CreateDatabase(file);
        auto d = DAODBEngine::OpenDatabase(file, false, false, false, true, true);
        fill(*d);
        d->CloseDB();
        return file;
    }
    // The outside database changed again: its rows replaced by fill's.
    void ChangeBeside(const QString& fileName, const std::function<void(MyDatabase&)>& fill)
    {
        const QString file = QFileInfo(path).absolutePath() + QLatin1Char('/') + fileName;
        auto d = DAODBEngine::OpenDatabase(file, false, false, false, true, true);
        fill(*d);
        d->CloseDB();
    }
    void Open() { dbcc.Setdatabasepath(path); ASSERT_FALSE(dbcc.iserror()); }

    // Reads of the food database.
    QVariant Value(const QString& sql, const QVariantList& values = {})
    {
        const auto rs = dbcc.DB()->OpenRecordset(sql, DAOConst::dbOpenSnapshot, false, values);
        const QVariant value = rs->IsEOF() ? QVariant() : rs->Fields().Item(0).value();
        rs->CloseRS();
        return value;
    }
    int Count(const QString& sql, const QVariantList& values = {}) { return Value(sql, values).toInt(); }
    // The user reads the message's lines as one.
    QString LastMessage() const { return TestSupport::Unwrapped(messages.Last().mainInstruction); }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    DBCC dbcc;
    QString path;
};

}  // namespace LinkTestSupport
