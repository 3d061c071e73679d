// The label editor's fields: which event of which control counts as a
// change, the length rules of the storage instructions, the characterising
// components list, and the commands "&Reset", "Show all nutrients" and
// "Label Options".

#include "labelling/EditLabelsUserControl.h"

#include "controls/TabStrip2.h"
#include "core/Beeper.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "data/DBClass.h"
#include "db/DaoErrors.h"
#include "docmodel/DocumentClass.h"
#include "labelling/CharacterisingIngredients.h"
#include "labelling/CountryOfOriginComboBox.h"
#include "labelling/EditLabelDBPropertiesDlg.h"
#include "labelling/LabelGroupsCtl.h"
#include "labelling/LabelNutrientsLB.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>

void EditLabelsUserControl::ConnectFields()
{
    const auto change = [this](const char* routine) {
        return [this, routine] { Handle(routine, [this] { MarkChanged(); }); };
    };
    connect(mUi.LabelNameBox, &QLineEdit::textChanged, this, change("LabelNameBox_Change"));
    connect(mUi.LabelDescriptionBox, &QPlainTextEdit::textChanged, this, change("LabelDescriptionBox_Change"));
    connect(mUi.ServingSizeDescriptionBox, &QLineEdit::textChanged, this, change("ServingSizeDescriptionBox_Change"));
    connect(mUi.PreparationInstructionsTB, &QPlainTextEdit::textChanged, this,
            change("PreparationInstructionsTB_Change"));
    connect(mUi.LabelFootnotesBox, &QPlainTextEdit::textChanged, this, change("LabelFootnotesBox_Change"));
    connect(mUi.StorageInstructionsLB, &QComboBox::editTextChanged, this,
            [this] { Handle("StorageInstructionsLB_Change", [this] { StorageInstructionsLB_Change(); }); });
    connect(mUi.StorageInstructionsLB, &QComboBox::activated, this, change("StorageInstructionsLB_Click"));
    mUi.StorageInstructionsLB->lineEdit()->installEventFilter(this);
    for (QCheckBox* box : {mUi.ShowDICheckbox, mUi.ShowPer100mlCheckbox, mUi.ShowPerServeCheckBox, mUi.ShowServeSizeCB,
                           mUi.ShowServesPerPackCB})
        connect(box, &QCheckBox::toggled, this, change("CheckBox_Click"));
    connect(mUi.NettWeightBox, &QLineEdit::textChanged, this, change("NettWeightBox_Change"));
    connect(mUi.ShelfLifeDays, &QLineEdit::textChanged, this, change("ShelfLifeDays_Change"));
    connect(mUi.SecondaryShelfLifeDays, &QLineEdit::textChanged, this, change("SecondaryShelfLifeDays_Change"));
    connect(mUi.DateMarkingTypeCB, &QComboBox::currentIndexChanged, this, change("DateMarkingTypeCB_Click"));
    connect(mUi.CountryOfOrigin, &CountryOfOriginComboBox::Changed, this, change("CountryOfOriginComboBox_Changed"));
    connect(mUi.CharacterisingComponentsLB, &QListWidget::itemChanged, this,
            change("CharacterisingComponentsLB_ItemCheck"));
    connect(mUi.CharacterisingComponentsLB, &QListWidget::itemClicked, this, [this] {
        Handle("CharacterisingComponentsLB_Click", [this] { CharacterisingComponentsLB_Click(); });
    });
    connect(mUi.CharacterisingIngredientsLB, &CharacterisingIngredients::Changed, this,
            change("CharacterisingIngredientsLB_Changed"));
    connect(mUi.LabelGroupsLB, &LabelGroupsCtl::Changed, this, change("LabelGroupsLB_Changed"));
    connect(mUi.LabelNutrientsList, &LabelNutrientsLB::ItemChack, this, [this](int32_t&) {
        Handle("LabelNutrientsLB_ItemChack", [this] {
            MarkChanged();
            mNutrientsChanged = true;
        });
    });
    connect(mUi.ShowAllNutrientsCB, &QCheckBox::clicked, this,
            [this] { Handle("ShowAllNutrientsCB_Click", [this] { ShowAllNutrientsCB_Click(); }); });
    connect(mUi.ResetCmd, &QPushButton::clicked, this,
            [this] { Handle("ResetCmd_Click", [this] { ResetCmd_Click(); }); });
    connect(mUi.AdvancedCmd, &QPushButton::clicked, this,
            [this] { Handle("AdvancedCmd_Click", [this] { AdvancedCmd_Click(); }); });
    connect(mUi.Tabs, &TabStrip2::Click, this, [this](int32_t&) { Handle("Tabs_Click", [this] { SetTabs(); }); });
}

// ---- Storage instructions ------------------------------------------------------------------

// Text beyond the limit (pasted, or set from outside) is cut back to it,
// the caret kept where it was, and the user hears it.
void EditLabelsUserControl::StorageInstructionsLB_Change()
{
    MarkChanged();
    QLineEdit* box = mUi.StorageInstructionsLB->lineEdit();
    if (!box || box->text().size() <= kStorageInstructionsLength)
        return;
    const int caret = std::min(box->cursorPosition(), kStorageInstructionsLength);
    box->setText(box->text().left(kStorageInstructionsLength));
    box->deselect();
    box->setCursorPosition(caret);
    Beeper::Instance().Beep();
}

bool EditLabelsUserControl::StorageInstructionsLB_KeyPress(int key, const QString& text)
{
    // Only a character typed counts; Backspace always passes.
    if (key == Qt::Key_Backspace || text.isEmpty() || !text.at(0).isPrint())
        return false;
    if (mUi.StorageInstructionsLB->currentText().size() < kStorageInstructionsLength)
        return false;
    Beeper::Instance().Beep();
    return true;
}

bool EditLabelsUserControl::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && mUi.StorageInstructionsLB &&
        watched == mUi.StorageInstructionsLB->lineEdit()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        bool refused = false;
        Handle("StorageInstructionsLB_KeyPress",
               [&] { refused = StorageInstructionsLB_KeyPress(key->key(), key->text()); });
        if (refused)
            return true;
    }
    return UserControl::eventFilter(watched, event);
}

// ---- Characterising components ---------------------------------------------------------------

// A click on a row counts as a change even when its box did not change.
void EditLabelsUserControl::CharacterisingComponentsLB_Click()
{
    if (mUi.CharacterisingComponentsLB->currentRow() >= 0)
        MarkChanged();
}

// ---- Commands --------------------------------------------------------------------------------

// The list is told and fills the same way: the document's choice of panel
// nutrients never changes by it, and nothing is stored.
void EditLabelsUserControl::ShowAllNutrientsCB_Click()
{
    mUi.LabelNutrientsList->SetIsShowAllNutrients(mUi.ShowAllNutrientsCB->isChecked());
}

// The rows it unchecks reach the pane as the user's own unchecks.
void EditLabelsUserControl::ResetCmd_Click() { mUi.LabelNutrientsList->ResetToMandatoryNutrients(); }

// Whether or not the user cancels, the window's label shows the database's
// options as they now stand, and an edit of the fields waiting to be stored
// is stored once the store's wait is over; the options themselves are the
// database's and change nothing of the document.
void EditLabelsUserControl::AdvancedCmd_Click()
{
    DebugMod::Proc trace(23102001);
    if (mDoc && mDoc->DocC()) {
        // The options are the database's, stored as each is changed.
        if (const auto db = mDoc->DocC()->db2(); db && db->RefuseWriting(QStringLiteral("Changing the label options")))
            return;
        auto dialog = std::make_unique<EditLabelDBPropertiesDlg>(this);
        try {
            dialog->Edit(0, mDoc, nullptr, false);
        } catch (const KvError& error) {
            // A label settings table that lacks a setting the dialog lists
            // (a damaged or foreign file) cannot be edited here; the user
            // hears why and nothing more is written. A database without any
            // of the date and origin settings opens without their sections.
            if (error.Number() != DaoErr::ItemNotFound && error.Number() != DaoErr::NoSuchTable)
                throw;
            GlobalX::ShowError(QStringLiteral("The label options of this database cannot be edited: its label "
                                              "settings are incomplete (%1).")
                                   .arg(error.Description()),
                               QStringLiteral("Label Options"));
        }
        bool recalcAll = true;
        mDoc->Refresh2(QVariant(false), recalcAll);
    }
    MarkChanged();
}
