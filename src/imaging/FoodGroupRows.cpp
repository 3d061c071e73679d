/*
 * Reads one country's food groups from the database for three kinds of list: the leaves, the
 * non-leaf groups that products use, and the tree. All three go through ReadGroups, which keeps
 * usable rows and names the others in leftOut. TreeGroups then also drops groups whose parent was
 * not kept, and LeftOutMessage turns the names into one text.
 */
#include "imaging/FoodGroupRows.h"

#include "core/DebugMod.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"

#include <QSet>

namespace FoodGroupRows {

namespace {

const QString kGroupColumns = QStringLiteral(
    "SELECT FoodGroups.ID,FoodGroups.FoodGroupCode, FoodGroups.FullName, FoodGroups.DisplayName, FoodGroups.IsLeaf ");
const QString kLeafSql = QStringLiteral("SELECT Id,FoodGroupCode, FullName, DisplayName, IsLeaf ")
    + QStringLiteral(" FROM FoodGroups ") + QStringLiteral(" Where FoodGroups.isleaf")
    + QStringLiteral(" AND FoodGroups.Country=? ") + QStringLiteral(" ORDER BY FoodGroups.FoodGroupCode");
// The join returns a group once for each product that uses it: three products give three equal
// rows, in no set order.
const QString kNonLeafSql = kGroupColumns
    + QStringLiteral(" FROM Products INNER JOIN FoodGroups ON (Products.Country = FoodGroups.Country) AND "
                     "(Products.FoodGroupId = FoodGroups.ID)")
    + QStringLiteral(" WHERE Products.Country=? ") + QStringLiteral(" AND FoodGroups.IsLeaf=False");
// The order matters to TreeGroups: as text, "01" sorts before "0101", so a parent is met before
// its children.
const QString kTreeSql = kGroupColumns + QStringLiteral(" FROM FoodGroups ")
    + QStringLiteral(" WHERE FoodGroups.Country=? ") + QStringLiteral(" ORDER BY FoodGroups.FoodGroupCode");

// Blanks around the digits pass, but an empty code fails. The code itself is kept as read,
// untrimmed.
bool IsNumber(const QString& text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

QString Named(const Group& group, const QString& why)
{
    return (group.code + QLatin1Char(' ') + group.fullName).trimmed() + QStringLiteral(": ") + why;
}

// The rows of the query, each kept when its code is a number and its ID is
// neither 0 nor Null.
Load ReadGroups(MyDatabase& db, const QString& sql, const QString& country)
{
    Load load;
    const std::shared_ptr<MyRecordset> rs = db.OpenRecordset(sql, DAOConst::dbOpenSnapshot, false, {country});
    for (; !rs->IsEOF(); rs->MoveNext()) {
        Group group;
        group.id = rs->FValueLng(QStringLiteral("ID"), 0);
        group.code = rs->FValueStr(QStringLiteral("FoodGroupCode"));
        group.fullName = rs->FValueStr(QStringLiteral("FullName"));
        group.isLeaf = rs->FValueBool(QStringLiteral("IsLeaf"), false);
        if (!IsNumber(group.code))
            load.leftOut << Named(group, QStringLiteral("the code is not a number"));
        else if (group.id == 0)
            load.leftOut << Named(group, QStringLiteral("the group has no ID"));
        else
            load.groups.push_back(group);
    }
    rs->CloseRS();
    return load;
}

}  // namespace

// Each level adds two characters: "010203" has the parent "0102", "0102" has "01", and "01" has
// the root.
QString ParentCode(const QString& code)
{
    return code.size() == 2 ? kRootCode : code.left(code.size() - 2);
}

Load LeafGroups(MyDatabase& db, const QString& country)
{
    DebugMod::Proc trace(34112001);
    return ReadGroups(db, kLeafSql, country);
}

Load NonLeafProductGroups(MyDatabase& db, const QString& country)
{
    DebugMod::Proc trace(34112002);
    return ReadGroups(db, kNonLeafSql, country);
}

Load TreeGroups(MyDatabase& db, const QString& country)
{
    DebugMod::Proc trace(34112003);
    Load read = ReadGroups(db, kTreeSql, country);
    Load load;
    load.leftOut = read.leftOut;
    QSet<QString> listed{kRootCode};
    for (const Group& group : read.groups) {
        // A missing group takes its whole branch along: without "0102", "010203" is left out and
        // not listed, so "01020304" goes too. In the result each group follows its parent.
        if (!listed.contains(ParentCode(group.code))) {
            load.leftOut << Named(group, QStringLiteral("its parent group ") + ParentCode(group.code)
                                             + QStringLiteral(" has no row"));
            continue;
        }
        listed.insert(group.code);
        load.groups.push_back(group);
    }
    return load;
}

// Empty text means nothing was left out.
QString LeftOutMessage(const QStringList& leftOut)
{
    if (leftOut.isEmpty())
        return QString();
    return QStringLiteral("These food groups are left out of the food-group lists:\n") + leftOut.join(QLatin1Char('\n'));
}

}  // namespace FoodGroupRows
