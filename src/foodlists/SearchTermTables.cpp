// The builds of the two term tables and the query search over them.

#include "foodlists/SearchTermTables.h"

#include "core/GlobalX.h"
#include "core/KvError.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyIndexes.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"

const QString SearchTermTables::kDocumentTable = QStringLiteral("DocumentSearchTerms");
const QString SearchTermTables::kProductTable = QStringLiteral("ProductSearchTerms");

namespace {

const QString kDocumentSelection = QStringLiteral(
    "SELECT Documents.ID,Documents.Name  From Documents, Folders Where Documents.folderid = Folders.id"
    " AND Folders.ID>100 AND NOT Folders.Name LIKE '_*' ORDER BY Documents.Name");
// AND binds before OR: every product of status 3, and those of status 8 from "AU".
const QString kProductSelection = QStringLiteral(
    "SELECT ID,ProductName  From Products Where Status=3 or Status=8 AND Country='AU'  ORDER BY ProductName");
const QString kProgressTemplate = QStringLiteral("analysing @ of @");
constexpr int32_t kProgressEvery = 100;
// The product steps over words of any level show nothing from this many rows on.
constexpr int32_t kProductStepLimit = 10;

QString Field(MyRecordset& rs, const char* name) { return GlobalX::NullToEmpty(rs.FValue(QString::fromLatin1(name))); }

QString Capitalised(QString text) { return GlobalX::CapitaliseFirst(text); }

QString ProductLine(MyRecordset& rs) { return Field(rs, "ProductName").toUpper(); }

QString Begins(const QString& w) { return w + u'*'; }

}  // namespace

SearchTermTables::SearchTermTables(std::shared_ptr<MyDatabase> db) : mDB(std::move(db)) {}

// ---- the builds ----

bool SearchTermTables::UpateDocumentSearchTerms()
{
    if (mDB->TableDefs().Exists(kDocumentTable))
        return false;
    BuildTable(kDocumentTable, kDocumentSelection, u',');
    // Field 0 of each row becomes its name again, joined from its parts.
    for (int32_t row = 0; row < LoadedRowCount(); ++row)
        mLoadedIds[row] = mRowParts[row].join(u',');
    return true;
}

bool SearchTermTables::UpateProductSearchTerms()
{
    if (mDB->TableDefs().Exists(kProductTable))
        return false;
    // A database without products has nothing to index.
    if (!HasProducts())
        return false;
    const QList<QStringList> documentParts = mRowParts;
    BuildTable(kProductTable, kProductSelection, u' ');
    // The product rows replace the loaded rows; the parts stay the documents'.
    mRowParts = documentParts;
    return true;
}

bool SearchTermTables::HasProducts() { return mDB->TableDefs().Exists(QStringLiteral("Products")); }

void SearchTermTables::BuildTable(const QString& table, const QString& selection, QChar separator)
{
    const auto rs = mDB->OpenRecordset(selection, DAOConst::dbOpenDynaset, false);
    const QList<QVariantList> rows = rs->GetRows(-1);
    rs->CloseRS();
    mLoadedIds = rows.value(0);
    mLoadedNames.clear();
    mRowParts.clear();
    for (const QVariant& name : rows.value(1)) {
        mLoadedNames.append(GlobalX::NullToEmpty(name));
        mRowParts.append(mLoadedNames.last().split(separator));
    }

    // One transaction: a build that fails leaves no table behind, and the
    // next build makes it whole.
    mDB->BeginTrans();
    try {
        CreateTermTable(table);
        const auto terms = mDB->OpenRecordset(table, DAOConst::dbOpenDynaset, false);
        for (int32_t row = 0; row < LoadedRowCount(); ++row) {
            for (qsizetype level = 0; level < mRowParts[row].size(); ++level) {
                terms->AddNew();
                GlobalDBFunctions::SetLngField2(terms->Fields()[QStringLiteral("Id")], LoadedRowId(row));
                GlobalDBFunctions::SetLngField2(terms->Fields()[QStringLiteral("Level")], static_cast<int32_t>(level));
                GlobalDBFunctions::SetStrField(terms->Fields()[QStringLiteral("Term")], mRowParts[row][level]);
                terms->Update();
            }
            if (row % kProgressEvery == 0)
                Progress(row, LoadedRowCount());
        }
        terms->CloseRS();
        mDB->CommitTrans();
    } catch (...) {
        Err::Trap([this] { mDB->Rollback(); });
        throw;
    }
}

void SearchTermTables::CreateTermTable(const QString& table)
{
    MyTableDef def = mDB->CreateTableDef(table);
    GlobalDBFunctions::AddTextField(def, QStringLiteral("Term"), QString(), kTermSize, false, false);
    GlobalDBFunctions::AddLngField(def, QStringLiteral("Id"), false, false, false);
    GlobalDBFunctions::AddLngField(def, QStringLiteral("Level"), false, false, false);
    mDB->TableDefs().Append(def);
    MyTableDef created = mDB->TableDefs().Item(table);
    auto index = created.CreateIndex(QStringLiteral("PrimaryKey"));
    for (const char* field : {"Term", "Id", "Level"})
        index->AppendField(index->CreateField(QString::fromLatin1(field)));
    index->SetUnique(true);
    created.Indexes().Append(index);
}

void SearchTermTables::Progress(int32_t row, int32_t count) const
{
    const QString text = GlobalX::FormatAt(kProgressTemplate, row, count);
    if (mProgress)
        mProgress(text);
}

QString SearchTermTables::RowPart(int32_t row, int32_t level) const { return mRowParts.value(row).value(level); }

int32_t SearchTermTables::RowPartCount(int32_t row) const
{
    return static_cast<int32_t>(mRowParts.value(row).size());
}

// ---- the query search ----

QStringList SearchTermTables::SearchWords(const QString& text)
{
    QString cleaned = text.trimmed();
    cleaned = GlobalX::ReplaceText(cleaned, QStringLiteral("  "), QStringLiteral(" "));
    cleaned = GlobalX::ReplaceText(cleaned, QStringLiteral(","), QStringLiteral(" "));
    cleaned = GlobalX::ReplaceText(cleaned, QStringLiteral(";"), QStringLiteral(" "));
    cleaned = cleaned.trimmed();
    return cleaned.isEmpty() ? QStringList() : cleaned.split(u' ');
}

int32_t SearchTermTables::AddLines(QStringList& lines, const QString& sql, const QVariantList& values,
                                   const LineOf& line, bool once, int32_t maxRows)
{
    const auto rs = mDB->OpenRecordset(sql, DAOConst::dbOpenDynaset, false, values);
    int32_t count = 0;
    if (maxRows > 0) {
        count = rs->RecordCount2();
        if (count >= maxRows) {
            rs->CloseRS();
            return count;
        }
    }
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString text = line(*rs);
        if (once) {
            if (mShown.Exists(text))
                continue;
            mShown.Add(text, text);
        }
        lines.append(text);
        ++count;
    }
    rs->CloseRS();
    return count;
}

QStringList SearchTermTables::SearchTerms(const QString& text)
{
    const QStringList words = SearchWords(text);
    QStringList lines;
    mShown = TextDictionary(TextDictionary::Compare::Text);
    const auto term = [](MyRecordset& rs) { return Field(rs, "Term"); };
    if (words.isEmpty())
        AddLines(lines,
                 QStringLiteral("SELECT DISTINCT Term FROM DocumentSearchTerms WHERE Level=0 ORDER BY Term"), {},
                 term, false);
    else if (words.size() == 1)
        SearchOneWord(lines, words[0]);
    else if (words.size() == 2)
        SearchTwoWords(lines, words[0], words[1]);
    else if (words.size() == 3)
        SearchThreeWords(lines, words);
    return lines;
}

void SearchTermTables::SearchOneWord(QStringList& lines, const QString& w)
{
    const auto term = [](MyRecordset& rs) { return Field(rs, "Term"); };
    AddLines(lines, QStringLiteral("SELECT DISTINCT Term FROM DocumentSearchTerms WHERE Level=0 AND Term=? ORDER BY Term"),
             {w}, term, false);
    AddLines(lines,
             QStringLiteral("SELECT DISTINCT Term FROM DocumentSearchTerms"
                            " WHERE Level=0 AND Term LIKE ? AND Term<>? ORDER BY Term"),
             {Begins(w), w}, term, false);
    AddLines(lines,
             QStringLiteral("SELECT DISTINCT A.Term AS T, B.Term AS KW FROM DocumentSearchTerms AS A,"
                            " DocumentSearchTerms AS B WHERE A.Id=B.Id AND A.Term LIKE ? AND B.Level=0"
                            " ORDER BY A.Term, B.Term"),
             {Begins(w)}, [](MyRecordset& rs) { return Capitalised(Field(rs, "T")) + u' ' + Field(rs, "KW"); }, true);
    if (!HasProducts() || !mDB->TableDefs().Exists(kProductTable))
        return;
    const QString products = QStringLiteral(" FROM ProductSearchTerms AS S, Products AS P WHERE P.ID=S.Id AND ");
    AddLines(lines,
             QStringLiteral("SELECT P.ProductName, S.Level") + products +
                 QStringLiteral("S.Level=0 AND S.Term=? ORDER BY S.Level, P.ProductName"),
             {w}, ProductLine, true);
    AddLines(lines,
             QStringLiteral("SELECT DISTINCT S.Level, P.ProductName") + products +
                 QStringLiteral("S.Level=0 AND S.Term LIKE ? AND S.Term<>? ORDER BY S.Level, P.ProductName"),
             {Begins(w), w}, ProductLine, true);
    AddLines(lines,
             QStringLiteral("SELECT DISTINCT P.ProductName") + products +
                 QStringLiteral("S.Term=? ORDER BY P.ProductName"),
             {w}, ProductLine, true, kProductStepLimit);
    AddLines(lines,
             QStringLiteral("SELECT DISTINCT P.ProductName") + products +
                 QStringLiteral("S.Term LIKE ? AND S.Term<>? ORDER BY P.ProductName"),
             {Begins(w), w}, ProductLine, true, kProductStepLimit);
}

void SearchTermTables::SearchTwoWords(QStringList& lines, const QString& w1, const QString& w2)
{
    const QString phrase = w1 + QStringLiteral("* ") + w2 + u'*';
    AddLines(lines,
             QStringLiteral("SELECT DISTINCT Term FROM DocumentSearchTerms WHERE Level=0 AND Term LIKE ? ORDER BY Term"),
             {phrase}, [](MyRecordset& rs) { return Field(rs, "Term"); }, false);
    const QString pairs = QStringLiteral(" FROM DocumentSearchTerms AS A, DocumentSearchTerms AS B"
                                         " WHERE A.Id=B.Id AND A.Level<>0 AND B.Level=0 AND A.Term LIKE ?");
    AddLines(lines,
             QStringLiteral("SELECT DISTINCT A.Term AS T, B.Term AS KW") + pairs + QStringLiteral(" ORDER BY A.Term, B.Term"),
             {phrase}, [](MyRecordset& rs) { return Capitalised(Field(rs, "T")) + u' ' + Field(rs, "KW"); }, false);
    AddLines(lines,
             QStringLiteral("SELECT DISTINCT A.Term AS T1, B.Term AS KW") + pairs +
                 QStringLiteral(" AND B.Term LIKE ? ORDER BY A.Term, B.Term"),
             {Begins(w1), Begins(w2)},
             [](MyRecordset& rs) { return Capitalised(Field(rs, "T1")) + u' ' + Capitalised(Field(rs, "KW")); }, false);
    if (!lines.isEmpty())
        return;
    AddLines(lines,
             QStringLiteral("SELECT DISTINCT A.Term AS T1, B.Term AS KW") + pairs +
                 QStringLiteral(" AND B.Term LIKE ? ORDER BY A.Term, B.Term"),
             {Begins(w2), Begins(w1)},
             [](MyRecordset& rs) { return Capitalised(Field(rs, "KW")) + u' ' + Capitalised(Field(rs, "T1")); }, false);
    if (!HasProducts() || !mDB->TableDefs().Exists(kProductTable))
        return;
    AddLines(lines,
             QStringLiteral("SELECT DISTINCT P.ProductName FROM Products AS P, ProductSearchTerms AS A,"
                            " ProductSearchTerms AS B WHERE P.ID=A.Id AND P.ID=B.Id AND A.Term LIKE ?"
                            " AND B.Term LIKE ? ORDER BY P.ProductName"),
             {Begins(w1), Begins(w2)}, ProductLine, false);
}

void SearchTermTables::SearchThreeWords(QStringList& lines, const QStringList& w)
{
    AddLines(lines,
             QStringLiteral("SELECT DISTINCT A.Term AS T1, B.Term AS T2, C.Term AS KW FROM DocumentSearchTerms AS A,"
                            " DocumentSearchTerms AS B, DocumentSearchTerms AS C WHERE A.Id=B.Id AND B.Id=C.Id"
                            " AND A.Term LIKE ? AND B.Term LIKE ? AND C.Term LIKE ?"
                            " AND A.Level<>99 AND B.Level<>99 AND C.Level<>99 ORDER BY A.Term, B.Term, C.Term"),
             {Begins(w[0]), Begins(w[1]), Begins(w[2])},
             [](MyRecordset& rs) {
                 return Capitalised(Field(rs, "T1")) + u' ' + Capitalised(Field(rs, "T2")) + u' ' + Field(rs, "KW");
             },
             false);
    if (!HasProducts() || !mDB->TableDefs().Exists(kProductTable))
        return;
    AddLines(lines,
             QStringLiteral("SELECT DISTINCT P.ProductName FROM Products AS P, ProductSearchTerms AS A,"
                            " ProductSearchTerms AS B, ProductSearchTerms AS C WHERE P.ID=A.Id AND P.ID=B.Id"
                            " AND P.ID=C.Id AND A.Term LIKE ? AND B.Term LIKE ? AND C.Term LIKE ?"
                            " ORDER BY P.ProductName"),
             {Begins(w[0]), Begins(w[1]), Begins(w[2])}, ProductLine, false);
}
