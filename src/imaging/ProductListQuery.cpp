/*
 * Turns what the user typed or picked in the imaging window into parameterised Access statements.
 * ReadFindText sorts the find text: a number is marked for ByIdOrGtin, other text becomes the name
 * condition that Filtered turns into a LIKE pattern through NamePattern. ApplyView sets the part
 * of Filters that a view position stands for, and FullDate reads the photo date. Both statement
 * builders append a value in the same step as its "?", because the values are matched to the
 * placeholders by position alone.
 */
#include "imaging/ProductListQuery.h"

#include "core/DebugMod.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace ProductListQuery {

namespace {

// Id before name, the order of columns 0 and 1 in ProductListModel.
const QString kSelect = QStringLiteral("SELECT Products.ID,Products.ProductName ");
// Begins with a blank because it is joined straight onto the last condition, and must come after
// all of them.
const QString kOrderByName = QStringLiteral(" ORDER BY ProductName");
// A find text of "$$" and more: the rest is a command, not a name.
const QString kCommandMark = QStringLiteral("$$");
// The contributor minimum of the view positions 3 to 7.
constexpr int32_t kContributorMinimum[] = {8, 6, 4, 2, 1};
constexpr int kFirstContributorView = 3;
constexpr int kNewSinceStatusView = 8;

// A number as the user may type it: in the C form or the user's own.
bool ParseNumber(const QString& text, double& number)
{
    // The C form goes first, so "1.5" is one and a half under any locale; "1,5" fails there and is
    // read by a locale with a decimal comma.
    bool ok = false;
    number = text.toDouble(&ok);
    if (!ok)
        number = QLocale().toDouble(text, &ok);
    // Qt also reads "inf" and "nan" as numbers; as find text they stay names.
    return ok && std::isfinite(number);
}

}  // namespace

void ApplyView(int position, Filters& filters)
{
    // The four fields are reset first, so nothing of the previous view survives a change of
    // position. The other filters are left as they are.
    filters.anyPublished = true;
    filters.publishedOnly = false;
    filters.minContributors = 0;
    filters.newSinceStatusChange = false;
    if (position == 1 || position == 2) {
        filters.anyPublished = false;
        filters.publishedOnly = position == 1;
    } else if (position >= kFirstContributorView && position < kNewSinceStatusView) {
        // Position 3 reads index 0 (at least 8 contributors) and position 7 index 4 (at least 1).
        // The bounds of this branch keep the index inside the array, so a new view in this range
        // needs an entry there.
        filters.minContributors = kContributorMinimum[position - kFirstContributorView];
    } else if (position == kNewSinceStatusView) {
        filters.newSinceStatusChange = true;
    }
}

// Escapes while it copies, so that only the stars put in here act as wildcards: "red 5#" becomes
// "*red*5[#]*".
QString NamePattern(const QString& findText)
{
    QString escaped;
    for (const QChar c : findText.trimmed()) {
        if (c == QLatin1Char(' '))
            escaped += QLatin1Char('*');
        else if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#') || c == QLatin1Char('['))
            escaped += QLatin1Char('[') + c + QLatin1Char(']');
        else
            escaped += c;
    }
    // The length is taken before escaping, so a lone "#" still counts as one character and gives
    // "[#]*".
    return findText.trimmed().size() > 1 ? QLatin1Char('*') + escaped + QLatin1Char('*')
                                         : escaped + QLatin1Char('*');
}

// Each of the three food group cases opens the WHERE clause, so every later condition can start
// with AND. With food group 12 and status 3 the values are 12, the country, 3.
Statement Filtered(const Filters& filters, const QString& country)
{
    DebugMod::Proc trace(34110001);
    Statement s;
    s.sql = kSelect;
    if (filters.foodGroupId == -1) {
        s.sql += QStringLiteral(" FROM Products") + QStringLiteral(" WHERE Products.Country=?");
        s.values << country;
    } else if (filters.foodGroupId == -2) {
        s.sql += QStringLiteral(" FROM Products") + QStringLiteral(" WHERE Products.FoodGroupID IS NULL ")
            + QStringLiteral(" AND Products.Country=?");
        s.values << country;
    } else {
        // The join drops products whose food group id has no row in FoodGroups.
        s.sql += QStringLiteral(" FROM Products, FoodGroups") + QStringLiteral(" WHERE products.FoodGroupID= Foodgroups.ID")
            + QStringLiteral(" AND FoodGroupID=? ") + QStringLiteral(" AND Products.Country=?");
        s.values << filters.foodGroupId << country;
    }
    if (filters.status != 0) {
        s.sql += QStringLiteral(" AND Status=? ");
        s.values << filters.status;
    }
    if (filters.newSinceStatusChange)
        s.sql += QStringLiteral(" AND DateLastStatusChange<DateLatestPhoto")
            + QStringLiteral(" AND DateLatestPhoto > DateSerial(2012,1,1) ");
    if (!filters.anyPublished)
        s.sql += filters.publishedOnly ? QStringLiteral(" AND IsPublished=TRUE ") : QStringLiteral(" AND IsPublished=FALSE ");
    if (filters.minContributors > 0) {
        s.sql += QStringLiteral(" AND NumPhotos>=? ");
        s.values << filters.minContributors;
    }
    if (!filters.findText.trimmed().isEmpty()) {
        s.sql += QStringLiteral(" AND Products.ProductName LIKE ? ");
        s.values << NamePattern(filters.findText);
    }
    if (filters.photoDate) {
        // Year, month, day as fixed-width digits sort as text in date order, so a text comparison
        // is enough.
        s.sql += QStringLiteral(" AND Format([DateLatestPhoto],'yyyymmdd') >= ? ");
        s.values << filters.photoDate->toString(QStringLiteral("yyyyMMdd"));
    }
    s.sql += kOrderByName;
    return s;
}

// Seventeen significant digits keep a 13-digit GTIN in plain digits; the default of six would
// write it with an exponent, and the LIKE pattern built from it would match nothing.
QString NumberText(double number)
{
    return QString::number(number, 'g', 17);
}

Statement ByIdOrGtin(double number, const QString& country)
{
    DebugMod::Proc trace(34110002);
    const QString text = NumberText(number);
    Statement s;
    s.sql = kSelect + QStringLiteral(" FROM Products");
    // Short numbers are looked up as ids only: 123456 has six characters, while 1234567 also finds
    // GTINs that begin with it.
    if (text.size() < 7) {
        s.sql += QStringLiteral(" WHERE (Products.Id=? )");
        s.values << number;
    } else {
        // Joining the GTIN to an empty string makes it text, also when it is null, so LIKE can be
        // applied to it.
        s.sql += QStringLiteral(" WHERE (Products.Id=? OR ( '' & Products.GTIN ) LIKE ? )");
        s.values << number << text + QLatin1Char('*');
    }
    s.sql += QStringLiteral(" AND products.Country=? ") + kOrderByName;
    s.values << country;
    return s;
}

Find ReadFindText(const QString& text)
{
    Find find;
    find.nameText = text.trimmed();
    double number = 0;
    // Minus one is not searched as a number and stays a name text.
    if (ParseNumber(find.nameText, number) && number != -1) {
        find.byNumber = true;
        find.number = number;
        return find;
    }
    // A bare "$$" has nothing after the mark and remains a name condition.
    if (find.nameText.startsWith(kCommandMark) && find.nameText.size() > kCommandMark.size()) {
        find.commandText = find.nameText.mid(kCommandMark.size());
        find.nameText.clear();
    }
    return find;
}

std::optional<QDate> FullDate(const QString& text)
{
    QStringList parts = text.split(QLatin1Char('-'));
    if (parts.size() != 3)
        parts = text.split(QLatin1Char('/'));
    if (parts.size() != 3 || parts[2].size() != 4)
        return std::nullopt;
    int numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        numbers[i] = parts[i].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    // The parts come as day, month, year and QDate takes them the other way round: "31-12-2020"
    // gives QDate(2020, 12, 31). "31-02-2020" passes the checks above and is refused by isValid.
    const QDate date(numbers[2], numbers[1], numbers[0]);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

bool IsFullDate(const QString& text) { return FullDate(text).has_value(); }

}  // namespace ProductListQuery
