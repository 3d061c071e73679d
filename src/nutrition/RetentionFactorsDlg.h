#pragma once
// The retention factors window: a small modeless tool window that follows
// the current row of the food-items grid and lets the user choose the
// retention factor profile of the selected rows. It changes no row itself:
// the grid answers its events. The choosing is done by a
// RetentionFactorsChooser; the window and its two list controls show it.
//
// The host deletes the window after Unloaded.

#include "nutrition/RetentionFactorsChooser.h"

#include <QWidget>

#include <cstdint>
#include <memory>

class QLabel;
class QListView;
class QPushButton;
class QScrollBar;

// A list box filling the control, over one of the chooser's lists. It takes
// the font of the window it sits on.
class RFListControl : public QWidget
{
    Q_OBJECT
public:
    RFListControl(RFListModel* model, QWidget* parent);

    // The list's own enabled state.
    bool Enabled() const;
    void SetEnabled(bool enabled);
    // Disables the control and everything in it.
    void DisableUI();
    QListView* ListBox() const { return m_list; }

Q_SIGNALS:
    void Click();

protected:
    void changeEvent(QEvent* event) override;

private:
    void AmbientChanged();
    void ShowListIndex(int index);
    void ListBox_SelectionChanged();

    RFListModel* m_model;
    QListView* m_list;
    bool m_showing = false;
};

// The group list: the food parts of the profiles.
class RFGroups : public RFListControl
{
    Q_OBJECT
public:
    RFGroups(RFGroupList* groups, QWidget* parent);

    // The chosen group; "" when none is.
    QString Text() const;
    void SetText(const QString& text);

private:
    RFGroupList* m_groups;
};

// The profiles of one group, ending in "No Retention Factor".
class RFProcess : public RFListControl
{
    Q_OBJECT
public:
    RFProcess(RFProcessList* process, QWidget* parent);

    void SetRFGroup(const QString& group);
    int32_t RetentionFactorID() const;
    void SetRetentionFactorID(int32_t id);

private:
    RFProcessList* m_process;
};

class RetentionFactorsDlg : public QWidget
{
    Q_OBJECT
public:
    // The settings section that keeps the window's placement.
    static const QString kPlacementSection;
    // The designed client area, in twips.
    static constexpr int kDesignWidth = 6390;
    static constexpr int kDesignHeight = 5745;

    // Loads the window over the profile set it shows (the food data
    // server's; null when there is no server) and restores its placement.
    explicit RetentionFactorsDlg(std::shared_ptr<const RetentionFactorProfiles> profiles,
                                 QWidget* owner = nullptr);

    int32_t RetentionFactorID() const;
    void SetRetentionFactorID(int32_t id);
    QString Title() const;
    void SetTitle(const QString& title);
    int16_t ScrollBarMax() const;
    void SetScrollBarMax(int16_t value);
    int16_t ScrollbarValue() const;
    void SetScrollbarValue(int16_t value);
    void DisableUI();

    // Saves the placement and raises Unloaded; closing the window does this.
    void Unload();

    RetentionFactorsChooser& Chooser() { return *m_chooser; }

Q_SIGNALS:
    void RetentionFactorChanged();
    void Scroll();
    void Unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Enter presses Next, the window's default button.
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateControls();
    void FitTextsToFonts();
    void Form_Load();
    void Form_Resize();
    void ShowState();
    void NextCmd_Click();

    RetentionFactorsChooser* m_chooser;
    QLabel* m_titleBox;
    QPushButton* m_nextCmd;
    QLabel* m_gLabel;
    QLabel* m_pLabel;
    RFGroups* m_rfGroups;
    RFProcess* m_processLB;
    QLabel* m_bLabel;
    QScrollBar* m_scrollBar;
    // Heights the texts need in the fonts they were given (at least the
    // design heights); the layout keeps them.
    int m_titleMinHeight = 0;
    int m_bottomMinHeight = 0;
    bool m_unloaded = false;
};
