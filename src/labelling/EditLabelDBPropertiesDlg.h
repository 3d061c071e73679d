#pragma once
// "Label Options": the settings the open food database keeps for every one
// of its labels: which sections a label shows, how each section is
// capitalised, how the nutrition information panel rounds, which allergen
// statements appear, and the label's default font. The settings are read and
// written only through LabelSpec, which stores each one at once; the dialog
// keeps none of its own and writes nothing into the document.
//
// A list of thirteen sections on the left picks the panel on the right. The
// "Show" box above the panel switches the section on the label ("Other
// Options" has none). A database without the country of origin, date
// marking and net weight settings (the standard edition's) lists the other
// ten, and the show and case settings of those three are neither read nor
// written. OK and Apply stay disabled until the user changes something;
// Apply stores at once and the dialog stays open; OK hides the dialog and
// Edit then stores; Cancel, Escape and the close box store nothing more.
//
// One header; members are defined by topic:
//   EditLabelDBPropertiesDlg.cpp          the window, the sections, the
//                                         buttons and the dirty state
//   EditLabelDBPropertiesDlgSettings.cpp  the panels' controls, loading and
//                                         saving them, the font choice and
//                                         the nutrient property pages

#include "platform/HandlerGuard.h"

#include <QDialog>
#include <QFont>
#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class CaseCombo;
class KalorvaneCC1;
class LabelSpec;
class ListBoxEx;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

class EditLabelDBPropertiesDlg : public QDialog
{
    Q_OBJECT
public:
    static const QString kModule;
    static constexpr int32_t kSectionCount = 13;
    static constexpr int32_t kPanelCount = 14;
    // The panel that holds the font and shows no "Show" box.
    static constexpr int32_t kOtherOptionsPanel = 9;

    // What the font dialog answered.
    enum class FontOutcome { Confirmed, Cancelled, NoFonts };
    struct FontChoice {
        QString name;
        float size = 10.0f;
        bool bold = false;
        bool italic = false;
    };
    // The font dialog: preset with the choice, it answers with the outcome
    // and, when confirmed, the chosen font. Tests put their own in place; an
    // empty one restores the real dialog.
    using FontDialog = std::function<FontOutcome(FontChoice& choice, QWidget* parent)>;
    static void SetFontDialog(FontDialog dialog);

    explicit EditLabelDBPropertiesDlg(QWidget* parent = nullptr);
    ~EditLabelDBPropertiesDlg() override;

    // True unless the dialog was last left with OK.
    bool IsCancelled() const { return m_cancelled; }
    // Opens the dialog on the database of the document window. The first
    // argument is not read; owner is the window it is shown over. Modal: the
    // settings are stored when OK closed it. Modeless: returns at once, and
    // only Apply stores.
    void Edit(int32_t unused, KalorvaneCC1* window, QWidget* owner, bool modeless);
    void DisableUI();

    // ---- The controls, for hosts and tests ---------------------------------------
    ListBoxEx* Sections() const { return m_sections; }
    QWidget* Frame(int32_t panel) const { return m_frames[static_cast<size_t>(panel)]; }
    QLabel* SectionHeader() const { return m_header; }
    QCheckBox* SectionCB() const { return m_sectionCB; }
    QPushButton* OKButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }
    QPushButton* ApplyCmd() const { return m_apply; }
    QWidget* BPane() const { return m_buttonBar; }
    // The capitalisation combos by name ("NameCaps", "AllergenCaps", ...).
    CaseCombo* Caps(const QString& name) const;
    // The option check boxes by name ("ShowCaloriesCB", ...).
    QCheckBox* Option(const QString& name) const;
    QPlainTextEdit* ContaminantsStatement() const { return m_contaminantsStatement; }
    QPushButton* CommandAllergens() const { return m_commandAllergens; }
    QPushButton* CommandCC() const { return m_commandCC; }
    QLineEdit* FontInfo() const { return m_fontInfo; }
    QPushButton* FontCmd() const { return m_fontCmd; }
    QLabel* FontSample() const { return m_fontSample; }
    // Whether the user confirmed a font since the dialog was made.
    bool IsFontChosen() const { return m_fontChosen; }

public Q_SLOTS:
    // Every way of closing but OK reads as cancelled.
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A section of the list: its text, panel and show setting, and whether it
    // is one of the three that need the date and origin settings.
    struct SectionInfo {
        const char* text;
        int32_t panel;
        bool (LabelSpec::*show)() const;
        void (LabelSpec::*setShow)(bool);
        bool dateAndOrigin;
    };
    static const std::array<SectionInfo, kSectionCount>& SectionTable();
    static const SectionInfo& SectionOf(int32_t panel);

    // ---- Frame (EditLabelDBPropertiesDlg.cpp) ---------------------------------------
    void BuildFrame();
    void Form_Load();
    void Sections_Click();
    void SectionCB_Click();
    void OKButton_Click();
    void CancelButton_Click();
    void ApplyCmd_Click();
    void LoadLabelSettings();
    void SaveLabelSettings();
    void SetDirty(bool dirty);
    int32_t FindSectionPosition(int32_t panel) const;
    // Whether an entry of the list shows the panel.
    bool IsListed(int32_t panel) const;
    int32_t SelectedPanel() const;
    void UpdateSectionHeader();
    // A LabelSpec bound to the window's document.
    void BindLabel(LabelSpec& label) const;
    template <class Body>
    void Handle(const char* routine, Body&& body)
    {
        HandlerGuard::Run(kModule, QString::fromLatin1(routine), std::forward<Body>(body));
    }

    // ---- Settings (EditLabelDBPropertiesDlgSettings.cpp) -------------------------------
    void BuildPanels();
    CaseCombo* AddCaps(int32_t panel, const QString& name, const QString& caption);
    QCheckBox* AddOption(int32_t panel, const QString& name, const QString& caption, int indent = 0);
    void LoadControls(const LabelSpec& label);
    void SaveControls(LabelSpec& label);
    void HideSecondProductOptions();
    void PrepareFontChoice(const LabelSpec& label);
    void ShowFontInfo();
    void FontCmd_Click();
    void ShowNutrientPages(const QString& group);
    bool Checked(const QString& name) const;

    QPointer<KalorvaneCC1> m_window;
    ListBoxEx* m_sections = nullptr;
    std::array<QWidget*, kPanelCount> m_frames{};
    QLabel* m_optionsLabel = nullptr;
    QLabel* m_header = nullptr;
    QCheckBox* m_sectionCB = nullptr;
    QWidget* m_buttonBar = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_apply = nullptr;
    std::vector<std::pair<QString, CaseCombo*>> m_caps;
    std::vector<std::pair<QString, QCheckBox*>> m_options;
    QPlainTextEdit* m_contaminantsStatement = nullptr;
    QPushButton* m_commandAllergens = nullptr;
    QPushButton* m_commandCC = nullptr;
    QLineEdit* m_fontInfo = nullptr;
    QPushButton* m_fontCmd = nullptr;
    QLabel* m_fontSample = nullptr;

    std::array<bool, kSectionCount> m_show{};
    // Whether the database has the date and origin settings; read at every
    // opening.
    bool m_dateAndOrigin = true;
    // The font the font dialog was preset with or last confirmed.
    FontChoice m_font;
    bool m_fontChosen = false;
    bool m_cancelled = true;
};
