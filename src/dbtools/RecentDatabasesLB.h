#pragma once
// The recently opened databases in a plain list box: row 0 "More Files..."
// stands for choosing another file, the rows below are the non-blank
// entries 1 to 11 of the recent-databases list, most recent first, each
// row's item data its entry number. The control keeps its chosen row while
// it has no focus, so a host reads ListIndex and List after the user has
// moved on to a button. Nothing is written to the settings.

#include "platform/UserControl.h"

#include <QString>

#include <cstdint>

class QListWidget;

class RecentDatabasesLB : public UserControl {
    Q_OBJECT
public:
    static const QString kModule;
    static const QString kMoreFiles;
    // Entries past this number are never read.
    static constexpr int16_t kLastEntryShown = 11;
    // Longer paths with at least two folder separators are shortened.
    static constexpr int32_t kLongPath = 20;

    explicit RecentDatabasesLB(QWidget* parent = nullptr);

    // The row text of a trimmed, non-blank entry.
    static QString RowText(const QString& entry);

    // The selected row, or the remembered one while the list has no
    // selection; -1 for none.
    int16_t ListIndex() const;
    bool IsMoreFilesSelected() const { return ListIndex() == 0; }
    // The full path behind the row, read again from the recent list; "" for
    // row 0. A row the list does not have raises 381.
    QString List(int16_t index) const;
    // The number of rows, "More Files..." included, in decimal digits.
    QString ListCount() const;
    // A host loads the control: the rows are filled again and shown without
    // a highlight until the list gets the focus.
    void ReadProperties();

    QListWidget* mList() const { return m_list; }

Q_SIGNALS:
    void DblClick();

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fill();
    int16_t SelectedRow() const;
    void RememberAndClearSelection();
    void mList_GotFocus();

    QListWidget* m_list;
    int16_t m_remembered = -1;
};
