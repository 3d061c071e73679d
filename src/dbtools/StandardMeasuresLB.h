#pragma once
// The list on the "Measures" page of the database properties: the household
// measures the open database knows, each ticked when the database offers it
// when the quantity of a food or recipe is set. It is a thin view over the
// database's Measures object: every DB write rebuilds the list from it (the
// enabled measures first, then the others, each group in index order), and
// SaveChanges writes the ticks back through it. The ticks live only in the
// list until then.
//
// A database of the oldest format (generation 3) keeps its own measures:
// the list shows them but cannot be changed.

#include "platform/UserControl.h"

#include <QString>

#include <cstdint>

class DBClass;
class QListWidget;
class QListWidgetItem;

class StandardMeasuresLB : public UserControl
{
    Q_OBJECT
public:
    // The module name of the control's error reports.
    static const QString kModule;

    explicit StandardMeasuresLB(QWidget* parent = nullptr);

    // The database, not owned; writing rebuilds the list.
    DBClass* DB() const { return m_db; }
    void SetDB(DBClass* db);
    // Fills the list again from the database's Measures object.
    void Refresh();
    // The ticks become the database's enabled measures, stored at once.
    void SaveChanges();

    // The entry text of measure index of the database's measures: its full
    // name, then " - <factor> mL" for a volume or " - <factor>g" for a weight
    // unless the factor is exactly 1.
    static QString EntryText(const QString& fullName, bool isVolume, bool isWeight, float factor);

    int ListCount() const;
    QString List(int index) const;
    // The measure's index in the Measures object (1 to Count).
    int32_t ItemData(int index) const;
    // The id of the measure an entry shows, as EnabledMeasures stores it.
    int32_t MeasureId(int index) const;
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    int ListIndex() const;
    QListWidget* Measures() const { return m_list; }

Q_SIGNALS:
    // The user ticked or cleared a measure.
    void Click();

private:
    void Measures_Click(QListWidgetItem* item);

    QListWidget* m_list;
    DBClass* m_db = nullptr;
    // Set while Refresh rebuilds the list, so that its own ticks raise no Click.
    bool m_filling = false;
};
