#pragma once
// What the retention factors window knows and does, without the window: the
// group list, the profile list of the chosen group, the row position it
// shares with the food-items grid, and the events it raises to that grid.
// RetentionFactorsDlg shows it; tests drive it directly.

#include <QAbstractListModel>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class RetentionFactorProfiles;

// A list box's contents: entries of text and id, and the chosen entry.
class RFListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit RFListModel(QObject* parent = nullptr);

    int Count() const { return static_cast<int>(m_entries.size()); }
    QString List(int index) const;
    int32_t ItemData(int index) const;
    // -1 when nothing is chosen.
    int ListIndex() const { return m_listIndex; }
    // Chooses an entry (-1: none), as a click or arrow key of the user does.
    void SetListIndex(int index);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

Q_SIGNALS:
    // The chosen entry changed and the list reports it (see ClickSuppressed).
    void Click();
    // The chosen entry changed, reported or not: views follow it.
    void ListIndexChanged(int index);

protected:
    struct Entry {
        QString text;
        int32_t id = -1;
    };
    // Replaces every entry; nothing is chosen afterwards and no Click is
    // raised, as when a list box is cleared and filled again.
    void Reset(std::vector<Entry> entries);
    // While true, a change of the chosen entry raises no Click.
    virtual bool ClickSuppressed() const { return false; }

private:
    std::vector<Entry> m_entries;
    int m_listIndex = -1;
};

// The groups: the food parts of the profiles, capitalised, one entry per run
// of adjacent profiles (in description order) that share the text.
class RFGroupList : public RFListModel
{
    Q_OBJECT
public:
    explicit RFGroupList(QObject* parent = nullptr);

    // A null set (no food data server) leaves the list empty.
    void Fill(const RetentionFactorProfiles* profiles);
    // The chosen entry's text; "" when nothing is chosen.
    QString Text() const;
    // Chooses the first entry equal to the text ignoring case; when none is,
    // nothing is chosen.
    void SetText(const QString& text);
};

// The profiles of one group by process part, ending in "No Retention
// Factor" (id -1).
class RFProcessList : public RFListModel
{
    Q_OBJECT
public:
    explicit RFProcessList(std::shared_ptr<const RetentionFactorProfiles> profiles, QObject* parent = nullptr);

    // Refills the list with the profiles whose food part equals the group
    // text ignoring case; nothing is chosen.
    void SetRFGroup(const QString& group);
    // The chosen entry's id; -1 when nothing is chosen.
    int32_t RetentionFactorID() const;
    // Chooses the first entry with the id without raising Click; an id not
    // listed clears the choice, which does raise Click.
    void SetRetentionFactorID(int32_t id);

protected:
    bool ClickSuppressed() const override { return m_updating; }

private:
    std::shared_ptr<const RetentionFactorProfiles> m_profiles;
    bool m_updating = false;
};

class RetentionFactorsChooser : public QObject
{
    Q_OBJECT
public:
    // The module name of the retention factors window's error reports, the
    // chooser's among them.
    static const QString kModule;

    // The profiles may be null (no food data server): the lists stay empty.
    explicit RetentionFactorsChooser(std::shared_ptr<const RetentionFactorProfiles> profiles,
                                     QObject* parent = nullptr);

    RFGroupList& Groups() { return m_groups; }
    RFProcessList& Process() { return m_process; }

    // The chosen profile's id; -1 for none or "No Retention Factor".
    int32_t RetentionFactorID() const;
    // Shows the profile's group and chooses it, raising no
    // RetentionFactorChanged; -1, or an id that names no profile, shows no
    // group.
    void SetRetentionFactorID(int32_t id);
    const QString& Title() const { return m_title; }
    // An empty title (a row without a food) disables both lists.
    void SetTitle(const QString& title);
    bool ListsEnabled() const { return m_listsEnabled; }

    // The row position: the grid's data rows numbered from 1.
    int16_t ScrollBarMin() const { return m_positionMin; }
    int16_t ScrollBarMax() const { return m_positionMax; }
    void SetScrollBarMax(int16_t value);
    int16_t ScrollbarValue() const { return m_positionValue; }
    void SetScrollbarValue(int16_t value);
    bool ScrollBarEnabled() const { return m_positionEnabled; }
    bool NextEnabled() const { return m_nextEnabled; }

    // Moves to the next row, unless at the last one.
    void NextCmd_Click();

Q_SIGNALS:
    // The user chose a profile (or "No Retention Factor").
    void RetentionFactorChanged();
    // The user moved the row position; the grid makes that row current.
    void Scroll();
    // The title or an enabled state changed.
    void StateChanged();

private:
    void RFGroups_Click();
    void ProcessLB_Click();
    void ScrollBar_Change();
    // The position's value, as the scroll bar itself changes it.
    void MovePosition(int16_t value);

    std::shared_ptr<const RetentionFactorProfiles> m_profiles;
    RFGroupList m_groups;
    RFProcessList m_process;
    QString m_title;
    bool m_listsEnabled = true;
    // The scroll bar's own defaults until the grid sets the range.
    int16_t m_positionMin = 0;
    int16_t m_positionMax = 32767;
    int16_t m_positionValue = 0;
    bool m_positionEnabled = true;
    bool m_nextEnabled = true;
    // Set while the window itself moves the position or raises Scroll, so
    // the grid's answering range and value changes are ignored.
    bool m_updating = false;
};
