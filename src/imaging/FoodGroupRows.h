#pragma once
// The food groups of a country as the imaging window lists them: the leaf
// groups of the filter, the non-leaf groups that products were classified
// into, and every group for the tree, in code order.
//
// A group row whose code is not a number, whose ID is 0 or Null, or (for
// the tree) whose parent code has no row is left out and named, so that one
// faulty row never keeps the others from the lists.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class MyDatabase;

namespace FoodGroupRows {

struct Group {
    int32_t id = 0;
    QString code;
    QString fullName;
    bool isLeaf = false;
};

struct Load {
    std::vector<Group> groups;  // in the query's order
    QStringList leftOut;        // "<code> <name>: <why>" of each row left out
};

// The code of the root of the tree, and its node's text.
inline const QString kRootCode = QStringLiteral("00");
inline const QString kRootText = QStringLiteral("Not Classified");

// The country's leaf groups in code order.
Load LeafGroups(MyDatabase& db, const QString& country);
// One entry per product of the country classified into a non-leaf group.
Load NonLeafProductGroups(MyDatabase& db, const QString& country);
// Every group of the country in code order whose parent is listed before it.
Load TreeGroups(MyDatabase& db, const QString& country);

// "00" for a two-digit code, otherwise the code without its last two digits.
QString ParentCode(const QString& code);
// The message that names the rows left out; "" when none was.
QString LeftOutMessage(const QStringList& leftOut);

}  // namespace FoodGroupRows
