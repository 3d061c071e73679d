#pragma once
// How a document is declared on the label of another product that uses it
// as an ingredient: its ingredient type (additive, processing aid, simple,
// compound or reconstituted ingredient...), the name and group it is
// declared under, an additive's class name and code, a compound
// ingredient's statements at 5 % or more and below 5 % of the product, and
// a reconstituted ingredient's dilution ratio. The document window's
// General pane holds it, bound to the window's document host.
//
// Every edit is written into the document at once, so the host's store
// before a save finds nothing left to write; the values the type does not
// use are written empty, so a document switched to a processing aid keeps
// no stale statement. The pane shows the frame of fields its type uses, its
// height follows them, and it raises Resized when the user's choice of type
// changed it; loading and the below-5 % choice raise nothing.
//
// One header; members are defined by topic:
//   LabelIngredientsCtl.cpp        the controls, binding, loading, storing
//   LabelIngredientsCtlLayout.cpp  the arrangement and the allergen command

#include "panes/LabelIngredientsPane.h"

#include <QPointer>

#include <cstdint>

class Composition;
class DocumentControl;
class HLine;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class LabelIngredientsCtl : public LabelIngredientsPane
{
    Q_OBJECT
public:
    static const QString kModule;
    // The positions of the below-5 % choice.
    enum LT5Choice : int { kSameAsAbove = 0, kNoDeclaration = 1, kAlternativeDeclaration = 2 };

    explicit LabelIngredientsCtl(QWidget* parent = nullptr);

    // Lets the document windows make the pane; called once at start-up.
    static void Register();

    // The bound host; setting it binds without loading.
    DocumentControl* Doc() const;
    void SetDoc(DocumentControl* host);
    // The position of the selected type in the list; -1 when none.
    int32_t IngredientType() const;
    bool Dirty2() const { return mDirty; }
    bool Dirty() override { return mDirty; }
    // Binds to host and, unless toDocument, loads from its document; then
    // the pane is clean. Storing writes nothing: the document holds every
    // edit already. flag is the host's and is not read.
    void Update(QObject* host, bool toDocument, bool flag) override;
    // With "-ide" only: shows the composition's own ingredient listing.
    void SetDefaults(Composition& composition);

    // The allergen bolding dialog over the declaration name and the two
    // statements; OK puts the marked texts back into their boxes.
    void AllergenStatementHelper();

    // The type code of the selected entry; -1 when none.
    int32_t SelectedIngredientType() const;
    // Selects the first entry of the code; none of it leaves the selection.
    void SelectIngredientType(int32_t code);

    // The controls, for the window that shows them and for tests.
    QComboBox* IngredientTypeLB() const { return mIngredientTypeLB; }
    QWidget* DNFrame() const { return mDNFrame; }
    QLineEdit* IlistNameBox() const { return mIlistNameBox; }
    QComboBox* DeclarationGroup() const { return mDeclarationGroup; }
    QPushButton* AllergenKeywordHelperCmd() const { return mAllergenKeywordHelperCmd; }
    QWidget* ACFrame() const { return mACFrame; }
    QComboBox* AdditiveClassName() const { return mAdditiveClassName; }
    QLineEdit* AdditiveCodeNumberBox() const { return mAdditiveCodeNumberBox; }
    QWidget* ISFrame() const { return mISFrame; }
    QPlainTextEdit* IngredientStatementBox() const { return mIngredientStatementBox; }
    QComboBox* LT5Type() const { return mLT5Type; }
    QPlainTextEdit* IngredientStatementLT5Box() const { return mIngredientStatementLT5Box; }
    QPlainTextEdit* DefaultIngredientList() const { return mDefaultIngredientList; }
    QWidget* RCFrame() const { return mRCFrame; }
    QLineEdit* ReconstitutionRatio() const { return mReconstitutionRatio; }
    QWidget* AllergenKeywordsFrame() const { return mAllergenKeywordsFrame; }
    QPushButton* AllergenKeyWordsSelectorCmd() const { return mAllergenKeyWordsSelectorCmd; }
    QCheckBox* IsShowInIngredientStatementCB() const { return mIsShowInIngredientStatementCB; }
    HLine* Line1() const { return mLine1; }
    HLine* Line2() const { return mLine2; }

    // The additive class names, in list order.
    static const QStringList& AdditiveClassNames();

Q_SIGNALS:
    // The document was written.
    void Changed();

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:
    // ---- LabelIngredientsCtl.cpp ----
    void CreateControls();
    void ConnectControls();
    void FillIngredientTypes();
    void FillDeclarationGroups();
    void LoadFromDocument();
    void UpdateDocument();
    void RefreshFoodItemsGrids();
    // An edit of a field: written at once when a host is bound.
    void FieldChanged();
    void IngredientTypeLB_Click();
    void LT5Type_Click();
    QVariant Value(QStringView name) const;
    void Write(const QString& name, const QVariant& value);

    // ---- LabelIngredientsCtlLayout.cpp ----
    void ArrangeControls();
    // Shows the frames of the type; the bottom of the arranged fields.
    double ShowFramesOf(int32_t code);

    QPointer<DocumentControl> mDoc;
    bool mLoading = false;
    bool mDirty = false;

    QLabel* mTypeLabel = nullptr;
    QComboBox* mIngredientTypeLB = nullptr;
    QWidget* mDNFrame = nullptr;
    QLineEdit* mIlistNameBox = nullptr;
    QComboBox* mDeclarationGroup = nullptr;
    QPushButton* mAllergenKeywordHelperCmd = nullptr;
    QWidget* mACFrame = nullptr;
    QComboBox* mAdditiveClassName = nullptr;
    QLineEdit* mAdditiveCodeNumberBox = nullptr;
    QWidget* mISFrame = nullptr;
    QPlainTextEdit* mIngredientStatementBox = nullptr;
    QComboBox* mLT5Type = nullptr;
    QPlainTextEdit* mIngredientStatementLT5Box = nullptr;
    QPlainTextEdit* mDefaultIngredientList = nullptr;
    QWidget* mRCFrame = nullptr;
    QLineEdit* mReconstitutionRatio = nullptr;
    QWidget* mAllergenKeywordsFrame = nullptr;
    QLineEdit* mAllergenKeywordsBox = nullptr;
    QPushButton* mAllergenKeyWordsSelectorCmd = nullptr;
    QCheckBox* mIsShowInIngredientStatementCB = nullptr;
    HLine* mLine1 = nullptr;
    HLine* mLine2 = nullptr;
};
