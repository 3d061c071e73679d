#pragma once
// The databases opened most recently, one command link each: the database's
// name as the main line and where it lives (folder, server or web address)
// as the second. The list is read from the recent-databases list in the
// settings and never written here; a click only reports the link's position,
// which databasepath turns back into the full path.

#include "platform/UserControl.h"

#include <QString>
#include <array>
#include <cstdint>

class CommandLinkList;

class RecentDatabasesCommandList : public UserControl {
    Q_OBJECT
public:
    // The settings section of the recent-databases list.
    static const QString kSection;
    // The list holds six links; five are used, so position 5 stays empty.
    static constexpr int16_t kSlots = 6;
    static constexpr int16_t kMaxShown = 5;
    // Entries past this number are never read.
    static constexpr int16_t kLastEntryRead = 20;
    // Folders longer than this are shortened with ".." for display.
    static constexpr int32_t kMaxFolderLength = 50;

    // What one entry of the recent list shows.
    struct Entry {
        QString path;     // the trimmed entry
        QString caption;  // main line
        QString subtext;  // second line
    };
    // The entry's link by its kind: server path, web address or file.
    static Entry Describe(const QString& trimmedEntry);

    explicit RecentDatabasesCommandList(QWidget* parent = nullptr);

    // Reads the recent list again; a host calls it each time it loads the
    // control (the control fills itself once when it is made).
    void Fill();
    // The full path shown at the position; "" for a position without an
    // entry. Outside 0 to 5 raises 9 (subscript out of range).
    QString databasepath(int16_t index) const;
    // True while at least one entry is shown.
    bool IsRecentDatabases() const;
    // Takes the hover highlight off every link.
    void HideButtons();

    CommandLinkList* List() const { return m_list; }

Q_SIGNALS:
    // The 0-based position of the clicked link, as databasepath takes it.
    void Click(int16_t& index);

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:
    CommandLinkList* m_list;
    std::array<QString, kSlots> m_paths;
};
