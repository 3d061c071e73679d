#pragma once
// The keyword editor ("Edit Keywords"): the keywords of the open food
// description database on the left; for the chosen keyword its descriptions
// in the grid with their description tree below, and on the right the names
// of the reference list (VollarnDocuments, when the database has it) that
// mention the keyword. The main window's Tools > "Edit Keywords" opens it.
// Its placement is kept in the settings section "EDITKEYWORDS".
//
// An error of a command is shown to the user; the window stays usable.

#include <QWidget>

#include <memory>

class DBClass;
class FDDTreeview;
class KeyWordList;
class KeyWordListGrid;
class QListWidget;

class EditKeywordsFrm : public QWidget {
    Q_OBJECT
public:
    static const QString kPlacementSection;
    // The folder of the reference list's names.
    static constexpr int32_t kReferenceFolder = 1766744447;

    explicit EditKeywordsFrm(QWidget* parent = nullptr);

    // Lists the database's keywords; the grid and the tree wait for one.
    // Unsaved edits of the grid are offered to be saved first.
    void SetDB(std::shared_ptr<DBClass> db);
    std::shared_ptr<DBClass> DB() const { return m_db; }
    void DisableUI();

    KeyWordList* KeyWords() const { return m_keyWordList; }
    KeyWordListGrid* KeyWordGrid() const { return m_grid; }
    FDDTreeview* Tree() const { return m_tree; }
    QListWidget* RefList() const { return m_refList; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void KeyWordList_Click();
    void KeyWordGrid_Saved();
    void FillReferenceList(const QString& keyword);
    void Form_Resize();

    std::shared_ptr<DBClass> m_db;
    KeyWordList* m_keyWordList;
    KeyWordListGrid* m_grid;
    FDDTreeview* m_tree;
    QListWidget* m_refList;
};
