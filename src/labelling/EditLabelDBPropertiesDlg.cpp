/*
 * Builds the label options dialog's window and carries show flags between LabelSpec and the "Show"
 * box. Edit binds a LabelSpec to the window's document, fills the section list, loads, and then
 * shows the dialog. Each list entry carries its panel number as item data, while m_show is indexed
 * by list position, so every access translates between the two. SaveLabelSettings is reached from
 * Apply, and from Edit once a modal run ends with OK. Panels must exist before Edit runs, because
 * loading writes straight into their controls.
 */
#include "labelling/EditLabelDBPropertiesDlg.h"

#include "controls/DocumentControl.h"
#include "controls/ListBoxEx.h"
#include "core/ControlInfo.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "documents/KalorvaneCC1.h"
#include "labelmodel/LabelSpec.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

// Serves as the dialog's object name and as the source name given to HandlerGuard and in raised
// errors.
const QString EditLabelDBPropertiesDlg::kModule = QStringLiteral("EditLabelDBPropertiesDlg");

namespace {

// The client area in pixels, and where the panels sit in it: wide and high
// enough for the longest option captions at the theme's font.
constexpr int kDialogWidth = 700;
constexpr int kDialogHeight = 440;
constexpr int kButtonBarHeight = 44;
// Ends at 64 + 330 = 394, just above the button bar, whose top is 440 - 44 = 396. The right edge,
// 196 + 494 = 690, leaves a margin of 10 pixels.
const QRect kPanelPlace(196, 64, 494, 330);

}  // namespace

const std::array<EditLabelDBPropertiesDlg::SectionInfo, EditLabelDBPropertiesDlg::kSectionCount>&
EditLabelDBPropertiesDlg::SectionTable()
{
    // Row order is the order of the list; the number is the index into m_frames. The last row has
    // null accessors, so its panel must stay out of the orders in LoadLabelSettings and
    // SaveLabelSettings, which call through these pointers unchecked.
    static const std::array<SectionInfo, kSectionCount> table{{
        {"Name", 0, &LabelSpec::ShowTitle, &LabelSpec::SetShowTitle, false},
        {"Label Description", 1, &LabelSpec::ShowLabelDescription, &LabelSpec::SetShowLabelDescription, false},
        {"Nutrient Information Panel", 2, &LabelSpec::ShowNIP, &LabelSpec::SetShowNIP, false},
        {"Ingredients & Allergens", 3, &LabelSpec::ShowIngredientStatement, &LabelSpec::SetShowIngredientStatement,
         false},
        {"Characterising Components", 4, &LabelSpec::IsShowCharacterisingComponents,
         &LabelSpec::SetIsShowCharacterisingComponents, false},
        {"Preparation Instructions", 5, &LabelSpec::ShowPreparationInstructions,
         &LabelSpec::SetShowPreparationInstructions, false},
        {"Storage Instructions", 6, &LabelSpec::ShowStorageInstructions, &LabelSpec::SetShowStorageInstructions,
         false},
        {"Message", 7, &LabelSpec::ShowLabelFootnotes, &LabelSpec::SetShowLabelFootnotes, false},
        {"Country Of Origin", 12, &LabelSpec::IsShowCountryOfOrigin, &LabelSpec::SetIsShowCountryOfOrigin, true},
        {"Net Weight", 10, &LabelSpec::IsShowNetWeight, &LabelSpec::SetIsShowNetWeight, true},
        {"Date Marking", 11, &LabelSpec::IsShowDateMarking, &LabelSpec::SetIsShowDateMarking, true},
        {"User Name & Date", 8, &LabelSpec::ShowUserInfo, &LabelSpec::SetShowUserInfo, false},
        {"Other Options", kOtherOptionsPanel, nullptr, nullptr, false},
    }};
    return table;
}

// The list may leave sections out, so a list position is no index into the
// table: the panel is.
const EditLabelDBPropertiesDlg::SectionInfo& EditLabelDBPropertiesDlg::SectionOf(int32_t panel)
{
    const auto& table = SectionTable();
    const auto found =
        std::find_if(table.begin(), table.end(), [panel](const SectionInfo& section) { return section.panel == panel; });
    // Panel 13 has a frame but no row in the table, so asking for its section trips this
    // assertion.
    WER::Assert(found != table.end(), QStringLiteral("ELPU87772"));
    return *found;
}

EditLabelDBPropertiesDlg::EditLabelDBPropertiesDlg(QWidget* parent) : QDialog(parent)
{
    DebugMod::Proc trace(23107001);
    setObjectName(kModule);
    setWindowTitle(QStringLiteral("Label Options"));
    // The frames come first, since BuildPanels puts its controls into them, and the bar must exist
    // before Form_Load places it.
    BuildFrame();
    BuildPanels();
    Handle("Form_Load", [this] { Form_Load(); });
}

EditLabelDBPropertiesDlg::~EditLabelDBPropertiesDlg() = default;

void EditLabelDBPropertiesDlg::BuildFrame()
{
    setFixedSize(kDialogWidth, kDialogHeight);
    m_optionsLabel = new QLabel(QStringLiteral("Options:"), this);
    m_optionsLabel->setGeometry(8, 8, 180, 18);
    m_sections = new ListBoxEx(this);
    m_sections->setObjectName(QStringLiteral("Sections"));
    // The list is 440 - 44 - 36 = 360 pixels high and ends at 388, clear of the button bar.
    m_sections->setGeometry(8, 28, 180, kDialogHeight - kButtonBarHeight - 36);
    m_header = new QLabel(this);
    m_header->setObjectName(QStringLiteral("SectionHeader"));
    ControlInfo::SetTag(m_header, GlobalX::kMainInstruction);
    m_header->setGeometry(kPanelPlace.left(), 8, kPanelPlace.width(), 24);
    m_sectionCB = new QCheckBox(this);
    m_sectionCB->setObjectName(QStringLiteral("SectionCB"));
    m_sectionCB->setGeometry(kPanelPlace.left(), 36, kPanelPlace.width(), 22);
    // One frame for each panel number, all in the same place and hidden; Sections_Click reveals
    // the one selected.
    for (int32_t panel = 0; panel < kPanelCount; ++panel) {
        auto* frame = new QWidget(this);
        frame->setObjectName(QStringLiteral("Frames%1").arg(panel));
        frame->setGeometry(kPanelPlace);
        frame->hide();
        m_frames[static_cast<size_t>(panel)] = frame;
    }

    m_buttonBar = new QWidget(this);
    m_buttonBar->setObjectName(QStringLiteral("BPane"));
    // Only the size matters here: Form_Load reads the height back and moves the bar to the bottom.
    m_buttonBar->resize(kDialogWidth, kButtonBarHeight);
    auto* buttons = new QHBoxLayout(m_buttonBar);
    buttons->addStretch();
    m_ok = new QPushButton(QStringLiteral("OK"), m_buttonBar);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), m_buttonBar);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    m_apply = new QPushButton(QStringLiteral("&Apply"), m_buttonBar);
    m_apply->setObjectName(QStringLiteral("ApplyCmd"));
    for (QPushButton* button : {m_ok, m_cancel, m_apply}) {
        // With auto-default on, a focused Cancel or Apply would take Enter for itself. Switched
        // off, Enter stays with OK, the default button.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }

    connect(m_sections, &ListBoxEx::Click, this, [this] { Handle("Sections_Click", [this] { Sections_Click(); }); });
    connect(m_sectionCB, &QCheckBox::clicked, this, [this] { Handle("SectionCB_Click", [this] { SectionCB_Click(); }); });
    connect(m_ok, &QPushButton::clicked, this, [this] { Handle("OKButton_Click", [this] { OKButton_Click(); }); });
    connect(m_cancel, &QPushButton::clicked, this,
            [this] { Handle("CancelButton_Click", [this] { CancelButton_Click(); }); });
    connect(m_apply, &QPushButton::clicked, this, [this] { Handle("ApplyCmd_Click", [this] { ApplyCmd_Click(); }); });
}

void EditLabelDBPropertiesDlg::Form_Load()
{
    GlobalX::ApplyFormStyle(this);
    // The button bar across the whole bottom of the client area.
    const int top = std::max(0, height() - m_buttonBar->height());
    m_buttonBar->setGeometry(0, top, width(), m_buttonBar->height());
}

// ---- Opening ----------------------------------------------------------------------

void EditLabelDBPropertiesDlg::Edit(int32_t unused, KalorvaneCC1* window, QWidget* owner, bool modeless)
{
    DebugMod::Proc trace(23107002);
    (void)unused;
    WER::Assert(window != nullptr, QStringLiteral("EDL34737"));
    // Held through a QPointer, so it turns null if the window is destroyed while a modeless dialog
    // is still open.
    m_window = window;
    // Hiding the box does not take it out of use: its setting is still loaded into it and saved
    // from it.
    Option(QStringLiteral("IsV338LabelCB"))->hide();
    {
        LabelSpec label;
        BindLabel(label);
        // Must be known before the list is filled and before any control is loaded, as both leave
        // out the three date and origin sections by it.
        m_dateAndOrigin = label.HasDateAndOriginSettings();
    }
    // Refilled at every opening, because the next database may list a different number of sections
    // and so shift the positions.
    m_sections->Clear();
    for (const SectionInfo& section : SectionTable()) {
        if (section.dateAndOrigin && !m_dateAndOrigin)
            continue;
        m_sections->AddItem(QString::fromLatin1(section.text));
        m_sections->SetItemData(m_sections->newIndex(), section.panel);
    }
    // A passing selection; LoadLabelSettings moves it to the first entry once the flags are read.
    m_sections->SetListIndex(1);
    LoadLabelSettings();
    m_cancelled = true;
    if (MainModule::IsMenuvale())
        HideSecondProductOptions();
    // Has to follow the loading: filling the may-contain phrase emits textChanged, which enables
    // OK and Apply as an edit would.
    SetDirty(false);
    // setParent with flags is needed here, as the plain form would drop the window flags and embed
    // the dialog in its owner.
    if (owner && owner != parentWidget())
        setParent(owner, windowFlags() | Qt::Dialog);
    if (modeless) {
        setModal(false);
        show();
        return;
    }
    setModal(true);
    exec();
    // exec has returned by now, so the flag tells how the dialog was closed; the controls keep
    // their values after it is hidden.
    if (!m_cancelled)
        SaveLabelSettings();
}

// Called anew for each load and save, so the LabelSpec follows the document the window holds at
// that moment. A window without a document raises ObjectNotSet before any setting is touched.
void EditLabelDBPropertiesDlg::BindLabel(LabelSpec& label) const
{
    WER::Assert(m_window != nullptr, QStringLiteral("EDL34737"));
    DocumentControl* host = m_window->GetDocumentControl();
    if (!host || !host->Doc())
        throw KvError(ErrNo::ObjectNotSet, kModule, QStringLiteral("The document window holds no document."));
    label.SetDoc(host->Doc());
}

void EditLabelDBPropertiesDlg::LoadLabelSettings()
{
    DebugMod::Proc trace(23107003);
    LabelSpec label;
    BindLabel(label);
    // The show flags in the order the settings are read, of the sections
    // listed.
    for (const int32_t panel : {0, 3, 4, 6, 5, 10, 11, 12, 7, 1, 2, 8}) {
        if (!IsListed(panel))
            continue;
        // The flag goes to the list position, not the panel. With all sections listed, panel 8 is
        // at position 11; without the date and origin sections it is at position 8.
        const int32_t position = FindSectionPosition(panel);
        m_show[static_cast<size_t>(position)] = (label.*SectionOf(panel).show)();
    }
    // Selected only after the flags are filled, because showing a section copies its flag into the
    // "Show" box.
    m_sections->SetListIndex(0);
    LoadControls(label);
    PrepareFontChoice(label);
}

void EditLabelDBPropertiesDlg::SaveLabelSettings()
{
    DebugMod::Proc trace(23107004);
    LabelSpec label;
    BindLabel(label);
    // Panel 9 is absent, having no setter. The date and origin panels 10, 11 and 12 are skipped
    // below when the list leaves them out.
    for (const int32_t panel : {0, 3, 6, 4, 5, 7, 1, 10, 11, 12, 2, 8}) {
        if (!IsListed(panel))
            continue;
        const int32_t position = FindSectionPosition(panel);
        (label.*SectionOf(panel).setShow)(m_show[static_cast<size_t>(position)]);
    }
    SaveControls(label);
}

// ---- Sections ---------------------------------------------------------------------

int32_t EditLabelDBPropertiesDlg::FindSectionPosition(int32_t panel) const
{
    for (int32_t position = 0; position < m_sections->ListCount(); ++position) {
        if (m_sections->ItemData(position) == panel)
            return position;
    }
    // Callers ask IsListed first, so a miss here means that the list and the caller's panel
    // numbers disagree.
    WER::FatalError(QStringLiteral("ELPU87771"), true);
    return 0;
}

// Here a missing panel is an ordinary answer, unlike in FindSectionPosition, which treats it as
// fatal.
bool EditLabelDBPropertiesDlg::IsListed(int32_t panel) const
{
    for (int32_t position = 0; position < m_sections->ListCount(); ++position) {
        if (m_sections->ItemData(position) == panel)
            return true;
    }
    return false;
}

int32_t EditLabelDBPropertiesDlg::SelectedPanel() const
{
    if (m_sections->ListIndex() < 0) {
        WER::FatalError(QStringLiteral("ELP384782734"), true);
        return 0;
    }
    // The item data is the panel: position 8 gives panel 12 when all sections are listed, and
    // panel 8 when the date and origin ones are left out.
    return m_sections->ItemData(m_sections->ListIndex());
}

void EditLabelDBPropertiesDlg::Sections_Click()
{
    // A click without a selection ends here, before SelectedPanel would report it as a fatal
    // error.
    if (m_sections->ListIndex() < 0)
        return;
    const int32_t selected = SelectedPanel();
    for (int32_t panel = 0; panel < kPanelCount; ++panel) {
        if (panel != selected)
            m_frames[static_cast<size_t>(panel)]->hide();
    }
    QWidget* frame = m_frames[static_cast<size_t>(selected)];
    frame->setGeometry(m_frames[0]->geometry());
    frame->show();
    frame->raise();
    UpdateSectionHeader();
}

void EditLabelDBPropertiesDlg::UpdateSectionHeader()
{
    WER::Assert(m_sections->ListIndex() >= 0, QStringLiteral("ELD83782737"));
    const int32_t position = m_sections->ListIndex();
    const QString name = m_sections->List(position);
    m_sectionCB->setVisible(SelectedPanel() != kOtherOptionsPanel);
    // Setting the box from the stored flag is no edit: clicked is the user's.
    m_sectionCB->setChecked(m_show[static_cast<size_t>(position)]);
    // A check box reads a single ampersand as a shortcut mark, so "Ingredients & Allergens" is
    // passed as "Show Ingredients && Allergens". The header label has no buddy and takes the name
    // unchanged.
    m_sectionCB->setText(QStringLiteral("Show ") + QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
    m_header->setText(name);
}

void EditLabelDBPropertiesDlg::SectionCB_Click()
{
    const int32_t position = m_sections->ListIndex();
    if (position < 0)
        return;
    // Kept in memory only; SaveLabelSettings passes it to LabelSpec.
    m_show[static_cast<size_t>(position)] = m_sectionCB->checkState() == Qt::Checked;
    SetDirty(true);
}

// ---- Buttons and the dirty state -----------------------------------------------------

void EditLabelDBPropertiesDlg::SetDirty(bool dirty)
{
    // There is no separate dirty flag: the enabled state of these two buttons is the record of
    // unsaved edits.
    m_ok->setEnabled(dirty);
    m_apply->setEnabled(dirty);
}

void EditLabelDBPropertiesDlg::ApplyCmd_Click()
{
    // Storing comes first so that the refresh works from the new settings. If it throws, both
    // buttons stay enabled and the window is not refreshed.
    SaveLabelSettings();
    SetDirty(false);
    if (m_window) {
        bool recalcAll = true;
        m_window->Refresh2(QVariant(false), recalcAll);
    }
}

void EditLabelDBPropertiesDlg::OKButton_Click()
{
    // Cleared before closing, because Edit tests it as soon as exec returns.
    m_cancelled = false;
    if (isModal())
        QDialog::done(QDialog::Accepted);
    else
        hide();
}

void EditLabelDBPropertiesDlg::CancelButton_Click() { reject(); }

// QDialog::reject ends in this override, so Cancel and Escape both pass through it.
void EditLabelDBPropertiesDlg::done(int result)
{
    // Only OK clears the cancelled flag, before it closes the dialog.
    if (result != QDialog::Accepted)
        m_cancelled = true;
    QDialog::done(result);
}

void EditLabelDBPropertiesDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        reject();
        return;
    }
    // Enter is handled by QDialog, which clicks the default button only if it is enabled, so it
    // does nothing while there are no edits.
    QDialog::keyPressEvent(event);
}

void EditLabelDBPropertiesDlg::DisableUI()
{
    setEnabled(false);
    // Each direct child is handled in its own try block, so a control that throws does not keep
    // the rest from being disabled. The leading colons pick the free function over this method.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        try {
            ::DisableUI(control);
        } catch (...) {
        }
    }
}
