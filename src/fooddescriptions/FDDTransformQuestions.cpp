// The preparation alternatives of the foods that can be homemade or bought,
// the category documents and the question codes B1 and R1.

#include "fooddescriptions/FDDTransformFunctionsClass.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"

#include <QDir>

namespace {

const QString kUnknownCodesTag = QStringLiteral("FDDT817871");
// The unknown codes the message lists by name; the rest are counted.
constexpr int kListedUnknownCodes = 20;

// The foods of the study's food groups, with their group's flags.
const QString kGroupRowsSql = QStringLiteral(
    "SELECT d.Id,d.Name AS Name,d.Description AS Description,fg.IsHomemadeOrCommercial,fg.Additions as additions "
    "FROM Documents as d, AUSNUTFoodGroups as fg WHERE d.foodgroup=fg.id");

// One document joined with its food group. The first three fields come from the document, the last
// two from the group, so foods of one group repeat the same flag and additions.
struct GroupRow {
    int32_t id;
    QString name;
    // Holds the document's own question codes as text; ApplyQuestions parses it with the same
    // function as additions.
    QString description;
    bool homemadeOrCommercial;
    QString additions;
};

// The join passes over documents whose food group matches no row of the group table. All rows are
// in memory and the recordset is closed before a caller begins to update Documents.
QList<GroupRow> ReadGroupRows(MyDatabase& db)
{
    QList<GroupRow> rows;
    const auto rs = db.OpenRecordset(kGroupRowsSql, DAOConst::dbOpenSnapshot);
    for (; !rs->IsEOF(); rs->MoveNext())
        rows.append({rs->FValueLng(QStringLiteral("Id"), 0), rs->FValueStr(QStringLiteral("Name")),
                     rs->FValueStr(QStringLiteral("Description")),
                     rs->FValueBool(QStringLiteral("IsHomemadeOrCommercial"), false),
                     rs->FValueStr(QStringLiteral("additions"))});
    rs->CloseRS();
    return rows;
}

struct CategoryDocument {
    const char* name;
    const char* code;
};

// Commas separate terms here as in any document name, so "takeaway~restaurant~cafe" uses tildes to
// remain one term.
const CategoryDocument kCategoryDocuments[] = {
    {"Recipe,Packaged", "B1"},   {"Recipe,takeaway~restaurant~cafe", "W"}, {"Recipe,homemade", "R1"},
    {"Supplement", "B1"},        {"Snack Food", "B1"},                      {"Vegetable", "TY"},
    {"Drink,Packaged", "B1"},    {"Drink,takeaway~restaurant~cafe", "W"},  {"Drink,homemade", "R1"},
};

}  // namespace

// Offers each kind of preparation that no exclusion list rules out for this name. With nothing
// excluded the term is "homemade/packaged/takeaway~restaurant~cafe"; its slashes are what
// SplitSlashTerm later turns into one food per alternative.
QString FDDTransformFunctionsClass::PreparationTerm(const QString& name, bool flag) const
{
    if (!flag)
        return QString();
    QStringList collected;
    // The lists are not in the order of the terms: index 0 belongs to homemade, 2 to packaged and
    // 1 to takeaway. Reordering one side alone would exclude the wrong kind.
    if (!HasTermInList(name, m_preparationExclusionLists[0]))
        collected << QStringLiteral("homemade");
    if (!HasTermInList(name, m_preparationExclusionLists[2]))
        collected << QStringLiteral("packaged");
    if (!HasTermInList(name, m_preparationExclusionLists[1]))
        collected << QStringLiteral("takeaway~restaurant~cafe");
    // A single remaining kind is no choice, so the result is empty and the caller leaves the name
    // unchanged.
    return collected.size() >= 2 ? collected.join(QLatin1Char('/')) : QString();
}

void FDDTransformFunctionsClass::ApplyHomemadeCommercialTransform()
{
    DebugMod::Proc trace(28123001);
    for (const GroupRow& row : ReadGroupRows(*Db().DB())) {
        const QString term = PreparationTerm(row.name, row.homemadeOrCommercial);
        if (!term.isEmpty())
            WriteName(row.id, row.name + QLatin1Char(',') + term);
    }
}

void FDDTransformFunctionsClass::AddCategoryDocuments()
{
    DebugMod::Proc trace(28123002);
    for (const CategoryDocument& category : kCategoryDocuments)
        CopyDoc(QString::fromLatin1(category.name).toUpper(), Db().docid(QStringLiteral("Food")),
                QStringLiteral("Categories"), QString::fromLatin1(category.code).toUpper());
}

// The recipe list is asked first, so a name with terms from both lists gives only the recipe bit.
// Zero means that the name says nothing about a question.
int32_t FDDTransformFunctionsClass::QuestionFlagsFromName(const QString& name) const
{
    if (HasTermInList(name, m_questionTermLists[0]))
        return kRecipeBit;
    if (HasTermInList(name, m_questionTermLists[2]))
        return kPackagedBit;
    return 0;
}

// Both bits can meet because ApplyQuestions joins group, name and existing codes: a group's B1 and
// a name's R1 leave R1 alone. Other bits pass unchanged.
int32_t FDDTransformFunctionsClass::ResolveQuestionFlags(int32_t bits)
{
    // A homemade food asks for its recipe, not for its packet.
    if ((bits & kPackagedBit) && (bits & kRecipeBit))
        return bits & ~kPackagedBit;
    return bits;
}

// Each code carries its own spaces and semicolon, so R1 alone reads " R1; " and no bits give an
// empty text.
QString FDDTransformFunctionsClass::QuestionCodesText(int32_t bits)
{
    QString text;
    if (bits & kPackagedBit)
        text += QStringLiteral(" B1; ");
    if (bits & kRecipeBit)
        text += QStringLiteral(" R1; ");
    return text;
}

void FDDTransformFunctionsClass::ApplyQuestions()
{
    DebugMod::Proc trace(28123003);
    // The list is a member and would otherwise carry the entries of an earlier run into this run's
    // warning.
    m_unknownCodes.clear();
    // Parses one code text and notes it under the food's name if it holds an unknown code. As it
    // runs for each food, an unknown code in a group's additions is noted once for every food of
    // that group.
    const auto codeBits = [this](const GroupRow& row, const QString& codes) {
        bool valid = true;
        const int32_t bits = GlobalX::NormaliseCodeList(codes, valid);
        if (!valid)
            m_unknownCodes << row.name + QStringLiteral(": ") + codes;
        return bits;
    };
    for (const GroupRow& row : ReadGroupRows(*Db().DB())) {
        const int32_t groupBits = codeBits(row, row.additions);
        const int32_t oldBits = codeBits(row, row.description);
        int32_t bits = groupBits | QuestionFlagsFromName(row.name) | oldBits;
        // Nothing is written when group and name add no bit to what the description already has;
        // such a description also keeps its exact spelling.
        if (bits == oldBits || bits == 0)
            continue;
        bits = ResolveQuestionFlags(bits);
        Db().DB()->Execute(QStringLiteral("UPDATE Documents SET Description = ? WHERE Id = ?"),
                           {QuestionCodesText(bits), row.id});
    }
    if (m_unknownCodes.isEmpty())
        return;
    // With 27 unknown entries the message lists 20 and ends with "and 7 more".
    QStringList listed = m_unknownCodes.mid(0, kListedUnknownCodes);
    if (m_unknownCodes.size() > kListedUnknownCodes)
        listed << GlobalX::FormatAt(QStringLiteral("and @ more"), m_unknownCodes.size() - kListedUnknownCodes);
    GlobalX::ShowWarning(GlobalX::FormatAt(QStringLiteral("Question codes that are not known were passed over; the "
                                                          "known codes of the same texts count (@):\n\n@"),
                                           kUnknownCodesTag, listed.join(QLatin1Char('\n'))));
}

// Chooses its foods by the first term of the name, without the join to the food groups. The flags
// come from the name alone and replace the description; a sandwich whose name gives no flag keeps
// the one it has.
void FDDTransformFunctionsClass::SetSandwichQuestions()
{
    DebugMod::Proc trace(28123004);
    for (const NamedRow& row : ReadNamedRows(QStringLiteral("SELECT Id, Name FROM Documents WHERE Name like 'sandwich,*' "))) {
        const int32_t bits = QuestionFlagsFromName(row.name);
        if (bits != 0)
            Db().DB()->Execute(QStringLiteral("UPDATE Documents SET Description = ? WHERE Id = ?"),
                               {QuestionCodesText(bits), row.id});
    }
}

void FDDTransformFunctionsClass::ApplySemanticAnalysisForQuestionsPatch()
{
    DebugMod::Proc trace(28123005);
    const QString copy = QDir(WorkingFolder()).filePath(kFixedCopyName);
    CopyDatabaseFile(WorkingPath(), copy, true);
    WithWorkingDatabase(copy, [] {});
}
