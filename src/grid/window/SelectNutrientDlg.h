#pragma once
// The small modal window in which the user picks one nutrient or component
// of a catalogue, where a pane or window needs a nutrient it does not offer
// itself.
//
// Callers make the dialog, call SelectNutrient with the catalogue of the open
// database (null when none is open) and True, read Cancelled and, when it is
// False, nutid; then they let the dialog go.

#include "nutrition/nutrient.h"

#include <QDialog>

#include <cstdint>
#include <memory>
#include <vector>

class Nutrients;
class QLabel;
class QListWidget;
class QPushButton;

class SelectNutrientDlg : public QDialog
{
    Q_OBJECT
public:
    // The module name of the dialog's error reports.
    static const QString kModule;
    // The settings section that keeps the window's placement.
    static const QString kSettingsSection;

    explicit SelectNutrientDlg(QWidget* parent = nullptr);
    ~SelectNutrientDlg() override;

    // True from the start until a nutrient is accepted.
    bool Cancelled() const { return mCancelled; }
    // Lists what the catalogue offers and shows the window modally; returns
    // when it is closed. Without a catalogue it says so and returns at once.
    void SelectNutrient(std::shared_ptr<::Nutrients> catalogue, bool flag);
    // The id of the selected entry; 0 when none is selected.
    int32_t nutid() const;

    // The entries the list offers, in display order: with flag True those
    // enabled for viewing and for the database that are neither energy
    // ratios nor P:M:S fat ratios; with flag False none.
    static std::vector<NutrientRef> OfferedEntries(const ::Nutrients& catalogue, bool flag);

    // Makes the dialog the chooser behind the nutrient tab's "Other...".
    static void Register();

public Q_SLOTS:
    void DisableUI();

protected:
    // Escape and the close box end the choice as Cancel does.
    void reject() override;

private:
    void Nutrients_Click();
    void Nutrients_DblClick();
    void OKCmd_Click();
    void CancelButton_Click();
    void FillList(bool flag);
    void FitListToNames();
    void AcceptChoice();
    void CancelChoice();

    QLabel* m_label;
    QListWidget* m_list;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    std::shared_ptr<::Nutrients> mNutrients;
    bool mCancelled = true;
};
