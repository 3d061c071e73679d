#pragma once
// The statements behind the imaging window's product list: the filter query
// over the country's products and the search by product id or GTIN, with
// the rules that read the find box and the photo-date box.
//
// Every value the user gives (the find text, the number, the country, the
// date) is bound, never pasted into the statement. In the find text "*",
// "?", "#" and "[" match themselves; only the pattern built around it (a
// blank stands for any run of characters, the name is looked for anywhere
// in the name, or at its start for one character) has wildcards.

#include <QDate>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

namespace ProductListQuery {

// The filters of the list, as the window's controls give them.
struct Filters {
    QString findText;              // trimmed; empty: no name condition
    QString commandText;           // the text after "$$"; read and not used
    int32_t foodGroupId = -1;      // -1 all categories, -2 not classified, else FoodGroups.ID
    int32_t status = 0;            // 0 every status
    bool anyPublished = true;
    bool publishedOnly = false;
    int32_t minContributors = 0;   // NumPhotos at least this, when above 0
    std::optional<QDate> photoDate;
    bool newSinceStatusChange = false;
};

// The view drop-down's entries, by position.
constexpr int kViewCount = 9;
// Sets the published condition, the contributor minimum or the new-since
// flag of the position (0 or -1: none of them).
void ApplyView(int position, Filters& filters);

struct Statement {
    QString sql;          // Access dialect, "?" for each value
    QVariantList values;  // in the order of their "?"
};

Statement Filtered(const Filters& filters, const QString& country);
Statement ByIdOrGtin(double number, const QString& country);
// The name pattern of a find text: blanks as "*", the special characters
// of a pattern as themselves, "*text*" (one character: "text*").
QString NamePattern(const QString& findText);

// What the find box asks for.
struct Find {
    bool byNumber = false;  // a number other than -1: the id or GTIN search
    double number = 0;
    QString nameText;       // the name condition's text ("" for none)
    QString commandText;
};
Find ReadFindText(const QString& text);
// The number written as text: 0093 is "93", 12.0 is "12".
QString NumberText(double number);

// Day, month and four-digit year separated by "-" or "/", a real date.
bool IsFullDate(const QString& text);
// The date of a full date; nothing otherwise.
std::optional<QDate> FullDate(const QString& text);

}  // namespace ProductListQuery
