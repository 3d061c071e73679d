#pragma once
// The Map Ingredients/Foods To Foods tool: one row per ingredient of the
// "Ingredients" folder, where the user decides where each ingredient's
// nutrient values come from: a food of the database or of a data source
// (column "Maps to Food", chosen in a food list laid over the cell), zero
// ("0") or unknown ("U") in column "Calc". Every choice is written to the
// ingredient's Documents row at once; the window has no save of its own,
// and nothing typed into a cell is stored.
//
// Ingredients that the synchronisation with an outside program brings in
// arrive mapped to no food; this is where they get their food. The food
// list searches the ingredient's name by itself when the chooser opens
// empty.

#include "controls/DBCCToolOpeners.h"

#include <QDialog>
#include <QSet>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class DBCC;
class FoodList;
class FoodList2;
class GridModel;
class GridView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QWidget;
struct KeyArgs;

class MapIngredientsForm : public QDialog, public DBCCToolOpeners::IngredientMappingWindow
{
    Q_OBJECT
public:
    static const QString kModule;
    // The window's placement is kept in this settings section.
    static const QString kPlacementSection;

    // The grid's columns.
    static constexpr int32_t kColId = 0;
    static constexpr int32_t kColName = 1;
    static constexpr int32_t kColCalc = 2;
    static constexpr int32_t kColMapTo = 3;
    static constexpr int32_t kColFood = 4;

    explicit MapIngredientsForm(QWidget* parent = nullptr);
    ~MapIngredientsForm() override;

    // Start-up makes this the database control's mapping window.
    static void Register();

    // Binds the window to the control and fills it.
    void Init(DBCC& databaseControl) override;
    // Shows the window modally; its placement is kept when it closes.
    void ShowModal() override;
    void DisableUI();

    // The part of text before its first character that is one of
    // delimiters; text keeps what follows that character. Without a
    // delimiter in it, all of text, which becomes empty.
    static QString Str_Extract2(QString& text, const QString& delimiters);
    // The letter of a calculation method in column "Calc" ("" for none
    // known), and the method a letter stands for (3 for anything else).
    static QString CalcMethodLetter(int16_t method);
    static int16_t CalcMethodOfLetter(const QString& letter);

    GridView* Ingredients() const { return m_ingredients; }
    GridModel& Grid() const;
    FoodList2* Foods() const { return m_foods; }
    FoodList* FoodsX() const { return m_foodsX; }
    QLineEdit* EditBox() const { return m_editBox; }
    QLineEdit* Searchlabel() const { return m_searchLabel; }
    QTimer* StartEditTimer() const { return m_startEditTimer; }
    QLineEdit* FindBox() const { return m_findBox; }
    QCheckBox* ShowNotMappedIngredientsToggle() const { return m_showNotMapped; }
    QCheckBox* ShowInUseIngredientsToggle() const { return m_showInUse; }
    QPushButton* RefreshCmd() const { return m_refreshCmd; }
    QPushButton* CloseCmd() const { return m_closeCmd; }
    QLabel* Info() const { return m_info; }
    QWidget* BottomBar() const { return m_bottomBar; }

    // Tests see the grid's row count each time the fill grows it.
    void SetGrowObserver(std::function<void(int32_t rows)> observer) { m_growObserver = std::move(observer); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The name and Calc columns fit their contents in the font the shown
    // window draws with.
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FillIngredients();
    // The names the neighbouring client database's food items use; none
    // when there is no such database (or it does not open: the user is told).
    std::optional<QSet<QString>> InUseNames();
    QString ListStatement(bool withInUseQuery) const;
    void ResetGrid();
    void SaveMapping(int16_t method, const QString& foodKey);
    void SetRowCalcMethod(int32_t row, int16_t method);
    QString RowCalcMethod(int32_t row) const;
    void SetGridEditable(bool on);

    // The chooser.
    void StartEdit(const QString& text);
    void PositionEditors();
    void EndEdit();
    void SearchFoodsForIngredient();
    void ScrollToKeepInView();

    // Handlers.
    void Ingredients_KeyPress(int16_t& keyAscii);
    void Ingredients_KeyDown(KeyArgs& args);
    void Ingredients_LeaveCell();
    void Ingredients_RowColChange();
    void Ingredients_Scroll();
    void EditBox_Change();
    void EditBox_KeyDown(KeyArgs& args);
    void Foods_Click();
    void StartEditTimer_Timer();
    void FindBox_Change();
    void ShowPosition();
    void Handle(const char* routine, const std::function<void()>& body);

    DBCC* m_db = nullptr;
    bool m_isSettingEditText = false;
    int32_t m_lastRow = -1;
    std::function<void(int32_t)> m_growObserver;

    GridView* m_ingredients;
    FoodList2* m_foods;
    FoodList* m_foodsX;
    QLineEdit* m_editBox;
    QLineEdit* m_searchLabel;
    QTimer* m_startEditTimer;
    QWidget* m_bottomBar;
    QLabel* m_findLabel;
    QLineEdit* m_findBox;
    QCheckBox* m_showNotMapped;
    QCheckBox* m_showInUse;
    QPushButton* m_refreshCmd;
    QPushButton* m_closeCmd;
    QLabel* m_info;
};
