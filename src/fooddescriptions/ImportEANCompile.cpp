// The EAN tool's two compile commands: base products from the products of
// a known category, and the brand file from the base products.

#include "fooddescriptions/ImportEAN.h"

#include "controls/ProgressBarEx.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "data/BrandDS.h"
#include "db/DaoErrors.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QUuid>

namespace {

// One row of the join, held in memory so that the recordset is closed before the delete and the
// inserts begin. The category ID stays a QVariant and goes into BaseProducts as it was read.
struct CategorisedProduct {
    QString name;
    QString gtin;
    QString brand;
    QVariant categoryId;
};

// The inner join drops a product whose UnspcDescription equals no EANName, and yields a product
// twice when two categories share that EANName. The query sets no order, so which product comes
// first is up to the engine.
std::vector<CategorisedProduct> CategorisedProducts(MyDatabase& db)
{
    const auto rs = db.OpenRecordset(
        QStringLiteral("SELECT Products.Name AS Name,Products.GTIN AS GTIN, Products.Brand AS Brand, "
                       "Categories.CategoryID AS CategoryID FROM Products INNER JOIN Categories ON "
                       "Products.UnspcDescription = Categories.EANName;"),
        DAOConst::dbOpenSnapshot);
    std::vector<CategorisedProduct> products;
    for (; !rs->IsEOF(); rs->MoveNext())
        products.push_back({rs->FValueStr(QStringLiteral("Name")), rs->FValueStr(QStringLiteral("GTIN")),
                            rs->FValueStr(QStringLiteral("Brand")), rs->FValue(QStringLiteral("CategoryID"))});
    rs->CloseRS();
    return products;
}

// The characters a Text column of the table holds; 0 for any other column.
int ColumnSize(MyDatabase& db, const QString& table, const QString& column)
{
    // The condition is never true, so no row is fetched, yet the recordset still carries the field
    // definitions with their sizes.
    const auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 1 = 0"),
                                     DAOConst::dbOpenSnapshot);
    const int index = rs->FieldIndex(column);
    const int size = index < 0 ? 0 : rs->FieldAt(index).size;
    rs->CloseRS();
    return size;
}

// A size of 0 means that ColumnSize found no limit, and the text stays whole. With a size of 50, a
// text of 60 characters keeps its first 50.
QString FitTo(const QString& text, int size)
{
    return size > 0 ? text.left(size) : text;
}

}  // namespace

void ImportEAN::CompileBaseProductsCmd_Click()
{
    DebugMod::Proc trace(31108011);
    RunCommand(QStringLiteral("Compile BASE"), [this] {
        if (!GlobalX::AskQuestion(QStringLiteral("ready to compile base products"), QString()))
            return;
        if (!OpenReferenceDatabase())
            return;
        const std::vector<CategorisedProduct> products = CategorisedProducts(*m_db);
        if (products.empty()) {
            GlobalX::ShowInfo(QStringLiteral("No product of Products has a category of Categories (UnspcDescription "
                                             "matching EANName): \"Compile BASE\" changed nothing."));
            return;
        }
        // Both sizes are read once, ahead of the transaction, and serve every insert below.
        const int nameSize = ColumnSize(*m_db, QStringLiteral("BaseProducts"), QStringLiteral("Name"));
        const int brandSize = ColumnSize(*m_db, QStringLiteral("BaseProducts"), QStringLiteral("Brand"));
        m_progress->show();
        m_progress->SetMax(static_cast<int32_t>(products.size()));
        m_progress->Start();
        // The old base products go only with the new ones written.
        m_db->BeginTrans();
        m_db->Execute(QStringLiteral("DELETE FROM BaseProducts;"));
        // Maps a base name to its new id. The key is the full name before FitTo cuts it, and it is
        // case-sensitive. If three products give the base names A, B and A, BaseProducts gets the
        // rows 1 and 2, and the third product's code is stored with id 1.
        QHash<QString, int32_t> ids;
        int32_t next = 1;
        for (const CategorisedProduct& product : products) {
            // A name made up of nothing but pack words gives an empty base name. The full name
            // then stands in, so that such products are not all grouped under one empty name.
            QString base = GetBaseProductName(product.name);
            if (base.isEmpty())
                base = product.name;
            // The first product of a base name decides its brand and category.
            if (!ids.contains(base)) {
                ids.insert(base, next);
                m_db->Execute(QStringLiteral("INSERT INTO BaseProducts (id, Name, Brand, CategoryID) VALUES (?, ?, ?, ?)"),
                              {next, FitTo(base, nameSize), FitTo(product.brand, brandSize), product.categoryId});
                ++next;
            }
            // A product code the table already holds stays as it is.
            try {
                m_db->Execute(QStringLiteral("INSERT INTO EANProductCodes (ProductCode, baseproductid) VALUES (?, ?)"),
                              {product.gtin, ids.value(base)});
            } catch (const KvError& error) {
                // A data error skips just this code. Any other error leaves the function before
                // CommitTrans, and RunCommand rolls the delete back together with the inserts.
                if (!DaoErr::IsDataError(error.Number()))
                    throw;
            }
            // Counts skipped codes too, so the bar reaches its maximum, which is the number of
            // products.
            m_progress->Increment();
        }
        m_db->CommitTrans();
    });
}

void ImportEAN::CompileCmd_Click()
{
    DebugMod::Proc trace(31108012);
    RunCommand(QStringLiteral("Compile EAN"), [this] {
        if (!GlobalX::AskQuestion(QStringLiteral("ready to compile KVP file..."), QString()))
            return;
        if (!OpenReferenceDatabase())
            return;
        struct BaseProduct {
            QString name;
            int32_t id;
        };
        // The rows are collected first because Alloc and the progress bar both need their number
        // before the first Add.
        std::vector<BaseProduct> rows;
        m_rs = m_db->OpenRecordset(QStringLiteral("BaseProducts"), DAOConst::dbOpenDynaset);
        for (; !m_rs->IsEOF(); m_rs->MoveNext())
            rows.push_back({m_rs->FValueStr(QStringLiteral("Name")), m_rs->FValueLng(QStringLiteral("id"), 0)});
        m_rs->CloseRS();
        m_rs.reset();
        // Returning here, before the path is touched, leaves an earlier brand file as it was.
        if (rows.empty()) {
            GlobalX::ShowInfo(QStringLiteral("BaseProducts has no rows: \"Compile EAN\" wrote no brand file."));
            return;
        }
        const QString path = BrandFilePath();
        const QString folder = QFileInfo(path).absolutePath();
        // mkpath makes missing parent folders as well and succeeds when the folder already exists,
        // so the error is raised only when there is really no folder to write to.
        if (!QDir().mkpath(folder))
            Err::Raise(75, QStringLiteral("Kalorvane"), QStringLiteral("The folder cannot be made: ") + folder);
        // A new source under a name no file has; SaveToFile replaces the
        // brand file only once the new one is whole.
        BrandDS brands;
        brands.Init(folder + QStringLiteral("/brands-") + QUuid::createUuid().toString(QUuid::Id128) +
                        QStringLiteral(".kvp"),
                    true, true);
        brands.Alloc(static_cast<int32_t>(rows.size()));
        m_progress->show();
        m_progress->SetMax(static_cast<int32_t>(rows.size()));
        m_progress->Start();
        for (size_t i = 0; i < rows.size(); ++i) {
            // Positions in the brand source start at 1: rows[0] goes to 1 and the last row to
            // rows.size(), the number allocated above.
            brands.Add(static_cast<int32_t>(i + 1), rows[i].name, rows[i].id);
            m_progress->Increment();
        }
        m_progress->hide();
        brands.SaveToFile(path);
    });
}
