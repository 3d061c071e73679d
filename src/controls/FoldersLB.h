#pragma once
// The folders of the open food database as ticked items, and the ticks
// remembered per database: under the user setting of section
// "XMLPublisher" whose key the host names (RegKey), as the ticked folder
// ids in list order joined by "|" ("12|15|31"; "" for none). The list is
// the filing folders (object type 4): neither the templates nor the
// deleted-items folder, "_" folders only in a database template. ItemData
// reads the folder id as text.

#include "controls/kvObjectsSelListBox.h"

class FoldersLB : public kvObjectsSelListBox
{
    Q_OBJECT
public:
    // The section of the per-database user settings that holds the ticks.
    static const QString kSettingsSection;

    explicit FoldersLB(QWidget* parent = nullptr);

    QString RegKey() const { return m_regKey; }
    void SetRegKey(const QString& key) { m_regKey = key; }
    // Stores the ticked folder ids. An empty RegKey is a fatal report
    // ("OSLB23783784"); no database is an error to the caller.
    void SaveSettings();
    // Ticks the stored folder ids (parts that are no number, and ids no
    // item has, are passed over); ticks already there stay. No item is
    // current afterwards.
    void GetSettings();

    // The design: "BackColor", "Enabled" and "Font", each stored only when
    // it differs from its default. Reading refills.
    void ReadProperties(const QVariantMap& bag);
    void WriteProperties(QVariantMap& bag) const;

private:
    void CheckSettingsKey() const;

    QString m_regKey;
};
