#pragma once
// The control on which the user chooses the nutrients enabled for a food
// database: the groups for quick navigation, the nutrients with check boxes
// under a heading per group, and a pane with the clicked nutrient's names
// and description. Its host (the database properties) sets the database and
// the options, calls Save and follows Changed. The lists and what Save
// writes live in NutListCtlModel; this widget shows them.

#include "nutrition/NutListCtlModel.h"

#include <QWidget>

#include <cstdint>
#include <memory>

class FoodDatabase;
class NutList;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;

class NutListCtl : public QWidget
{
    Q_OBJECT

public:
    // The module name of the control's error reports.
    static const QString kModule;
    // The designed size, in twips.
    static constexpr int kDesignWidth = 6735;
    static constexpr int kDesignHeight = 6120;

    explicit NutListCtl(QWidget* parent = nullptr);

    // Rebuilds from these nutrients (the chosen data sources' or those
    // recommended for labelling); others are marked with "*".
    void SetAvailableNutrients(std::shared_ptr<NutList> an);
    const std::shared_ptr<NutList>& AvailableNutrients() const { return m_model.AvailableNutrients(); }
    // Rebuilds both lists, with the checks of db's enabled flags or, with
    // null, the checks shown now.
    void UpdateSettingsFrom(FoodDatabase* db);
    // The open database, not owned; rebuilds from its own flags.
    void SetDatabase(FoodDatabase* db);
    // Writes the checks into the catalogue and commits them to the database;
    // false when the database refused them (the user has been told).
    bool Save();
    bool Enabled() const;
    void SetEnabled(bool enabled);
    // Key presses are discarded while locked.
    void SetLocked(bool locked);
    // Selects the group of exactly that name (case counts); none changes
    // nothing.
    void SetNGroup(const QString& ng);
    void SetRegKey(const QString& key) { m_model.SetRegKey(key); }
    // A colour as red + 256 x green + 65536 x blue, or a system colour.
    void SetBackColor(int32_t colour);
    int32_t BackColor() const { return m_backColor; }
    bool OnlyShowSelectedNutrients() const { return m_model.OnlyShowSelectedNutrients(); }
    void SetOnlyShowSelectedNutrients(bool on);
    Q_INVOKABLE void DisableUI();

    const NutListCtlModel& Model() const { return m_model; }
    // Checks or clears the row of nutrient id, when it is listed.
    void SetNutrientChecked(int32_t id, bool checked);
    // Room for the longest names of both lists beside the information pane.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The user clicked a nutrient or checked or cleared a row.
    void Changed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void NGroups_Click();
    void NutListbox_Click();
    void NutListbox_ItemCheck(QListWidgetItem* item);
    void UserControl_Resize();
    void UserControl_AmbientChanged(const QString& propertyName);

    // Shows the model's lists after a rebuild.
    void ShowLists();
    void ShowChecks(const std::vector<int>& rows);
    void ShowTexts();
    // Brings the row to the top and makes the row at the top current.
    void ScrollToRow(int row);
    int GroupListWidth() const;
    int NutListWidth() const;

    NutListCtlModel m_model;
    QLabel* m_nGroupLabel;
    QListWidget* m_nGroups;
    QLabel* m_labelNuts;
    QListWidget* m_nutListbox;
    QPlainTextEdit* m_description;
    int32_t m_backColor;
    // Set while the control itself changes the lists, so that only the
    // user's clicks and checks count as edits.
    bool m_showing = false;
};
