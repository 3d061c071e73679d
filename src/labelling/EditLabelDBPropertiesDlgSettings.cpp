/*
 * Creates the controls inside the dialog's panels and moves their values to and from LabelSpec.
 * BuildPanels registers each combo and check box under a name, and tables pair those names with
 * LabelSpec getters and setters, so loading and saving are mostly loops over the tables. Edits by
 * the user call SetDirty, which enables OK and Apply. The font is held apart in m_font and written
 * only after the user has confirmed one. The allergen and component buttons hand over to the
 * property pages of the open database instead.
 */
#include "labelling/EditLabelDBPropertiesDlg.h"

#include "controls/DBCC.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "documents/KalorvaneCC1.h"
#include "labelling/CaseCombo.h"
#include "labelmodel/LabelSpec.h"
#include "platform/Printers.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One replacement serves all dialogs of the process. It starts empty, and FontCmd_Click takes an
// empty one to mean SystemFontDialog.
EditLabelDBPropertiesDlg::FontDialog& LabelFontDialog()
{
    static EditLabelDBPropertiesDlg::FontDialog dialog;
    return dialog;
}

// The system's font dialog, which lists the fonts installed here.
EditLabelDBPropertiesDlg::FontOutcome SystemFontDialog(EditLabelDBPropertiesDlg::FontChoice& choice, QWidget* parent)
{
    // Answered before any dialog opens, and the choice is left as it was.
    if (QFontDatabase::families().isEmpty())
        return EditLabelDBPropertiesDlg::FontOutcome::NoFonts;
    QFont initial(choice.name);
    // setPointSizeF accepts only sizes above zero; otherwise the preset keeps Qt's default size.
    if (choice.size > 0)
        initial.setPointSizeF(choice.size);
    initial.setBold(choice.bold);
    initial.setItalic(choice.italic);
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, parent, QStringLiteral("Font"));
    // The choice is written only below this point, so cancelling hands it back unchanged.
    if (!ok)
        return EditLabelDBPropertiesDlg::FontOutcome::Cancelled;
    choice.name = font.family();
    choice.size = static_cast<float>(font.pointSizeF());
    choice.bold = font.bold();
    choice.italic = font.italic();
    return EditLabelDBPropertiesDlg::FontOutcome::Confirmed;
}

// One check box to build; the setting behind it is named in the separate tables further down,
// joined by the box's name.
struct LabelOptionRow {
    int32_t panel;
    // The key that Option looks up. Renaming it here means renaming it in the setting tables, the
    // hidden list and the direct lookups too.
    const char* name;
    const char* caption;
    // Pixels left free before the box; 20 sets "Use FSANZ minimum values" under the "less than"
    // option above it.
    int indent;
};

// The option check boxes, top to bottom within each panel.
const LabelOptionRow kLabelOptionRows[] = {
    {2, "UseRoundingRulesCB", "Use FSANZ rounding rules", 0},
    {2, "ShowCaloriesCB", "Show Calories with kJ", 0},
    {2, "ShowNIPGridlinesCB", "Show gridlines between nutrients", 0},
    {2, "ShowLessThanCB", "Show \"less than\" for small values", 0},
    {2, "IsUseFSANZLessThanValuesCB", "Use FSANZ minimum values", 20},
    {2, "IsRoundVerySmallValuesToZeroCB", "Round very small values to 0 (<0.001)", 0},
    {2, "IgnoreMissingValuesCB", "For vitamins ignore missing values", 0},
    {3, "ShowContainsCB", "Show allergen 'Contains' statement when applicable", 0},
    {3, "AppendContaminantsToISCB", "Append 'May be present'/'May contain' statement to ingredient statement", 0},
    {3, "ShowContaminantsCB", "Show 'May contain' allergen statements when applicable", 0},
    {3, "AppendContainsToISCB", "Append allergen statements to ingredient statement", 0},
    {3, "IsExcludeAllergenProductStatementsCB", "Exclude allergen 'product' statements if redundant", 0},
    {3, "EmphasizeAllergensCB", "Show identified allergens in ingredient statement in bold text", 0},
    {4, "AppendCCToISCB", "Append to Ingredient Statement", 0},
};

// The panel's column of controls.
QVBoxLayout* PanelColumn(QWidget* frame)
{
    // The first call for a frame makes the layout and later calls find it again, so controls stack
    // in the order they are added.
    if (auto* column = qobject_cast<QVBoxLayout*>(frame->layout()))
        return column;
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    return column;
}

}  // namespace

void EditLabelDBPropertiesDlg::SetFontDialog(FontDialog dialog) { LabelFontDialog() = std::move(dialog); }

// ---- The panels ---------------------------------------------------------------------

CaseCombo* EditLabelDBPropertiesDlg::AddCaps(int32_t panel, const QString& name, const QString& caption)
{
    // The frame must already exist: BuildFrame fills m_frames before BuildPanels runs.
    QWidget* frame = m_frames[static_cast<size_t>(panel)];
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(caption, frame);
    auto* combo = new CaseCombo(frame);
    combo->setObjectName(name);
    // The height comes from the inner combo's size hint, so it follows the font in use, while the
    // width is the same for all rows.
    combo->setFixedSize(200, combo->Combo()->sizeHint().height());
    row->addWidget(label);
    row->addWidget(combo);
    row->addStretch();
    PanelColumn(frame)->addLayout(row);
    // Registered by name because loading and saving find the combo through Caps, not through a
    // member of its own.
    m_caps.emplace_back(name, combo);
    // A signal during loading does no harm, since Edit resets the dirty state afterwards.
    connect(combo, &CaseCombo::Changed, this, [this] { SetDirty(true); });
    return combo;
}

QCheckBox* EditLabelDBPropertiesDlg::AddOption(int32_t panel, const QString& name, const QString& caption, int indent)
{
    QWidget* frame = m_frames[static_cast<size_t>(panel)];
    auto* box = new QCheckBox(caption, frame);
    box->setObjectName(name);
    auto* row = new QHBoxLayout;
    row->addSpacing(indent);
    row->addWidget(box);
    PanelColumn(frame)->addLayout(row);
    m_options.emplace_back(name, box);
    // The clicked signal comes from the user only; the setChecked calls in LoadControls do not
    // count as edits.
    connect(box, &QCheckBox::clicked, this, [this] { SetDirty(true); });
    return box;
}

// Creation order is screen order: within a panel the case combos come first, then the option
// boxes, then the special controls, and the stretch last.
void EditLabelDBPropertiesDlg::BuildPanels()
{
    DebugMod::Proc trace(23108001);
    const QString kCase = QStringLiteral("Case");
    AddCaps(0, QStringLiteral("NameCaps"), kCase);
    AddCaps(1, QStringLiteral("DescriptionCaps"), kCase);
    AddCaps(2, QStringLiteral("NIPCaps"), kCase);
    AddCaps(3, QStringLiteral("IngredientStatementCaps"), QStringLiteral("Ingredients Statement Case"));
    AddCaps(3, QStringLiteral("AllergenCaps"), QStringLiteral("Allergen Statement Case"));
    AddCaps(4, QStringLiteral("CCCase"), kCase);
    AddCaps(5, QStringLiteral("PreparationInstructionsCaps"), kCase);
    AddCaps(6, QStringLiteral("StorageInstructionCaps"), kCase);
    AddCaps(7, QStringLiteral("FootnoteCaps"), kCase);
    AddCaps(8, QStringLiteral("UserInfoCaps"), kCase);
    AddCaps(10, QStringLiteral("NetWeightCaps"), kCase);
    AddCaps(11, QStringLiteral("DateMarkingCaps"), kCase);
    AddCaps(12, QStringLiteral("CountryOfOriginCaps"), kCase);
    // Panel 13 has no entry in the section list, so it is not shown by selecting a section, yet
    // this combo is loaded and saved with the others.
    AddCaps(13, QStringLiteral("AdvisoryCaps"), kCase);
    // Must follow the combos, or the boxes would stand above the case rows of their panels.
    for (const LabelOptionRow& row : kLabelOptionRows)
        AddOption(row.panel, QString::fromLatin1(row.name), QString::fromLatin1(row.caption), row.indent);

    // The may-contain phrase and the allergens' nutrient pages.
    QWidget* allergens = m_frames[3];
    PanelColumn(allergens)->addWidget(new QLabel(QStringLiteral("May contain allergen statement prefix:"), allergens));
    m_contaminantsStatement = new QPlainTextEdit(allergens);
    m_contaminantsStatement->setObjectName(QStringLiteral("ContaminantsStatement"));
    m_contaminantsStatement->setFixedHeight(44);
    // Without this, Tab would type a tab character into the phrase instead of moving to the next
    // control.
    m_contaminantsStatement->setTabChangesFocus(true);
    PanelColumn(allergens)->addWidget(m_contaminantsStatement);
    // Unlike clicked on the boxes, textChanged also fires when LoadControls sets the phrase, which
    // is why Edit clears the dirty state after loading.
    connect(m_contaminantsStatement, &QPlainTextEdit::textChanged, this, [this] { SetDirty(true); });
    m_commandAllergens = new QPushButton(QStringLiteral("&Allergens..."), allergens);
    m_commandAllergens->setObjectName(QStringLiteral("CommandAllergens"));
    // Left alignment keeps the button at its natural width; otherwise the column would stretch it
    // across the panel.
    PanelColumn(allergens)->addWidget(m_commandAllergens, 0, Qt::AlignLeft);
    connect(m_commandAllergens, &QPushButton::clicked, this, [this] {
        Handle("CommandAllergens_Click", [this] { ShowNutrientPages(QStringLiteral("Allergens")); });
    });

    QWidget* components = m_frames[4];
    m_commandCC = new QPushButton(QStringLiteral("&Characterising Components..."), components);
    m_commandCC->setObjectName(QStringLiteral("CommandCC"));
    PanelColumn(components)->addWidget(m_commandCC, 0, Qt::AlignLeft);
    connect(m_commandCC, &QPushButton::clicked, this, [this] {
        Handle("CommandCC_Click", [this] { ShowNutrientPages(QStringLiteral("Characterising Components")); });
    });

    // The default font.
    QWidget* other = m_frames[static_cast<size_t>(kOtherOptionsPanel)];
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(new QLabel(QStringLiteral("Default Font"), other));
    m_fontInfo = new QLineEdit(other);
    m_fontInfo->setObjectName(QStringLiteral("FontInfo"));
    // The text is composed by ShowFontInfo from m_font and is never parsed back, so typing into it
    // would change nothing.
    m_fontInfo->setReadOnly(true);
    fontRow->addWidget(m_fontInfo, 1);
    m_fontCmd = new QPushButton(QStringLiteral("..."), other);
    m_fontCmd->setObjectName(QStringLiteral("FontCmd"));
    m_fontCmd->setFixedWidth(32);
    fontRow->addWidget(m_fontCmd);
    PanelColumn(other)->addLayout(fontRow);
    m_fontSample = new QLabel(QStringLiteral("AaBbCcDdEeFfGgHhIi"), other);
    m_fontSample->setObjectName(QStringLiteral("FontSample"));
    m_fontSample->setFixedHeight(48);
    PanelColumn(other)->addWidget(m_fontSample);
    // Added outside the table so that it lands below the font sample. Edit hides it at each
    // opening.
    AddOption(kOtherOptionsPanel, QStringLiteral("IsV338LabelCB"), QStringLiteral("Use version 3.0.338 layout or earlier"));
    connect(m_fontCmd, &QPushButton::clicked, this, [this] { Handle("FontCmd_Click", [this] { FontCmd_Click(); }); });

    // Goes last, since the stretch pushes everything before it to the top; a control added to a
    // column later would end up at the bottom of the panel.
    for (QWidget* frame : m_frames)
        PanelColumn(frame)->addStretch();
}

// An unknown name gives null. LoadControls and SaveControls use the result unchecked, so each
// combo named in their tables must have been made in BuildPanels.
CaseCombo* EditLabelDBPropertiesDlg::Caps(const QString& name) const
{
    for (const auto& [own, combo] : m_caps) {
        if (own == name)
            return combo;
    }
    return nullptr;
}

// Null for an unknown name, as with Caps; Checked and the loading loops rely on the name being
// registered.
QCheckBox* EditLabelDBPropertiesDlg::Option(const QString& name) const
{
    for (const auto& [own, box] : m_options) {
        if (own == name)
            return box;
    }
    return nullptr;
}

bool EditLabelDBPropertiesDlg::Checked(const QString& name) const
{
    // A grayed box saves False.
    return Option(name)->checkState() == Qt::Checked;
}

// ---- Loading and saving ------------------------------------------------------------------

namespace {

// Ties a case combo to its accessors. LoadControls and SaveControls share the table, but only
// saving follows its order.
struct LabelCapsSetting {
    const char* combo;
    LabelSpec::LabelCaseStyle (LabelSpec::*get)() const;
    // Takes the style as a number, whereas the getter returns the enum.
    void (LabelSpec::*set)(int32_t);
    // One of the date and origin settings, which not every database has.
    bool dateAndOrigin = false;
};

// Ties a check box to its accessors; both loading and saving walk these rows in table order.
struct LabelOptionSetting {
    const char* box;
    bool (LabelSpec::*get)() const;
    void (LabelSpec::*set)(bool);
};

// Settings handled ahead of the case styles. The last row is read here in turn, but SaveControls
// skips it and stores it later.
const LabelOptionSetting kPanelOptionsLoaded[] = {
    {"IsV338LabelCB", &LabelSpec::IsV338Label, &LabelSpec::SetIsV338Label},
    {"ShowLessThanCB", &LabelSpec::IsShowLessThan, &LabelSpec::SetIsShowLessThan},
    {"IsRoundVerySmallValuesToZeroCB", &LabelSpec::IsRoundVerySmallValuesToZero,
     &LabelSpec::SetIsRoundVerySmallValuesToZero},
    {"IsUseFSANZLessThanValuesCB", &LabelSpec::IsUseFSANZLessThanValues, &LabelSpec::SetIsUseFSANZLessThanValues},
    {"IgnoreMissingValuesCB", &LabelSpec::IgnoreMissingValuesForVitamins,
     &LabelSpec::SetIgnoreMissingValuesForVitamins},
    {"ShowCaloriesCB", &LabelSpec::IsShowCalories, &LabelSpec::SetIsShowCalories},
    {"UseRoundingRulesCB", &LabelSpec::IsUseRoundingRules, &LabelSpec::SetIsUseRoundingRules},
    {"ShowNIPGridlinesCB", &LabelSpec::IsShowNIPGridlines, &LabelSpec::SetIsShowNIPGridlines},
    {"IsExcludeAllergenProductStatementsCB", &LabelSpec::IsExcludeAllergenProductStatements,
     &LabelSpec::SetIsExcludeAllergenProductStatements},
};

// The styles in the order they are stored.
const LabelCapsSetting kLabelCapsSaved[] = {
    {"IngredientStatementCaps", &LabelSpec::IngredientStatementCase, &LabelSpec::SetIngredientStatementCase},
    {"CCCase", &LabelSpec::CharacterisingComponentsCase, &LabelSpec::SetCharacterisingComponentsCase},
    {"NIPCaps", &LabelSpec::NutrientCase, &LabelSpec::SetNutrientCase},
    {"StorageInstructionCaps", &LabelSpec::StorageInstructionsCase, &LabelSpec::SetStorageInstructionsCase},
    {"PreparationInstructionsCaps", &LabelSpec::PreparationInstructionsCase,
     &LabelSpec::SetPreparationInstructionsCase},
    {"FootnoteCaps", &LabelSpec::LabelFootnotesCase, &LabelSpec::SetLabelFootnotesCase},
    {"DescriptionCaps", &LabelSpec::LabelDescriptionCase, &LabelSpec::SetLabelDescriptionCase},
    {"NetWeightCaps", &LabelSpec::NetWeightCase, &LabelSpec::SetNetWeightCase, true},
    {"DateMarkingCaps", &LabelSpec::DateMarkingCase, &LabelSpec::SetDateMarkingCase, true},
    {"CountryOfOriginCaps", &LabelSpec::CountryOfOriginCase, &LabelSpec::SetCountryOfOriginCase, true},
    {"NameCaps", &LabelSpec::NameCase, &LabelSpec::SetNameCase},
    {"AllergenCaps", &LabelSpec::AllergenCase, &LabelSpec::SetAllergenCase},
    {"AdvisoryCaps", &LabelSpec::AdvisoryCase, &LabelSpec::SetAdvisoryCase},
    {"UserInfoCaps", &LabelSpec::InfoCase, &LabelSpec::SetInfoCase},
};

// Loaded and stored after the case styles. The bold-allergens option is not among them, as both
// methods deal with it by hand.
const LabelOptionSetting kStatementOptions[] = {
    {"ShowContaminantsCB", &LabelSpec::IsShowContaminantsStatement, &LabelSpec::SetIsShowContaminantsStatement},
    {"ShowContainsCB", &LabelSpec::IsShowContainsStatement, &LabelSpec::SetIsShowContainsStatement},
    {"AppendContainsToISCB", &LabelSpec::IsAppendContainsToIS, &LabelSpec::SetIsAppendContainsToIS},
    {"AppendContaminantsToISCB", &LabelSpec::IsAppendContaminantsToIS, &LabelSpec::SetIsAppendContaminantsToIS},
    {"AppendCCToISCB", &LabelSpec::IsAppendCCToIS, &LabelSpec::SetIsAppendCCToIS},
};

// The options the second product hides.
const char* const kSecondProductHidden[] = {
    "IsUseFSANZLessThanValuesCB", "IsRoundVerySmallValuesToZeroCB", "UseRoundingRulesCB",
    "ShowLessThanCB",             "IgnoreMissingValuesCB",          "IsExcludeAllergenProductStatementsCB",
};

}  // namespace

void EditLabelDBPropertiesDlg::LoadControls(const LabelSpec& label)
{
    DebugMod::Proc trace(23108002);
    for (const LabelOptionSetting& setting : kPanelOptionsLoaded)
        Option(QString::fromLatin1(setting.box))->setChecked((label.*setting.get)());
    // The names give the reading order, which differs from the storing order of the table; the
    // inner loop only finds the accessors. Each combo has one row, so each style is read at most
    // once.
    for (const char* name : {"NameCaps", "DescriptionCaps", "NIPCaps", "IngredientStatementCaps", "AllergenCaps",
                             "CCCase", "PreparationInstructionsCaps", "StorageInstructionCaps", "FootnoteCaps",
                             "UserInfoCaps", "NetWeightCaps", "DateMarkingCaps", "CountryOfOriginCaps",
                             "AdvisoryCaps"}) {
        for (const LabelCapsSetting& setting : kLabelCapsSaved) {
            // Without the date and origin settings, the getters of NetWeightCaps, DateMarkingCaps
            // and CountryOfOriginCaps are not called and those combos keep what they had.
            if (qstrcmp(setting.combo, name) == 0 && (m_dateAndOrigin || !setting.dateAndOrigin))
                Caps(QString::fromLatin1(name))->SetCaps((label.*setting.get)());
        }
    }
    for (const LabelOptionSetting& setting : kStatementOptions)
        Option(QString::fromLatin1(setting.box))->setChecked((label.*setting.get)());
    QCheckBox* emphasize = Option(QStringLiteral("EmphasizeAllergensCB"));
    emphasize->setVisible(true);
    emphasize->setChecked(label.IsEmphasizeAllergens());
    // Emits textChanged when the document is replaced, and with it SetDirty(true).
    m_contaminantsStatement->setPlainText(label.ContaminantsStatementPhrase());
}

// Writes every control, not just the edited ones. LabelSpec stores each value at once, so an error
// part of the way through leaves the earlier settings stored.
void EditLabelDBPropertiesDlg::SaveControls(LabelSpec& label)
{
    DebugMod::Proc trace(23108003);
    for (const LabelOptionSetting& setting : kPanelOptionsLoaded) {
        const QString box = QString::fromLatin1(setting.box);
        // This setting has no control in the dialog; each save turns it off, just before the
        // rounding rule is stored.
        if (box == QStringLiteral("UseRoundingRulesCB"))
            label.SetIsShowMMOLS(false);
        // Held back for the loop over the case styles, which stores it after the country of
        // origin.
        if (box == QStringLiteral("IsExcludeAllergenProductStatementsCB"))
            continue;
        (label.*setting.set)(Checked(box));
    }
    // Until a font is confirmed, m_font may still hold defaults left by a failed read, so the
    // stored font is not touched.
    if (m_fontChosen) {
        label.SetFontBold(m_font.bold);
        label.SetFontItalic(m_font.italic);
        label.SetFontNAme(m_font.name);
        label.SetFontSize(m_font.size);
    }
    for (const LabelCapsSetting& setting : kLabelCapsSaved) {
        // The same test as in loading: a style that could not be read is not written either.
        if (m_dateAndOrigin || !setting.dateAndOrigin)
            (label.*setting.set)(Caps(QString::fromLatin1(setting.combo))->Caps());
        // Stands outside the date and origin test, so the option is saved at this point in the
        // order even when the country of origin style itself is skipped.
        if (qstrcmp(setting.combo, "CountryOfOriginCaps") == 0)
            label.SetIsExcludeAllergenProductStatements(Checked(QStringLiteral("IsExcludeAllergenProductStatementsCB")));
    }
    for (const LabelOptionSetting& setting : kStatementOptions)
        (label.*setting.set)(Checked(QString::fromLatin1(setting.box)));
    label.SetIsEmphasizeAllergens(Checked(QStringLiteral("EmphasizeAllergensCB")));
    // The phrase goes as typed; the dialog trims nothing.
    label.SetContaminantsStatementPhrase(m_contaminantsStatement->toPlainText());
}

// The boxes are hidden, not removed: LoadControls still fills them and SaveControls writes the
// same values back, so these settings survive a save.
void EditLabelDBPropertiesDlg::HideSecondProductOptions()
{
    for (const char* name : kSecondProductHidden)
        Option(QString::fromLatin1(name))->hide();
}

// ---- The font ----------------------------------------------------------------------------

void EditLabelDBPropertiesDlg::PrepareFontChoice(const LabelSpec& label)
{
    DebugMod::Proc trace(23108004);
    // The fonts offered are those of the printer the labels are printed on.
    const QString device =
        Win32API::GetSetting(QStringLiteral("Printing"), QStringLiteral("DeviceName"), Printers::DefaultPrinter());
    // A device name that is not in the list, compared with case, is passed over and the default
    // printer stays as it is.
    if (Printers::Names().contains(device, Qt::CaseSensitive))
        Printers::SetDefaultPrinter(device);
    // A failed read is not reported. The fields already read are kept and the others stay as they
    // were: on first use size 10, not bold, not italic. The dialog can then still open and show a
    // font.
    try {
        m_font.name = label.FontNAme();
        m_font.size = label.FontSize();
        m_font.bold = label.FontBold();
        m_font.italic = label.FontItalic();
    } catch (...) {
    }
    ShowFontInfo();
}

void EditLabelDBPropertiesDlg::ShowFontInfo()
{
    // A bold font "Sans" of size 10 reads "Sans  10pt, Bold"; a size of 10.5 keeps its fraction.
    QString info = m_font.name + QStringLiteral("  ") + QString::number(static_cast<double>(m_font.size)) +
                   QStringLiteral("pt");
    if (m_font.bold)
        info += QStringLiteral(", Bold");
    if (m_font.italic)
        info += QStringLiteral(", Italic");
    m_fontInfo->setText(info);
    // Starts from the sample's present font, so an empty name or a size of zero leaves that part
    // as it was.
    QFont sample = m_fontSample->font();
    sample.setBold(m_font.bold);
    sample.setItalic(m_font.italic);
    if (!m_font.name.isEmpty())
        sample.setFamily(m_font.name);
    // Guards setPointSizeF, which takes only sizes above zero.
    if (m_font.size > 0)
        sample.setPointSizeF(m_font.size);
    m_fontSample->setFont(sample);
}

void EditLabelDBPropertiesDlg::FontCmd_Click()
{
    // The dialog works on a copy, so whatever it does to it before a cancel never reaches m_font.
    FontChoice choice = m_font;
    const FontDialog& dialog = LabelFontDialog();
    const FontOutcome outcome = dialog ? dialog(choice, this) : SystemFontDialog(choice, this);
    // Cancelled and NoFonts are treated alike: no message appears and neither the font nor the
    // dirty state changes.
    if (outcome != FontOutcome::Confirmed)
        return;
    m_font = choice;
    ShowFontInfo();
    // From here on each save writes the font, including later ones made without another visit to
    // the font dialog.
    m_fontChosen = true;
    SetDirty(true);
}

// ---- The nutrient property pages --------------------------------------------------------

void EditLabelDBPropertiesDlg::ShowNutrientPages(const QString& group)
{
    DebugMod::Proc trace(23108005);
    // Tested from the outside in, so each link is known to be there before the next is asked for.
    // The window itself can have gone, since m_window does not keep it alive.
    if (!m_window || !m_window->GetDBCC() || !m_window->GetDBCC()->DBClass())
        throw KvError(ErrNo::ObjectNotSet, kModule, QStringLiteral("No food database is open."));
    // Needed only as an argument: the answer is not read afterwards, and the visit leaves OK and
    // Apply as they were.
    bool cancelled = true;
    m_window->GetDBCC()->DBClass()->ShowPropertiesDlg(this, cancelled, 3, group);
}
