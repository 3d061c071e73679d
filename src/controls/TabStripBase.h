#pragma once
// The tabs both tab strips keep: a row of tabs numbered from 0, each with a
// caption and a key, and the selection. The strips differ only in how they
// lay the row out (KVTabStrip is as tall as its row; TabStrip2 fills its
// area and has a page under the row), so the list, its rules and its error
// numbers live here once.
//
// Captions and keys are stored trimmed of blanks; a key is stored behind the
// letter "K" and read back without it, and keys are unique in the strip,
// compared without regard to case. Only selecting raises Click: adding,
// removing and renaming tabs move the selection silently, so a host building
// its tabs sees no Click for a half-built tab.

#include "platform/InputArgs.h"
#include "platform/UserControl.h"

#include <cstdint>

class QTabBar;

class TabStripBase : public UserControl {
    Q_OBJECT
public:
    // -1 when no tab is selected.
    int16_t SelectedTab() const;
    // Selecting the selected tab raises Click with it; selecting another
    // raises Click with the new selection. Either way exactly one Click.
    void SetSelectedTab(int16_t index);

    int32_t TabCount() const;
    // Appends blank tabs or removes tabs at the end.
    void SetTabCount(int32_t count);

    // Reading a tab that does not exist raises error 9; writing adds the
    // missing tabs first. An index of 32767 overflows (error 6).
    QString TabCaption(int16_t index) const;
    void SetTabCaption(int16_t index, const QString& caption);
    // A tab that was given no key reads "". A key another tab has raises
    // error 457.
    QString TabKey(int16_t index) const;
    void SetTabKey(int16_t index, const QString& key);
    void RemoveAllTabs();
    // The tab whose key is exactly the text given (not trimmed); -1 when none.
    int32_t TabIndexFromKey(const QString& key) const;

    // The selected tab's bounds in whole twips; error 91 when none is selected.
    int32_t SelectedTabTop() const;
    int32_t SelectedTabLeft() const;
    int32_t SelectedTabWidth() const;
    int32_t SelectedTabHeight() const;

    QTabBar* Tabs() const { return m_tabs; }

Q_SIGNALS:
    void Click(int32_t& index);
    void MouseDown(MouseArgs& args);

protected:
    TabStripBase(const QString& module, QWidget* parent);

    // Places the row of tabs (and whatever the strip shows with it).
    virtual void Layout() = 0;
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

    // Pixels as whole twips, as every bound the strips report is given.
    static int32_t WholeTwips(int pixels);

private:
    void TabStrip_Click();
    void TabStrip_MouseDown(MouseArgs& args);
    // The tab at a 0-based index that must exist.
    int ExistingTab(int16_t index) const;
    // Appends blank tabs until the index exists.
    int GrowTo(int16_t index);
    void AppendBlankTab();
    QRect SelectedTabRect() const;

    QTabBar* m_tabs;
    // Set while the control itself changes its tabs.
    bool m_silent = false;
};
