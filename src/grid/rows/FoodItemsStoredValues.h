#pragma once
// The food-items grid's values as a document keeps them, with no window:
// the rows ("Foods", a list of texts), the column widths and names
// ("FoodGridColWidths", "FoodGridColNames", read by FoodItemsColumnLayout)
// and the interview's signed pass ("RecallPass"). Reading checks what another
// tool may have written: a pass that is no interview's is read as the quick
// list's, and the log says so.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

#include <cstdint>
#include <functional>

class FoodItemsModel;

struct FoodItemsStoredValues {
    // Element 0 the layout mark, then the header row and the used rows.
    QStringList foods;
    QVariant widths;
    QVariant names;
    // Signed: a negative pass is a finished one.
    int32_t pass = 0;

    // A document value by name; Null when the document has none.
    using Getter = std::function<QVariant(QStringView name)>;
    using Setter = std::function<void(const QString& name, const QVariant& value)>;

    // The values of a document; a Foods value that is no list is a fault of
    // the caller's document and raises.
    static FoodItemsStoredValues Read(const Getter& value);
    // The widths, names and pass into a document, the pass as a 16-bit
    // integer; the rows are the open document's to store.
    void Write(const Setter& setValue) const;

    // The pass a document's stored value stands for.
    static int32_t ReadPass(const QVariant& stored);

    // What a document stores of the rows, the captions' row first: each used
    // row's typed and resolved cells, then which columns are hidden. Two
    // equal forms store the same rows. The nutrient column and those after
    // it only show figures of the chosen nutrient, worked out from the cells
    // before them.
    static QStringList RowsForm(const FoodItemsModel& rows);

    // ---- Rows loaded from a document (FoodItemsModel::Load of a Foods value) ---------------------
    // The loaded rows of foods as the grid shows them: a header caption left
    // empty or as a placeholder in brackets takes the column's own (caption),
    // the Note column's none while notes are hidden; each stored row shows a
    // compound food bold and no food picture; every day and meal gets a
    // heading row of its own.
    static void ShowLoadedRows(FoodItemsModel& rows, const QStringList& foods, bool notesHidden,
                               const std::function<QString(int32_t col)>& caption);
    // Loaded rows of foods written in the older layout (element 0 "1") put
    // into the current one, quantityCaption heading the quantity column the
    // measures joined; rows of the current layout stay as they are.
    static void ConvertOlderLayout(FoodItemsModel& rows, const QStringList& foods, const QString& quantityCaption);
};
