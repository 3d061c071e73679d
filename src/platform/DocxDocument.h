#pragma once
// A Word document (.docx) or template (.dotx) as the program fills it: the
// body as a stream of characters with ranges over it, bookmarks, fields,
// tables, document variables and the built-in "Title". The operations are
// those the Word publisher performs, under the names it uses; what the
// program does not change (styles, headers, pictures, formatting) is
// written back as it was read.
//
// Handles (DocxRange, DocxBookmark, DocxField, DocxTable, DocxRow, DocxCell,
// DocxColumn) keep their document alive; ranges follow the edits made
// through any of them. Once the document is closed every call through a
// handle raises Docx::ErrNum::ObjectDeleted, the way a document of a word
// processor that is gone answers. Failures raise KvError with the source
// Docx::kErrorSource and a description naming the file.

#include "platform/DocxPackage.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>
#include <vector>

class DocxDocument;
class DocxSession;
class DocxBookmark;
class DocxField;
class DocxTable;
namespace Docx {
struct Body;
}

// The positions of a range; the document moves them as it changes.
struct DocxRangeState {
    int start = 0;
    int end = 0;
};

// A run's font: its name and size (points), bold, italic and the colour of
// its text (invalid for the document's own).
struct DocxFont {
    QString name;
    double size = 0;
    bool bold = false;
    bool italic = false;
    QColor colour;
};

// How a table stands: its columns' widths, which rules it has, the room
// round its cells' text and its place between the margins. The table is as
// wide as its columns and keeps their widths.
struct DocxTableLook {
    QVector<int> widths;       // twips, one a column
    QVector<bool> oneLine;     // the columns whose cells keep their text on one line
    bool frame = false;        // a rule round the table
    bool rowRules = false;     // rules between the rows
    bool columnRules = false;  // rules between the columns
    int cellMargin = 0;        // twips, left and right of a cell's text
    int cellMarginTop = 0;     // twips, above and below it
    int alignment = 0;         // 0 at the left margin, 1 at the right, 2 centred
    bool openTop = false;      // no rule along its top: it continues the framed table just above it
};

class DocxRange {
public:
    // What Information answers.
    static constexpr int kWithInTable = 12;
    static constexpr int kStartOfRangeColumnNumber = 16;

    DocxRange() = default;
    DocxRange(std::shared_ptr<DocxDocument> document, std::shared_ptr<DocxRangeState> state)
        : m_document(std::move(document)), m_state(std::move(state)) {}

    bool IsNull() const { return !m_document; }
    DocxDocument& Document() const;
    int Start() const;
    int End() const;
    void SetRange(int start, int end);

    // The text shown: field results, never field codes; a paragraph mark
    // reads "\r", cell and end-of-row marks "\a".
    QString Text() const;
    // Replaces the range's text; the range then covers the new text. "\r"
    // and "\n" start new paragraphs.
    void SetText(const QString& text);
    // Inserts after the range, which grows to cover the text.
    void InsertAfter(const QString& text);
    // Collapses to the range's end (or its start).
    void Collapse(bool toEnd = true);
    // Deletes the range's text (a collapsed range the character after it);
    // table structure stays unless whole rows are covered.
    void Delete();
    // Replaces the range with a paragraph mark, which the range then covers.
    void InsertParagraph();
    // Inserts a paragraph mark after the range, which grows to cover it.
    void InsertParagraphAfter();
    // The range's text in bold, italic, both or neither, in place of the
    // character formatting it had.
    void SetFontStyle(bool bold, bool italic);
    // The range's text in the font, in place of the character formatting
    // it had.
    void SetFont(const DocxFont& font);
    // The paragraphs the range touches aligned (0 left, 1 right, 2
    // centred, 3 justified), with no room before or after them and single
    // lines; an exact line height (twips) when one is given, which an
    // empty paragraph takes as its whole height.
    void SetParagraphLayout(int alignment, int exactLineHeight = 0);
    // Collapses to the end and moves count characters further.
    void MoveRight(int count = 1);
    // kWithInTable: whether the start lies in a table; kStartOfRangeColumnNumber:
    // the table column at the start, -1 outside a table.
    QVariant Information(int type) const;
    bool IsEndOfRowMark() const;
    // Makes the range the document's selection.
    void Select() const;

    QList<DocxBookmark> Bookmarks() const;
    QList<DocxField> Fields() const;
    QList<DocxTable> Tables() const;

    // The range's content onto the layer's clipboard, and the clipboard's
    // content at the range: copied rows go in above the row at the range.
    // The copy brings its bookmarks along where the document holds none of
    // their names, as a word processor keeps a name once a document.
    void Copy() const;
    void Paste();

    bool operator==(const DocxRange& other) const { return m_state == other.m_state; }

private:
    friend class DocxDocument;
    std::shared_ptr<DocxDocument> m_document;
    std::shared_ptr<DocxRangeState> m_state;
};

class DocxBookmark {
public:
    DocxBookmark() = default;
    DocxBookmark(std::shared_ptr<DocxDocument> document, QString name) : m_document(std::move(document)), m_name(std::move(name)) {}
    bool IsNull() const { return !m_document; }
    const QString& Name() const { return m_name; }
    DocxRange Range() const;
    void Delete();

private:
    std::shared_ptr<DocxDocument> m_document;
    QString m_name;
};

class DocxField {
public:
    static constexpr int kRef = 3;
    static constexpr int kDocVariable = 64;
    static constexpr int kEmpty = -1;

    DocxField() = default;
    DocxField(std::shared_ptr<DocxDocument> document, std::shared_ptr<DocxRangeState> span)
        : m_document(std::move(document)), m_span(std::move(span)) {}
    bool IsNull() const { return !m_document; }
    // The range of the field's code text (between the braces).
    DocxRange Code() const;
    DocxRange Result() const;
    // The field's kind from its code's first word: kRef, kDocVariable, or
    // kEmpty for the kinds the program does not work with.
    int Type() const;
    void Select() const;

private:
    friend class DocxDocument;
    std::shared_ptr<DocxDocument> m_document;
    std::shared_ptr<DocxRangeState> m_span;   // begin mark to end mark, inclusive
};

class DocxCell {
public:
    DocxCell() = default;
    DocxCell(std::shared_ptr<DocxDocument> document, std::shared_ptr<DocxRangeState> table, int row, int column)
        : m_document(std::move(document)), m_table(std::move(table)), m_row(row), m_column(column) {}
    bool IsNull() const { return !m_document; }
    int RowIndex() const { return m_row; }
    int ColumnIndex() const { return m_column; }
    // The cell's text and its end-of-cell mark.
    DocxRange Range() const;
    // Merges the cells from this one to other (the same row) into one.
    void Merge(const DocxCell& other);

private:
    std::shared_ptr<DocxDocument> m_document;
    std::shared_ptr<DocxRangeState> m_table;
    int m_row = 0;
    int m_column = 0;
};

class DocxRow {
public:
    DocxRow() = default;
    DocxRow(std::shared_ptr<DocxDocument> document, std::shared_ptr<DocxRangeState> table, int index)
        : m_document(std::move(document)), m_table(std::move(table)), m_index(index) {}
    bool IsNull() const { return !m_document; }
    int Index() const { return m_index; }
    DocxRange Range() const;
    int CellCount() const;
    DocxCell Cell(int column) const;
    // Deletes the row with its bookmarks.
    void Delete();
    // Takes away the rule above the row that the table's row rules draw.
    void RemoveRuleAbove();

private:
    std::shared_ptr<DocxDocument> m_document;
    std::shared_ptr<DocxRangeState> m_table;
    int m_index = 0;
};

class DocxColumn {
public:
    DocxColumn() = default;
    DocxColumn(std::shared_ptr<DocxDocument> document, std::shared_ptr<DocxRangeState> table, int index)
        : m_document(std::move(document)), m_table(std::move(table)), m_index(index) {}
    bool IsNull() const { return !m_document; }
    int Index() const { return m_index; }
    // Sizes the column to its longest line (up to half the page), never
    // narrower than its longest word.
    void AutoFit();
    // Deletes the column's cells with their bookmarks.
    void Delete();

private:
    std::shared_ptr<DocxDocument> m_document;
    std::shared_ptr<DocxRangeState> m_table;
    int m_index = 0;
};

class DocxTable {
public:
    DocxTable() = default;
    DocxTable(std::shared_ptr<DocxDocument> document, std::shared_ptr<DocxRangeState> anchor)
        : m_document(std::move(document)), m_anchor(std::move(anchor)) {}
    bool IsNull() const { return !m_document; }
    DocxRange Range() const;
    void Select() const;
    int RowCount() const;
    int ColumnCount() const;
    DocxRow Row(int index) const;
    DocxColumn Column(int index) const;
    DocxCell Cell(int row, int column) const;
    // Adds a row like the one before which it goes (before null: at the end,
    // like the last row).
    DocxRow AddRow(const DocxRow& before = DocxRow());
    // Adds a column before the given one (null: at the end).
    DocxColumn AddColumn(const DocxColumn& before = DocxColumn());
    // The program's own table look: single borders round every cell.
    void AutoFormat();
    // Sizes the columns to their text: each at least as wide as its longest
    // word, so that lines wrap between words, and the table within the
    // margins where the words leave room.
    void FitToText();
    // The table laid out and ruled as the look says; widths for more
    // columns than the table has are not read.
    void SetLook(const DocxTableLook& look);

private:
    std::shared_ptr<DocxDocument> m_document;
    std::shared_ptr<DocxRangeState> m_anchor;   // the table's first position
};

// An inline picture and the alternative text a reader hears for it.
struct DocxPicture {
    QString altText;
    QString part;      // the picture's part in the package
    int position = 0;  // its place in the character stream
};

class DocxDocument : public std::enable_shared_from_this<DocxDocument> {
public:
    static constexpr int kTypeDocument = 0;
    static constexpr int kTypeTemplate = 1;
    static constexpr int kMaxBookmarkName = 40;

    // Reads a .docx or .dotx file.
    static std::shared_ptr<DocxDocument> Open(const QString& path);
    // A new blank document, or a new document from a template file; it has
    // no path until saved.
    static std::shared_ptr<DocxDocument> New(const QString& templatePath = QString());
    // Reads a package held in memory; file names it in messages.
    static std::shared_ptr<DocxDocument> FromBytes(const QByteArray& bytes, const QString& file);

    DocxDocument();
    ~DocxDocument();
    DocxDocument(const DocxDocument&) = delete;
    DocxDocument& operator=(const DocxDocument&) = delete;

    // ---- The document (raise ObjectDeleted once closed) ----
    // The file name ("Document1" before the first save).
    QString Name() const;
    // The folder; "" when never saved.
    QString Path() const;
    QString FullName() const;
    int Type() const;
    bool Saved() const;
    void Save();
    void SaveAs(const QString& path);
    QByteArray ToBytes() const;
    // Reads the file again in place of what is held.
    void Reload();
    bool IsClosed() const { return m_closed; }
    // Ends the document: every handle to it then raises ObjectDeleted.
    void MarkClosed();

    QString Title() const;
    void SetTitle(const QString& title);
    // The caption of the document's first window.
    QString WindowCaption() const;
    void SetWindowCaption(const QString& caption);
    // Makes the document the session's active one.
    void Activate();

    // ---- The character stream ----
    int Length() const;
    DocxRange Range(int start, int end);
    DocxRange Content();
    DocxRange Selection();
    // Takes back the last table added (nothing else is undone).
    void Undo();

    // ---- Bookmarks, in the order of their places ----
    int BookmarkCount() const;
    DocxBookmark Bookmark(int index);
    DocxBookmark Bookmark(const QString& name);
    bool BookmarkExists(const QString& name) const;
    // Adds the bookmark over the range, or moves it there.
    DocxBookmark AddBookmark(const QString& name, const DocxRange& range);
    // Word's rule: a letter first, then letters, digits and "_", at most 40.
    static bool IsValidBookmarkName(const QString& name);

    // ---- Fields, in document order ----
    int FieldCount() const;
    DocxField Field(int index);
    // Adds a REF field to the bookmark in place of the range, showing the
    // bookmark's text.
    DocxField AddRefField(const DocxRange& range, const QString& bookmark);
    // Updates every field: a REF field shows its bookmark's text, a
    // DOCVARIABLE field its variable's value.
    void UpdateFields();

    // ---- Document variables ----
    int VariableCount() const;
    QString VariableName(int index) const;
    bool VariableExists(const QString& name) const;
    // Raises NoSuchMember when missing.
    QString VariableValue(const QString& name) const;
    void SetVariableValue(const QString& name, const QString& value);
    // Raises VariableExists when present.
    void AddVariable(const QString& name, const QString& value);
    void DeleteVariable(const QString& name);

    // ---- Tables ----
    int TableCount() const;
    DocxTable Table(int index);
    // Adds a table of rows x columns in place of the range, starting a
    // paragraph of its own.
    DocxTable AddTable(const DocxRange& range, int rows, int columns);

    // ---- Inline pictures ----
    QList<DocxPicture> Pictures() const;
    // Adds a PNG picture at the range, width and height in points.
    void AddPicture(const DocxRange& range, const QByteArray& png, double width, double height, const QString& altText);
    // Gives picture index (counted from 1, as Pictures lists them) a new PNG
    // image and alternative text; its size and place stay.
    void SetPicture(int index, const QByteArray& png, const QString& altText);

    // The session that holds the document, told of activation and selection.
    void SetSession(DocxSession* session) { m_session = session; }
    DocxSession* Session() const { return m_session; }

    // ---- For the layer's own classes ----
    Docx::Body& Body() const;
    void CheckOpen() const;
    // Raises NotAvailable for a range of another document.
    void CheckRange(const DocxRange& range) const;
    std::shared_ptr<DocxRangeState> Track(int start, int end);
    // Shifts every range and bookmark for count atoms inserted at pos; with
    // collapsedStay False an empty range at pos moves after them too.
    void Inserted(int pos, int count, bool collapsedStay = true);
    // The same for count atoms erased at pos; bookmarks wholly inside are
    // dropped when dropEnclosed.
    void Erased(int pos, int count, bool dropEnclosed);
    void Changed();
    void SelectionChanged();
    [[noreturn]] void Fail(int number, const QString& text) const;

private:
    void Load(const Docx::Package& package);
    void WriteParts();

    std::unique_ptr<Docx::Body> m_body;
    QString m_path;                 // "" until saved
    QString m_newName;
    QString m_windowCaption;
    bool m_closed = false;
    bool m_saved = true;
    DocxSession* m_session = nullptr;
};

using DocxDocumentPtr = std::shared_ptr<DocxDocument>;
