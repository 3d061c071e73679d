// A linked program's database whatever its bytes: the synchronisation
// attaches its tables to a food database and reads every row its
// statements give, or refuses the file with an error naming what is wrong;
// never a crash, and the outside file keeps its bytes.

#include "FuzzSupport.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "db/AccessFileConverter.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "import/DocumentOrigins.h"
#include "import/LinkAppClass.h"
#include "import/LinkDataForm.h"

#include <QFile>

namespace {

// The food database's side of the statements.
void CreateFoodTables(MyDatabase& db)
{
    // Documents has to exist before the marks below, which refer to its rows by Id; the NULL date
    // in the second row gives the statements an empty date to meet as well as a filled one.
    db.Execute(QStringLiteral("CREATE TABLE Documents (Id LONG, Name TEXT(100), SourceID TEXT(50), "
                              "DateCreated DATETIME)"));
    db.Execute(QStringLiteral("INSERT INTO Documents VALUES (1000007, 'Beef mince', 'RM1', #2024-03-01#)"));
    db.Execute(QStringLiteral("INSERT INTO Documents VALUES (50, 'Cottage pie', 'P1', NULL)"));
    // Ensure comes before the first Mark, so that the origins table is there to take the marks.
    // Each mark ties a document Id to a key in the linked program: 1000007 to "7" for Kitchen
    // Hand, 50 to "P1" for B-Pix.
    DocumentOrigins::Ensure(db);
    DocumentOrigins::Mark(db, 1000007, LinkAppClass::Origin(LinkAppClass::kKitchenHand, false), QStringLiteral("7"));
    DocumentOrigins::Mark(db, 50, LinkAppClass::Origin(LinkAppClass::kBPix, false), QStringLiteral("P1"));
}

// Runs one statement as a snapshot and asks every field of each row for its value, since a damaged
// value may show only when it is fetched. A KvError from opening or reading passes to the caller,
// which ends the remaining statements for that link.
void ReadEveryRow(MyDatabase& db, const QString& sql, const QVariantList& values = {})
{
    const auto rs = db.OpenRecordset(sql, DAOConst::dbOpenSnapshot, false, values);
    // The cap of 1000 rows bounds the time one input can take, however many rows a join gives.
    for (int rows = 0; !rs->IsEOF() && rows < 1000; rs->MoveNext(), ++rows) {
        const MyFields fields = rs->Fields();
        for (int i = 0; i < fields.Count(); ++i)
            (void)fields.Item(i).value();
    }
    rs->CloseRS();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Fuzz::Scratch scratch;
    static const bool registered = [] {
        GlobalX::SetAppFolder(QStringLiteral("/nonexistent/kalorvane"));
        return true;
    }();
    (void)registered;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The same bytes serve as each program's database in turn.
    const struct {
        int32_t linkType;
        const char* file;
    } links[] = {{LinkAppClass::kKitchenHand, "KHDATA.MDB"},
                 {LinkAppClass::kCaterWare, "Caterd97.MDB"},
                 {LinkAppClass::kBPix, "MFGPro.MDB"}};
    const LinkAppClass statements;
    for (const auto& link : links) {
        // Fill puts down both names, the database with no content; that file is removed again so
        // that CreateDatabase starts from a free path on each pass, not from the tables of the
        // pass before.
        scratch.Fill({link.file, "Foods.kvb"}, {bytes, std::string_view()});
        const QString outside = QString::fromStdString(scratch.Path(link.file));
        const QString foods = QString::fromStdString(scratch.Path("Foods.kvb"));
        QFile::remove(foods);
        DAODBEngine::CreateDatabase(foods);
        auto db = DAODBEngine::OpenDatabase(foods, false, false, false, true, true);
        if (!db)
            Fuzz::Violated("the food database does not open", foods);
        CreateFoodTables(*db);
        try {
            LinkDataForm::AttachOutsideTables(*db, outside, link.linkType);
        } catch (const KvError& error) {
            if (error.Description().isEmpty())
                Fuzz::Violated("refused the linked database without saying why", outside);
            // Closed before the next pass, which removes and creates the same path again.
            db->CloseDB();
            continue;
        }
        try {
            // Statements are built for all three programs, with 50 being the Id of the Cottage pie
            // row, but run here only for the first two; B-Pix has its own statements below.
            for (int16_t query = 0; query <= LinkAppClass::kRecipeItems; ++query) {
                const LinkAppClass::Statement statement = statements.GetQuery(query, link.linkType, true, 50);
                if (link.linkType != LinkAppClass::kBPix)
                    ReadEveryRow(*db, statement.sql, statement.values);
            }
            if (link.linkType == LinkAppClass::kBPix) {
                ReadEveryRow(*db, QStringLiteral("  SELECT ICLAS AS Name FROM Items Group By ICLAS;"));
                const LinkAppClass::Statement items = statements.GetQuery(LinkAppClass::kNewIngredients, link.linkType);
                ReadEveryRow(*db, items.sql, items.values);
                // Joins on the trimmed item code, so a code padded with blanks in the outside
                // table still meets the key stored in DocumentOrigins.
                ReadEveryRow(*db, QStringLiteral("SELECT d.ID AS ID, o.OutsideKey AS CODE, I.* FROM DocumentOrigins "
                                                 "AS o, Documents AS d, Items AS I WHERE o.Origin = 'B-Pix item' AND "
                                                 "o.DocID = d.ID AND o.OutsideKey = Trim(I.IPROD);"));
            }
        } catch (const KvError&) {
            // A value the engine refuses to read is an error of the file, told to the user by the run.
        }
        // Reached after a failed read too, because the catch above ends only the reading; the
        // tables are detached while the database is still open.
        LinkDataForm::DetachOutsideTables(*db, link.linkType);
        db->CloseDB();
        // Compared after CloseDB, so that anything written on closing would show as well.
        QFile file(outside);
        if (!file.open(QIODevice::ReadOnly) ||
            file.readAll() != QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())))
            Fuzz::Violated("the linked database itself was changed", outside);
    }
    return 0;
}
