#pragma once
// A tab naming one nutrient, with a caption beside it, that lets the user
// choose another: clicking the tab drops down a menu of the open database's
// nutrients (the weight first, then those shown in the summary view),
// ending with "Other...", which opens the nutrient chooser. A choice puts the
// nutrient's short name on the tab and raises NutrientChanged.
//
// The control is inert until Init gives it a database. The caption label
// shows from a write of Caption until the next layout (any resize hides it).

#include "core/Registered.h"
#include "platform/UserControl.h"

#include <QList>

#include <cstdint>
#include <memory>

class CommandTabButton;
class DBClass;
class Nutrients;
class QAction;
class QLabel;
class QMenu;

// The nutrient chooser behind "Other...". It lives in a layer above the
// controls, which registers it at start-up; until then "Other..." says the
// chooser is not available.
class NutrientChooser
{
public:
    virtual ~NutrientChooser() = default;
    // Shows the chooser modally over the catalogue's entries (flag True: those
    // enabled for view and for the database, without energy and P:M:S ratios).
    virtual void SelectNutrient(std::shared_ptr<::Nutrients> catalogue, bool flag) = 0;
    virtual bool Cancelled() const = 0;
    virtual int32_t nutid() const = 0;
};
using NutrientChooserOpener = Registered<NutrientChooser>;

class NutrientTabButton : public UserControl
{
    Q_OBJECT
public:
    explicit NutrientTabButton(QWidget* parent = nullptr);

    // The open food database; the nutrient becomes 0 (the weight).
    void Init(std::shared_ptr<DBClass> db);

    // The label's text without its outer blanks.
    QString Caption() const;
    // Shows the text, followed by two blanks, on the label.
    void SetCaption(const QString& caption);
    // The nutrient on the tab. Writing puts its short name on the tab; the id
    // must be in the database's catalogue (error 91 before Init).
    int32_t NutrientId() const { return mNutrientId; }
    void SetNutrientId(int32_t id);

    CommandTabButton* Button() const { return m_button; }
    QLabel* Label() const { return m_label; }
    QMenu* NutrientMenu() const { return m_menu; }
    // The menu's nutrient entries, the first (the weight) included, shown or not.
    const QList<QAction*>& NutrientProfile() const { return m_profile; }
    QAction* OtherNutrientCmd() const { return m_other; }

Q_SIGNALS:
    // The user chose a nutrient; NutrientId gives it.
    void NutrientChanged();

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:
    std::shared_ptr<::Nutrients> Catalogue() const;
    void Layout();
    void Button_Click();
    void FillMenu(const ::Nutrients& catalogue);
    // The menu entry at an index, made when it does not exist yet.
    QAction* ProfileEntry(int index);
    void NutrientProfile_Click(QAction* entry);
    void OtherNutrientCmd_Click();

    CommandTabButton* m_button;
    QLabel* m_label;
    QMenu* m_menu;
    QList<QAction*> m_profile;
    QAction* m_sep;
    QAction* m_other;
    std::shared_ptr<DBClass> mDB;
    int32_t mNutrientId = 0;
};
