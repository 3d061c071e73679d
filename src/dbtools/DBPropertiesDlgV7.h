#pragma once
// The second layout of Database Properties: the same pages, operations and
// per-database settings as the first, with a longer "Show Components" list
// (four entries, six with "-ide") whose choice defaults to "that are
// currently selected", the copy command named "Reset..." and a longer
// caption above the data sources, and the data sources as a ticked list of
// every source installed (no setting to show all); its local copies take in
// the foods of deleted documents too. Nothing opens it; the food database
// shows the first layout.

#include "dbtools/DBPropertiesDlg.h"

class kvObjectsSelListBox;

class DBPropertiesDlgV7 : public DBPropertiesDlg {
    Q_OBJECT
public:
    // The data of the entries this layout adds.
    static constexpr int32_t kShowNoMissingValues = 100;
    static constexpr int32_t kShowFewMissingValues = 95;

    explicit DBPropertiesDlgV7(QWidget* parent = nullptr);

    // This layout's data-source list, in the place of the first layout's.
    kvObjectsSelListBox* Profiles() const { return m_sources; }

protected:
    void FillShowAvailableNutrients() override;
    int32_t DefaultShowWhichNutrients() const override { return 1; }
    std::pair<QString, QString> CopyFromPicker() const override;
    bool LocalCopiesOfDeletedItems() const override { return true; }
    QString InfoText(kvsdrv& ds) const override;
    bool LocalDocDefaultsFallBack() const override { return false; }
    void BindProfiles() override;
    void SetProfilesCountry(int32_t country) override;
    int32_t ProfileCount() const override;
    int32_t ProfileId(int32_t index) const override;
    bool IsProfileSelected(int32_t index) const override;
    void SetProfileSelected(int32_t index, bool selected) override;
    int32_t CurrentProfile() const override;
    // Pending window events run once after the window hides.
    void CancelCmd_Click() override;

private:
    kvObjectsSelListBox* m_sources = nullptr;
};
