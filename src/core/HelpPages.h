#pragma once
// The help pages of the main tasks, and which window each explains. A
// window names its page with SetPage; F1 pressed anywhere in it opens that
// page (the help layer installs the key). The pages ship with the help of
// each product; a page a product's help lacks is taken from the program's
// own.

#include <QString>

class QWidget;

namespace HelpPages {

inline const QString kContents = QStringLiteral("index.htm");
// A recipe, its analysis and its nutrition label.
inline const QString kRecipe = QStringLiteral("recipes.htm");
// A food record of a client against her reference values.
inline const QString kFoodRecord = QStringLiteral("food-records.htm");
// A 24-hour recall interview.
inline const QString kRecall = QStringLiteral("recalls.htm");
// A diet-history interview: a usual day's meals, how often and how much.
inline const QString kDietHistory = QStringLiteral("diet-history.htm");
// A food composition table imported into a database.
inline const QString kImport = QStringLiteral("importing.htm");
// A database published as a data source, labelling information or a report.
inline const QString kPublishing = QStringLiteral("publishing.htm");

// Names the page that explains the window.
void SetPage(QWidget* window, const QString& page);
// The page named by the widget or the nearest window it lies in; "" when
// none names one.
QString PageOf(const QWidget* widget);

}  // namespace HelpPages
