#pragma once
// What the Word publisher tool window knows and does without a window: the
// bound document window, the document session standing for Word, the
// working document of the running command and the item values; the access
// operations every command stands on, the document variables that bind a
// Word document to a database document, the reading of field codes and
// item codes, and the insertion of one item.
//
// The tool window (Word97PublisherToolWindow) shows it. An item is one
// named value of the database document placed in the Word document: its
// first occurrence a bookmark named by the item code over the value's text,
// every later one a REF field to that bookmark.

#include "platform/DocxSession.h"
#include "publishing/Word97GraphSheet.h"

#include <QHash>
#include <QSet>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>

class KalorvaneCC1;
class nutrient;

class Word97PublisherModel {
public:
    // The module name the window's errors are reported with.
    static const QString kModule;
    static const QString kNoLocation;     // "Unable to insert data at this location"
    static const QString kEndOfTable;     // "Unable to insert data at end of table"

    // ---- The tool window's state ----
    QPointer<KalorvaneCC1> KVDoc;         // the bound document window
    DocxDocumentPtr WordDoc;              // the working document of the running command
    QPointer<DocxSession> mWordApp;       // the session the window is attached to
    QHash<QString, QString> ItemValues;   // item code -> text
    // The items whose text now is a warning the label window shows in red:
    // they are written in the same red.
    QSet<QString> WarningItems;
    // The line naming the foods that cannot be found, above a panel.
    static const QString kUnfoundFoodsItem;
    // The allergens of unknown status, after the Contains statement.
    static const QString kUnknownAllergensItem;

    // Stores text under the item code, an empty text as one blank.
    void SetItemValue(const QString& code, const QString& text);
    // Stores a warning's text; the item is red while the text is not empty.
    void SetWarningItemValue(const QString& code, const QString& text);
    // A warning item's text at the range in red while it warns, in the
    // document's own colour once it does not; other items keep the
    // formatting the user gave them.
    void ColourItem(const QString& code, DocxRange range) const;

    // ---- Item buttons and item values (Word97PublisherModelValues.cpp) ----
    // The buttons' codes and captions, in order, for a window of that style.
    struct ItemButton {
        QString code;
        QString caption;
    };
    static QList<ItemButton> ItemButtonsFor(int32_t style, bool isMenuvale);
    // Whether the bound document window offers the item.
    bool IsItemAvailable(const QString& code) const;
    // The working document's "$" + code variable; False when missing.
    bool IsItemEnabled(const QString& code) const;
    // The caption of an item button after a refresh; current when the
    // caption stays as it is.
    QString ItemCaption(const QString& code, const QString& current) const;
    // Rebuilds the item values from the bound document window and writes
    // the binding variables into the working document.
    void RefreshItemValues();
    // The eight reference-value items of the nutrient, from the window's RDIS.
    void SetReferenceValueItems(int32_t nutrientId);
    // The food list entries from the grid's cells: rows 1 to foodCount,
    // cell(row, column) giving the text; row 0 is the header.
    void SetFoodListItems(int32_t foodCount, const std::function<QString(int32_t, int32_t)>& cell);
    // The working document's ISDIET; True when missing or no truth value.
    bool IsDietDocument() const;
    // The texts of analysed values, goals and reference values.
    static QString AnalysedValueText(float value, bool isRatio);
    static QString GoalText(float value, bool isRatio);
    static QString PercentText(float percent);
    static QString ReferenceValueText(float value);
    // The analysed value the reference percentages are taken of, with its
    // unit: "7.99 g" (the two held together), "?" when unknown.
    static QString AmountText(float value, bool isRatio, const QString& units);
    // The grid columns of the food list entries.
    static const QList<int32_t> kFoodListColumns;
    // The number of food items of the bound document window.
    int32_t FoodItemCount() const;

    // ---- Binding, new and converted documents, the update pass (Word97PublisherModelUpdate.cpp) ----
    static const QString kNewDocumentRefused;   // "Cannot update using a new Kalorvane document." ...
    static const QString kNotUpdated;           // "Document could not be updated."
    // The document's DOCID as a whole number (a decimal part rounded); -1
    // when the document is none or the text is empty or no number.
    int32_t GetDocId(const DocxDocumentPtr& document) const;
    int32_t GetWordDocId() const { return GetDocId(WordDoc); }
    // The leading number of a version text; 0 when there is none.
    static float GetWordVersion(const QString& versionText);
    // True: saves the view's shading of fields, bookmarks and marks and
    // switches them off while a long edit runs; False: restores them.
    void SuspendWordDisplay(bool suspend);
    // Prepares the working document for the bound document window: unbound
    // variables, a first update pass and the title.
    void CreateNewDocument(const DocxDocumentPtr& document);
    // DOCVARIABLE fields become items; the binding variables alone stay.
    void ConvertDocument(const DocxDocumentPtr& document);
    void DeleteOtherVariables(const DocxDocumentPtr& document);
    // The update command over the working document.
    void UpdateDocument();
    void UpdateDocTest() { UpdateDocument(); }
    // The document's window names its file and, in brackets, the food
    // database document it publishes: "Apple pie.docx  [Apple pie]".
    void NameWindow(const DocxDocumentPtr& document) const;
    // The document window's name and user id, as a document title.
    QString DocumentTitle() const;
    // Every food-list table of the document, told on the progress window.
    void UpdateFoodLists(const DocxDocumentPtr& document);
    static bool IsFoodListTable(const DocxTable& table);
    // REF fields whose bookmark is gone become the item itself.
    void RepairReferenceFields(const DocxDocumentPtr& document);
    // Bookmarked texts differing from their item value are rewritten, each
    // bookmark at most once a pass.
    void RefreshBookmarkedValues(const DocxDocumentPtr& document);

    // ---- Analyses tables and their columns (Word97PublisherModelTables.cpp) ----
    static const QString kTableInTable;   // "Cannot create a new table within another table."
    static const QString kMergedTable;    // "Unable to create new table: you cannot create a table ..."
    // One column an analyses table can hold: its bit in a column set, its
    // header and the prefix of its items.
    struct AnalysesColumn {
        int32_t bit;
        QString caption;
        QString prefix;
    };
    // The column of the amounts beside the reference values' percentages.
    static constexpr int32_t kAmountColumn = 65536;
    // The columns, in the order a table holds them.
    static const QList<AnalysesColumn>& AnalysesColumns();
    // The columns a set asks for: 0 the default set (Nutrient, Avg/Day, RDI
    // and RDI(%) for a diet, Nutrient, Per Serve and Per 100g otherwise),
    // any other set with the name column added.
    static int32_t AnalysesColumnSet(int32_t columnSet, bool isDiet);
    // Whether the nutrient makes a row: enabled for view and the database,
    // and admitted by a bit of the row filter.
    bool IsAnalysesRow(const nutrient& n, int32_t rowFilter) const;
    // The selection lies in a table; False without a session or a selection.
    bool IsSelectionInTable() const;
    // The table of the filter's nutrients and the set's columns, added at
    // the selection; null when none was made (the selection in a table).
    DocxTable BuildAnalysesTable(int32_t rowFilter, int32_t columnSet);
    // The analyses table command: the table fitted to its texts, the
    // insertion point after it.
    void InsertAnalysesTable(int32_t rowFilter, int32_t columnSet);
    // A column of the items prefix_code_<nutrient id> headed by header, at
    // the selection's column of the table holding it.
    void InsertColumn(const QString& prefix, const QString& code, const QString& header);
    // The same into column number column of the table; a number beyond the
    // table's columns adds the column at its right end.
    void InsertColumnAt(const DocxTable& table, int column, const QString& prefix, const QString& code, const QString& header);
    // Deletes the column holding the selection, with its items.
    void DeleteColumn();

    // ---- The food list table (Word97PublisherModelFoodList.cpp) ----
    static const QString kNoFoodListColumn;   // "Unable to create the food list table: no food-item column is shown."
    // The grid columns the table shows, from the left: Day and Meal of a
    // food record, Food, Quantity and Note, each while the grid shows it.
    QList<int32_t> FoodListTableColumns() const;
    int32_t CountFoodListColumns() const;
    // The number of the first row holding an item (bookmark or REF field)
    // of that prefix (without regard to case); 0 when none does.
    static int FindRowByItemPrefix(const DocxTable& table, const QString& prefix);
    // The food list table at the selection, one data row per food item.
    void InsertFoodListTable();
    // One data row per food item: rows copied from the last, or deleted
    // from the bottom.
    void ResizeFoodListTable(const DocxTable& table);
    // Rows copied from the last until the last carries number last; each
    // copy's items renumbered.
    void SetTableDataRows(const DocxTable& table, int32_t last);

    // ---- The nutrition information panel, serves, yield and person items (Word97PublisherModelPanel.cpp) ----
    static const QString kNutritionInformation;   // "NUTRITION INFORMATION"
    // The panel command: refused in a table.
    void InsertNIP();
    // The panel of the bound document's label at the selection; null when
    // none was made.
    DocxTable BuildNutritionPanel();
    // The item at the selection, then its unit text; refused at an
    // end-of-row mark.
    void InsertItemWithUnit(const QString& code, const QString& unit, bool addSpace);
    // "Number of Serves:" and "Serve Weight:" each with its item on a line.
    void InsertServesWithCaptions();
    // "Yield Weight:" and "Yield Percent:" each with its item on a line.
    void InsertYieldWithCaptions();
    // The stored document "Word/Graphs/<name>.docx" of the program's
    // folder pasted at the selection.
    void PasteGraphDocument(const QString& name);
    // A REF field to the bookmark at the range (or the selection).
    DocxField InsertBookmarkReference(const DocxDocumentPtr& document, const QString& bookmark, DocxRange range, bool addSpace);
    // The selection lies in a table; False for none or when asking fails.
    static bool IsInTable(const DocxRange& selection);

    // ---- Graphs (Word97PublisherModelGraphs.cpp) ----
    static const QString kGraphFailed;   // "Unable to insert graph: "
    // The size of a graph in the document, in points.
    static constexpr double kGraphWidth = 432.0;
    static constexpr double kGraphHeight = 288.0;
    // The graph of that kind (a caption of the Graphs menu) at the selection.
    void InsertGraph(const QString& kind);
    // Every graph of the document refilled and drawn again; other pictures are left.
    void UpdateGraphs(const DocxDocumentPtr& document);
    // Picture index (counted from 1) refilled from its sheet's kind and drawn again.
    void RefreshGraph(const DocxDocumentPtr& document, int index, Word97GraphSheet sheet);
    // The sheet refilled for its kind from the bound document window.
    void FillGraphDataSheet(Word97GraphSheet& sheet);
    // The value plotted for the nutrient in a graph of that kind, and
    // whether the nutrient belongs in it.
    static void GetGraphValue(const QString& kind, KalorvaneCC1& window, const nutrient& n, float& value, bool& include);
    // The graph's picture as PNG: horizontal bars, the kind as title.
    static QByteArray GraphPicture(const Word97GraphSheet& sheet);

    // ---- Access operations ----
    // The session set and answering; never raises.
    bool IsWordAlive() const;
    // The session, asserted set and answering.
    DocxSession* GetWordApp() const;
    // The session's selection, the working document activated first when
    // the active document's name differs from it (without regard to case).
    DocxRange GetWordSelection() const;
    // Pins the active document as the working document and suspends the
    // session's screen updating.
    void BeginWordUpdate();
    // Resumes screen updating when the session answers; clears the working document.
    void EndWordUpdate();
    void DeleteAllBookmarks();
    // The error handler of the window's commands (call it inside the catch
    // block): detaches the window from the session, then shows an error of
    // the document layer (a file that cannot be read, saved or parsed)
    // naming the file, and hands any other error to the central handler.
    void ReportFormError(const QString& routine);

    // ---- The working document ----
    // The document set and answering its name.
    bool IsWordDocAlive(const DocxDocumentPtr& document) const;
    DocxDocumentPtr GetActiveWordDoc() const;
    bool HasActiveWordDoc() const;
    bool HasActiveAndWorkingDoc() const;
    // The working document, asserted to answer.
    DocxDocumentPtr WorkingDoc() const;
    bool IsWorkingDocTemplate() const;

    // ---- Items ----
    // Inserts the item at the range (or the selection): a bookmark for its
    // first occurrence, which is returned; a REF field for a later one; its
    // value again in a range holding its bookmark; plain text in the second
    // product when plainInMenuvale.
    DocxBookmark InsertItem(const QString& code, DocxRange range, bool addSpace, bool plainInMenuvale);
    // Writes the item's text (its code in angle brackets in a template) and
    // bookmarks it; with addSpace a blank follows and the insertion point
    // moves after it.
    DocxBookmark InsertBookmarkedItem(const DocxDocumentPtr& document, const QString& code, DocxRange range, bool addSpace);
    // The item at the start of the cell, followed by one blank.
    void InsertItemInCell(const DocxCell& cell, const QString& code);
    // "(", ")", "," and "$" become "_", and one trailing "_" goes.
    static QString MakeBookmarkName(const QString& text);

    // ---- Document variables ----
    bool DocVariableExists(const DocxDocumentPtr& document, const QString& name) const;
    // The variable's text; "" when it does not exist.
    QString GetDocVariable(const DocxDocumentPtr& document, const QString& name) const;
    bool HasDocVariable(const QString& name) const;
    // Writes the working document's variable (" " for an empty value),
    // adding it when missing.
    void SetDocVariable(const QString& name, const QString& value);
    // "True" and "False" convert; anything else gives the default.
    bool GetDocVariableBoolean(const QString& name, bool defaultValue) const;
    void SetDocVariableBoolean(const QString& name, bool value);
    // The document's DOCID as a whole number; -1 when missing, blank or not a number.
    int32_t GetBoundDocId(const DocxDocumentPtr& document) const;
    // Asks the bound document window to open the database document the
    // working document is bound to, or tells why it cannot.
    void OpenBoundDocument();
    // Adds a variable (its own name as the text when value is empty); one
    // that exists already is left.
    void AddDocVariable(const DocxDocumentPtr& document, const QString& name, const QString& value);
    void DeleteAllDocVariables(const DocxDocumentPtr& document);

    // ---- Field codes and item codes ----
    // The variable named by a DOCVARIABLE field; "" for any other field.
    static QString GetDocVariableFieldName(const DocxField& field);
    // The bookmark named by a REF field; "" for any other field.
    static QString GetRefFieldName(const DocxField& field);
    // Whether the field's code, after " DOCVARIABLE ", begins with the name and a blank.
    static bool IsDocVariableFieldFor(const DocxField& field, const QString& name);
    static QString ItemCodePrefix(const QString& code);
    static QString ItemCodePart2(const QString& code);
    static QString ItemCodePart3(const QString& code);
    // The table holds a bookmark and its first one's prefix is "A".
    static bool IsAnalysisTable(const DocxTable& table);

private:
    struct DisplaySettings {
        bool shadeFields = true;
        bool shadeBookmarks = true;
        bool showMarks = true;
    };
    DisplaySettings m_savedDisplay;
    void SetItemValues(int32_t nutrientId, bool isRatio);
    // The ingredients of the document's totals, heaviest first: name, a
    // tab, the weight as a percentage of the total and a carriage return each.
    QString IngredientLines() const;

    QString ItemValue(const QString& code) const { return ItemValues.value(code); }
    // The first data row of a food list table: the first holding an "FL"
    // item, else the one below the "FLH" header.
    static int FirstFoodListRow(const DocxTable& table);
    // The food list items of a row renumbered to number; other bookmarks
    // and fields of the row are left as they are.
    void RenumberFoodListRow(const DocxRow& row, int32_t number);
    // The one table the selection touches and the column number at its
    // start; null when it touches none or several, or gives no column.
    DocxTable SelectedTableColumn(int& column) const;
    // Lines of a caption, a tab, an item and its unit at the selection,
    // each ended by a paragraph mark; refused at an end-of-row mark.
    struct CaptionedItem {
        QString caption;
        QString code;
        bool addSpace;
        QString unit;
    };
    void InsertCaptionedItems(const QList<CaptionedItem>& lines);
    // A range of its own over the selection's text.
    DocxRange SelectionRange() const;
};
