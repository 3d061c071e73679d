#pragma once
// The checked list of the installed data sources an operation may use: one
// item per data source of the data server, sorted by name (case counts), its
// text the source's name and its item data the source's id. A tick means
// the host's operation covers that source; what is stored of the ticks is
// the host's.
//
// The list hides the sources that do not apply (KVListModule's
// IsDataSourceHidden for the bound database and the country filter), except
// ticked ones: a ticked source the filter would hide stays listed in blue.
// The filter runs when the database or the country is set, and only then, so
// an item the user unticks stays listed until the next run.
//
// Click is raised when the user clicks an item and after every change of
// the current row; ItemCheck when a tick changes. A click on an item's box
// or Space ticks or clears the current item.

#include "controls/ListBoxEx.h"

#include <cstdint>
#include <memory>

class DBClass;

class DatasourceSelListBox2 : public ListBoxEx
{
    Q_OBJECT
public:
    // The text colour of a ticked item the filter would hide.
    static constexpr int32_t kHiddenButTickedColour = 0xFF0000;

    explicit DatasourceSelListBox2(QWidget* parent = nullptr);

    // Keeps the database, lists every installed source with none ticked and
    // applies the filter; a null database empties the list.
    void SetDB(std::shared_ptr<DBClass> db);
    const std::shared_ptr<DBClass>& DB() const { return m_db; }
    // The tick of an item: writing True ticks it, False clears it (a filler
    // row thereby gets a box); a change raises ItemCheck.
    bool Selected(int32_t index) const;
    void SetSelected(int32_t index, bool checked);
    // Writes the current item's text (clearing its tick); nothing without a
    // current item.
    void SetText(const QString& text);
    // False draws the list without its frame.
    bool IsBorder() const { return m_border; }
    void SetIsBorder(bool border);
    // The country calling code whose sources are listed; 0 or less: every
    // country. Writing applies the filter.
    int32_t Country() const { return m_country; }
    void SetCountry(int32_t country);
    // Accepted and ignored: the filter decides what is listed.
    void SetShowAllDataSources(bool showAll) { (void)showAll; }
    // Always False; writing does nothing.
    bool Enabled() const { return false; }
    void SetEnabled(bool enabled) { (void)enabled; }
    // Always 0.
    int32_t SelCount() const { return 0; }
    void DisableUI() override;

    // Reloads the items from the data server, none ticked, sorted by name.
    void FillListWithDataSources();
    // Applies the filter for the database and the country.
    void UpdateList(const DBClass* db, int32_t country);
    // Whether the item's source is hidden by the filter; an item whose
    // source is no longer installed is not.
    bool IsDataSourceHidden(int32_t index, const DBClass* db, int32_t country) const;
    // Whether the item is hidden in the grid.
    bool IsItemHidden(int32_t index) const;

Q_SIGNALS:
    // A tick changed.
    void ItemCheck();

protected:
    QRectF GridArea() const override;
    void ToggleItem(int32_t index) override;

private:
    void RefreshFilter();
    void SortByName();

    std::shared_ptr<DBClass> m_db;
    bool m_border = true;
    int32_t m_country = 0;
    // The grid column press was on the box of this item; -1 for none.
    int32_t m_pressedBox = -1;
};
