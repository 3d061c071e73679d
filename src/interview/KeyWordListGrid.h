#pragma once
// The descriptions of one interview keyword of a food description database
// as a grid: one description per row in name order, its terms one per column
// from column 7 (the keyword first), its question (the document's
// Description) in column 6, and hidden columns 1 to 5 keeping the row's
// document: its id, its name as loaded, MapTo, SourceID and SourceID2. Each
// row's row data is the id of its stored document. 100 spare rows follow
// for new descriptions. The information box below describes the current
// row: its name, its name as loaded, the food it is based on and its
// original food.
//
// Descriptions of the deleted-items and templates folders and of the "_"
// folders (archived and superseded documents) are never shown.

#include "platform/UserControl.h"

#include <cstdint>
#include <memory>

class DBClass;
class GridView;
class QPlainTextEdit;

class KeyWordListGrid : public UserControl {
    Q_OBJECT
public:
    static constexpr int32_t kDocIdCol = 1;
    static constexpr int32_t kLoadedNameCol = 2;
    static constexpr int32_t kMapToCol = 3;
    static constexpr int32_t kSourceIdCol = 4;
    static constexpr int32_t kSourceId2Col = 5;
    static constexpr int32_t kQuestionCol = 6;
    static constexpr int32_t kKeywordCol = 7;
    static constexpr int32_t kMinCols = 20;
    static constexpr int32_t kSpareRows = 100;

    explicit KeyWordListGrid(QWidget* parent = nullptr);

    std::shared_ptr<DBClass> DB() const { return m_db; }
    // Keeps the database and loads the keyword again.
    void SetDB(std::shared_ptr<DBClass> db);
    QString BaseKeyWord() const { return m_keyword; }
    // Loads the keyword's descriptions.
    void SetBaseKeyWord(const QString& keyword);
    // Whether the grid changed since it was loaded or saved.
    bool IsChanged() const { return m_changed; }
    // Whether the header row and column stay in place: once a description
    // is listed.
    bool IsHeaderFixed() const { return m_headerFixed; }

    // Reads the keyword's descriptions into the grid.
    void LoadKeywordGrid();

    // ---- Cells and rows ----
    QString GetCellText(int32_t row, int32_t col) const;
    void SetCellText(int32_t row, int32_t col, const QString& text);
    // The stored document of the row; -1 for none.
    int32_t RowDocId(int32_t row) const;
    void SetRowDocId(int32_t row, int32_t id);
    // The row's name: column 7 and each further term that is not empty.
    QString RowDocName(int32_t row) const;
    // The name with the terms it shares with the row above as blanks, for
    // the change logs.
    QString RowDisplayName(int32_t row) const;
    QString DisplayTerm(int32_t row, int32_t col) const;
    QString RowQuestion(int32_t row) const;
    // The document the row was loaded or copied from; -1 for a typed row.
    int32_t RowSourceDocId(int32_t row) const;
    // Moves the texts right of the cell one column left (term columns only).
    void DeleteCell(int32_t row, int32_t col);
    // Moves the texts from the cell on one column right (from column 8 on).
    void InsertCell(int32_t row, int32_t col);

    // The description of the current row, as the information box shows it.
    QString RowInformation(int32_t row) const;

    GridView* Grid() const { return m_grid; }
    QPlainTextEdit* sbox() const { return m_sbox; }

Q_SIGNALS:
    // A save has finished.
    void Saved();

protected:
    void UserControl_Resize() override;

private:
    void Grid_RowColChange();

    std::shared_ptr<DBClass> m_db;
    QString m_keyword;
    bool m_changed = false;
    bool m_headerFixed = false;
    GridView* m_grid;
    QWidget* m_bframe;
    QPlainTextEdit* m_sbox;
};
