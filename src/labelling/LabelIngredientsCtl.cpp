/*
 * Edits how a document is declared when it is used as an ingredient: its type, name, group,
 * additive class and statements. Update loads the controls from the document, with mLoading
 * holding the change handlers off. After that each user edit goes through a handler to
 * UpdateDocument, which writes the whole set of values back, not just the one edited, then
 * refreshes the grids and emits Changed. The selected type decides which values are kept and which
 * are written empty. The host must be set before any value is read or written.
 */
#include "labelling/LabelIngredientsCtl.h"

#include "controls/DocumentControl.h"
#include "controls/HLine.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/DocumentDatabaseControl.h"
#include "grid/window/FooditemsArray.h"
#include "labelling/DocumentColumnValues.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "nutrition/IList.h"
#include "platform/ControlPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>

#include <memory>

const QString LabelIngredientsCtl::kModule = QStringLiteral("LabelIngredientsCtl");

namespace Place = ControlPlacement;

namespace {

// The longest texts the boxes take.
constexpr int kNameLength = 255;
constexpr int kStatementLength = 2048;

// The template whose documents are simple ingredients even in a recipe.
const QString kIngredientTemplate = QStringLiteral("Ingredient");

// Gives each group in use once, sorted, without nulls. FillDeclarationGroups reads the result by
// the column name DeclarationGroup, so the two must stay the same.
const QString kGroupsQuery = QStringLiteral(
    "SELECT DeclarationGroup FROM Documents WHERE NOT DeclarationGroup IS NULL GROUP BY DeclarationGroup ORDER BY "
    "DeclarationGroup;");

// The text is what the user sees; the code goes with it as item data and is what the document
// stores. Entries can therefore be reordered without changing the meaning of stored types, but not
// the result of IngredientType(), which is a row number.
struct TypeEntry {
    const char* text;
    int32_t code;
};

// The entries of a document with its food items shown (a recipe), in list
// order; "Simple Ingredient" follows when offered.
constexpr TypeEntry kRecipeTypes[] = {
    {"Sub Recipe or Recipe", IList::kSubRecipe},
    {"Compound Ingredient (based on overrides)", IList::kCompoundFromOverrides},
    {"Compound Ingredient (from ingredients)", IList::kCompoundFromIngredients},
    {"Additive", IList::kAdditive},
    {"Processing Aid", IList::kProcessingAid},
    {"Inedible Component", IList::kInedibleComponent},
    {"Reconstituted Ingredient", IList::kReconstituted},
};
constexpr TypeEntry kSimpleIngredientEntry{"Simple Ingredient", IList::kSimpleIngredient};
// The entries of any other document.
constexpr TypeEntry kOtherTypes[] = {
    {"Compound Ingredient", IList::kCompoundFromOverrides}, {"Additive", IList::kAdditive},
    {"Processing Aid", IList::kProcessingAid},              {"Inedible Component", IList::kInedibleComponent},
    {"Simple Ingredient", IList::kSimpleIngredient},        {"Reconstituted Ingredient", IList::kReconstituted},
};

// The parent owns the label, so a caller may ignore the result. The place is in twips from the
// parent's corner, which for a label in a frame is the frame's corner.
QLabel* NewLabel(QWidget* parent, const char* name, const QString& text, double left, double top, double width)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    Place::Move(label, left, top, width, 285);
    return label;
}

using ControlPlacement::Named;

// A multi-line box that takes at most limit characters, as a one-line box
// does: what goes beyond is cut off, the caret staying where it was.
void LimitLength(QPlainTextEdit* box, int limit)
{
    // Replacing the text raises textChanged again from inside the handler; the nested call finds
    // the text at the limit and returns, which ends the recursion.
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, limit] {
        const QString text = box->toPlainText();
        if (text.size() <= limit)
            return;
        // Read before the text is replaced, since setPlainText moves the caret to the start. With
        // a limit of 2048 and a paste that ends at 2100, the caret lands at 2048; a caret at 500
        // stays at 500.
        const int caret = std::min(box->textCursor().position(), limit);
        box->setPlainText(text.left(limit));
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(caret);
        box->setTextCursor(cursor);
    });
}

QString Trimmed(const QLineEdit* box) { return box->text().trimmed(); }
QString Trimmed(const QPlainTextEdit* box) { return box->toPlainText().trimmed(); }

}  // namespace

const QStringList& LabelIngredientsCtl::AdditiveClassNames()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The names are suggestions, not a closed set: the box is editable and
    // UpdateDocument stores whatever text it holds.
    static const QStringList names{
        QStringLiteral("Acid"),           QStringLiteral("Acidity Regulator"), QStringLiteral("Alkali"),
        QStringLiteral("Anticaking Agent"), QStringLiteral("Antioxidant"),     QStringLiteral("Bulking Agent"),
        QStringLiteral("Colour"),         QStringLiteral("Emulsifier"),        QStringLiteral("Firming Agent"),
        QStringLiteral("Flavour Enhancer"), QStringLiteral("Foaming Agent"),   QStringLiteral("Gelling Agent"),
        QStringLiteral("Glazing Agent"),  QStringLiteral("Humectant"),         QStringLiteral("Preservative"),
        QStringLiteral("Raising Agent"),  QStringLiteral("Stabiliser"),        QStringLiteral("Sweetener"),
        QStringLiteral("Thickener"),      QStringLiteral("Antifoaming Agent"), QStringLiteral("Emulsifying Salt"),
        QStringLiteral("Enzyme"),         QStringLiteral("Mineral Salt"),      QStringLiteral("Modified Starch"),
        QStringLiteral("Vegetable Gum"),
    };
    return names;
}

LabelIngredientsCtl::LabelIngredientsCtl(QWidget* parent)
    : LabelIngredientsPane(kModule, QString(), parent)
{
    DebugMod::Proc trace(23104001);
    // Must run before ConnectControls, which needs the controls to exist. The order also means
    // that filling the LT5Type list raises no handler while the pane is half built.
    CreateControls();
    ConnectControls();
}

void LabelIngredientsCtl::Register()
{
    // Lets code that knows only LabelIngredientsPane make this control, so it has to run before a
    // pane is asked for through that factory.
    LabelIngredientsPane::SetFactory([] { return std::make_unique<LabelIngredientsCtl>(); });
}

// ---- The controls ----------------------------------------------------------------------------

void LabelIngredientsCtl::CreateControls()
{
    // Fields begin 1800 twips from the left edge of their frame.
    constexpr double kFieldLeft = 1800;
    // A caption placed at 0 ends at 1700, which leaves a gap of 100 twips before the fields at
    // 1800.
    constexpr double kLabelWidth = 1700;
    // Fields end at 1800 + 4600 = 6400 twips, inside the frames' width of 7000.
    constexpr double kFieldWidth = 4600;

    mLine1 = Named(new HLine(this), "Line1");
    mLine1->Move(60, 40, 6880, 30);
    mTypeLabel = NewLabel(this, "TypeLabel", QStringLiteral("Label Declaration:"), 0, 174, kLabelWidth);
    mIngredientTypeLB = Named(new QComboBox(this), "IngredientTypeLB");
    Place::Move(mIngredientTypeLB, kFieldLeft, 144, kFieldWidth, 315);

    mDNFrame = Named(new QWidget(this), "DNFrame");
    // Controls in a frame move with it and are placed relative to it: the group box at 390 in this
    // frame at 528 stands 918 twips down the pane.
    Place::Move(mDNFrame, 0, 528, 7000, 750);
    NewLabel(mDNFrame, "IlistNameLabel", QStringLiteral("Declaration Name:"), 0, 30, kLabelWidth);
    mIlistNameBox = Named(new QLineEdit(mDNFrame), "IlistNameBox");
    mIlistNameBox->setMaxLength(kNameLength);
    mIlistNameBox->setToolTip(QStringLiteral("Name to use when declaring this ingredient in ingredient statements "
                                             "(common, descriptive or generic name as per fsc 1.2.4)"));
    Place::Move(mIlistNameBox, kFieldLeft, 0, kFieldWidth, 315);
    NewLabel(mDNFrame, "DeclarationGroupLabel", QStringLiteral("Ingredient Group:"), 0, 420, kLabelWidth);
    mDeclarationGroup = Named(new QComboBox(mDNFrame), "DeclarationGroup");
    mDeclarationGroup->setEditable(true);
    Place::Move(mDeclarationGroup, kFieldLeft, 390, kFieldWidth, 315);
    mAllergenKeywordHelperCmd = Named(new QPushButton(QStringLiteral("Allergen Keywords"), mDNFrame),
                                      "AllergenKeywordHelperCmd");
    Place::Move(mAllergenKeywordHelperCmd, kFieldLeft + kFieldWidth + 200, 0, 1600, 315);
    mAllergenKeywordHelperCmd->hide();

    mACFrame = Named(new QWidget(this), "ACFrame");
    Place::Move(mACFrame, 0, 528, 7000, 876);
    NewLabel(mACFrame, "AdditiveClassNameLabel", QStringLiteral("Class Name:"), 0, 30, kLabelWidth);
    mAdditiveClassName = Named(new QComboBox(mACFrame), "AdditiveClassName");
    mAdditiveClassName->setEditable(true);
    Place::Move(mAdditiveClassName, kFieldLeft, 0, kFieldWidth, 315);
    NewLabel(mACFrame, "AdditiveCodeLabel", QStringLiteral("Additive Code:"), 0, 465, kLabelWidth);
    mAdditiveCodeNumberBox = Named(new QLineEdit(mACFrame), "AdditiveCodeNumberBox");
    mAdditiveCodeNumberBox->setMaxLength(kNameLength);
    mAdditiveCodeNumberBox->setToolTip(QStringLiteral(
        "Optional additive code to use in ingredient statement when this document is used as an ingredient."));
    Place::Move(mAdditiveCodeNumberBox, kFieldLeft, 435, kFieldWidth, 315);

    mISFrame = Named(new QWidget(this), "ISFrame");
    Place::Move(mISFrame, 0, 1278, 7000, 2268);
    NewLabel(mISFrame, "GE5Label", QStringLiteral("Statement (>5%):"), 0, 30, kLabelWidth);
    mIngredientStatementBox = Named(new QPlainTextEdit(mISFrame), "IngredientStatementBox");
    mIngredientStatementBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mIngredientStatementBox->setToolTip(QStringLiteral("Statement to use when declaring a compound ingredient when "
                                                       "present at greater than 5% in final recipe/product."));
    // Connected here, ahead of the handler from ConnectControls. Slots run in the order they were
    // connected, so UpdateDocument sees the text already cut to the limit.
    LimitLength(mIngredientStatementBox, kStatementLength);
    Place::Move(mIngredientStatementBox, kFieldLeft, 0, kFieldWidth, 984);
    QLabel* lt5Label = NewLabel(mISFrame, "LT5Label", QStringLiteral("Statement (<5%):"), 0, 1104, kLabelWidth);
    lt5Label->setToolTip(QStringLiteral("Ingredient statement to use when present at less than 5% in final product"));
    mLT5Type = Named(new QComboBox(mISFrame), "LT5Type");
    // The order must match kSameAsAbove, kNoDeclaration and kAlternativeDeclaration, which are
    // used directly as row numbers when loading and storing.
    mLT5Type->addItems({QStringLiteral("Same As Above"), QStringLiteral("No Declaration"),
                        QStringLiteral("Alternative Declaration")});
    Place::Move(mLT5Type, kFieldLeft, 1074, 2600, 315);
    mIngredientStatementLT5Box = Named(new QPlainTextEdit(mISFrame), "IngredientStatementLT5Box");
    mIngredientStatementLT5Box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mIngredientStatementLT5Box->setToolTip(QStringLiteral("Statement to use when declaring a compound ingredient when "
                                                          "present at less than 5% in final recipe/product."));
    LimitLength(mIngredientStatementLT5Box, kStatementLength);
    Place::Move(mIngredientStatementLT5Box, kFieldLeft, 1464, kFieldWidth, 630);
    mDefaultIngredientList = Named(new QPlainTextEdit(mISFrame), "DefaultIngredientList");
    mDefaultIngredientList->setReadOnly(true);
    // Stays hidden until SetDefaults has a listing to show in it.
    mDefaultIngredientList->hide();

    mRCFrame = Named(new QWidget(this), "RCFrame");
    Place::Move(mRCFrame, 0, 3546, 7000, 435);
    NewLabel(mRCFrame, "RatioLabel", QStringLiteral("Rate:"), 0, 30, kLabelWidth);
    mReconstitutionRatio = Named(new QLineEdit(mRCFrame), "ReconstitutionRatio");
    mReconstitutionRatio->setMaxLength(kNameLength);
    mReconstitutionRatio->setAlignment(Qt::AlignRight);
    mReconstitutionRatio->setToolTip(QStringLiteral("Ratio for dilution of reconstituted ingredients"));
    Place::Move(mReconstitutionRatio, kFieldLeft, 0, 900, 315);
    NewLabel(mRCFrame, "RatioUnitLabel", QStringLiteral(": 1"), kFieldLeft + 960, 30, 400);

    // Below every height the arrangement gives the pane: out of sight.
    mIsShowInIngredientStatementCB =
        Named(new QCheckBox(QStringLiteral("Show in ingredient statement"), this), "IsShowInIngredientStatementCB");
    mIsShowInIngredientStatementCB->setToolTip(
        QStringLiteral("Click to show/hide in the generated ingredient statement."));
    // The box takes neither mouse nor focus, so the user cannot tick it. It shows the value as
    // loaded; UpdateDocument works the stored value out from the type and does not read the box.
    mIsShowInIngredientStatementCB->setAttribute(Qt::WA_TransparentForMouseEvents);
    mIsShowInIngredientStatementCB->setFocusPolicy(Qt::NoFocus);
    Place::Move(mIsShowInIngredientStatementCB, kFieldLeft, 4992, kFieldWidth, 285);
    mAllergenKeywordsFrame = Named(new QWidget(this), "AllergenKeywordsFrame");
    Place::Move(mAllergenKeywordsFrame, 0, 5424, 7000, 435);
    NewLabel(mAllergenKeywordsFrame, "AllergenKeywordsLabel", QStringLiteral("Allergen Keywords:"), 0, 30, kLabelWidth);
    mAllergenKeywordsBox = Named(new QLineEdit(mAllergenKeywordsFrame), "AllergenKeywordsBox");
    Place::Move(mAllergenKeywordsBox, kFieldLeft, 0, kFieldWidth, 315);
    mAllergenKeyWordsSelectorCmd =
        Named(new QPushButton(QStringLiteral("..."), mAllergenKeywordsFrame), "AllergenKeyWordsSelectorCmd");
    Place::Move(mAllergenKeyWordsSelectorCmd, kFieldLeft + kFieldWidth + 60, 0, 400, 315);

    mLine2 = Named(new HLine(this), "Line2");
    mLine2->Move(60, 1000, 6880, 30);
}

void LabelIngredientsCtl::ConnectControls()
{
    // This signal also comes when code changes the row, not just the user, which is why the
    // handlers test mLoading.
    connect(mIngredientTypeLB, &QComboBox::currentIndexChanged, this,
            [this] { Handle("IngredientTypeLB_Click", [this] { IngredientTypeLB_Click(); }); });
    connect(mLT5Type, &QComboBox::currentIndexChanged, this,
            [this] { Handle("LT5Type_Click", [this] { LT5Type_Click(); }); });
    // Makes one handler for each field, alike but for the routine name passed to Handle. The name
    // is kept as a bare pointer, so it must be a string literal that outlives the connection.
    const auto field = [this](const char* routine) {
        return [this, routine] { Handle(routine, [this] { FieldChanged(); }); };
    };
    // A choice from the list can raise both editTextChanged and activated. UpdateDocument then
    // runs twice, the second time with the same values.
    connect(mAdditiveClassName, &QComboBox::editTextChanged, this, field("AdditiveClassName_Change"));
    connect(mAdditiveClassName, &QComboBox::activated, this, field("AdditiveClassName_Click"));
    connect(mDeclarationGroup, &QComboBox::editTextChanged, this, field("DeclarationGroup_Change"));
    connect(mDeclarationGroup, &QComboBox::activated, this, field("DeclarationGroup_Click"));
    connect(mAdditiveCodeNumberBox, &QLineEdit::textChanged, this, field("AdditiveCodeNumberBox_Change"));
    connect(mIlistNameBox, &QLineEdit::textChanged, this, field("IlistNameBox_Change"));
    connect(mIngredientStatementBox, &QPlainTextEdit::textChanged, this, field("IngredientStatementBox_Change"));
    connect(mIngredientStatementLT5Box, &QPlainTextEdit::textChanged, this, field("IngredientStatementLT5Box_Change"));
    connect(mReconstitutionRatio, &QLineEdit::textChanged, this, field("ReconstitutionRatio_Change"));
    connect(mAllergenKeywordHelperCmd, &QPushButton::clicked, this,
            [this] { Handle("AllergenStatementHelperISGT5_Click", [this] { AllergenStatementHelper(); }); });
    connect(mAllergenKeyWordsSelectorCmd, &QPushButton::clicked, this,
            [this] { Handle("AllergenKeyWordsSelectorCmd_Click", [this] { AllergenStatementHelper(); }); });
}

// ---- The bound pane --------------------------------------------------------------------------

DocumentControl* LabelIngredientsCtl::Doc() const { return mDoc; }

void LabelIngredientsCtl::SetDoc(DocumentControl* host) { mDoc = host; }

// This is the row in the list, not the stored code: row 0 is "Sub Recipe or Recipe" for a recipe
// but "Compound Ingredient" for any other document. SelectedIngredientType gives the code.
int32_t LabelIngredientsCtl::IngredientType() const { return mIngredientTypeLB->currentIndex(); }

void LabelIngredientsCtl::Update(QObject* host, bool toDocument, bool)
{
    DebugMod::Proc trace(23104002);
    mDoc = qobject_cast<DocumentControl*>(host);
    if (!toDocument)
        LoadFromDocument();
    mDirty = false;
}

void LabelIngredientsCtl::SetDefaults(Composition& composition)
{
    // Without the switch the listing is not even worked out, and the box stays as it was.
    if (!IDESwitch())
        return;
    const QString listing = composition.IList()->listing(0, false, nullptr, 100.0f, QString());
    mDefaultIngredientList->setPlainText(listing);
    mDefaultIngredientList->setVisible(!listing.isEmpty());
}

// Value and Write use mDoc unchecked, so callers test it first, as LoadFromDocument and the change
// handlers do.
QVariant LabelIngredientsCtl::Value(QStringView name) const { return mDoc->DataProperty(name); }

void LabelIngredientsCtl::Write(const QString& name, const QVariant& value) { mDoc->SetDataProperty(name, value); }

// ---- The type list ---------------------------------------------------------------------------

int32_t LabelIngredientsCtl::SelectedIngredientType() const
{
    const int index = mIngredientTypeLB->currentIndex();
    // A list without a selection gives -1 rather than the 0 that toInt would make of missing item
    // data, which could pass for a real code.
    return index < 0 ? -1 : mIngredientTypeLB->itemData(index).toInt();
}

void LabelIngredientsCtl::SelectIngredientType(int32_t code)
{
    const int index = mIngredientTypeLB->findData(code);
    // A code the list does not offer leaves the selection as it is.
    if (index >= 0)
        mIngredientTypeLB->setCurrentIndex(index);
}

void LabelIngredientsCtl::FillIngredientTypes()
{
    DebugMod::Proc trace(23104003);
    WER::Assert(mDoc != nullptr, QStringLiteral("LIC87283837"));
    // Cleared before the document is looked up, so without a document the list ends empty.
    // Clearing and filling can change the current row and raise its signal; LoadFromDocument calls
    // this with mLoading set, so none of that is stored.
    mIngredientTypeLB->clear();
    DocumentClass* doc = mDoc ? mDoc->Doc() : nullptr;
    if (!doc)
        return;
    const auto add = [this](const TypeEntry& entry) {
        mIngredientTypeLB->addItem(QString::fromLatin1(entry.text), entry.code);
    };
    // Whether the document shows its food items decides the list. The same code can have a
    // different caption in each: kCompoundFromOverrides is "Compound Ingredient (based on
    // overrides)" for a recipe and plain "Compound Ingredient" otherwise.
    if (!doc->IsFoodItemsGridTabVisible()) {
        for (const TypeEntry& entry : kOtherTypes)
            add(entry);
        return;
    }
    for (const TypeEntry& entry : kRecipeTypes)
        add(entry);
    DocumentDatabaseControl* control = mDoc->DB();
    const std::shared_ptr<DBClass> db = control ? control->DBClass() : nullptr;
    // Without a database the name is empty and matches no template, so only the document's own
    // type can bring the entry in.
    const QString templateName = db ? db->DocName(doc->BasedOnTemplateID()) : QString();
    // The second test keeps the entry for a recipe already stored as a simple ingredient; without
    // it the stored type could not be selected.
    if (templateName.compare(kIngredientTemplate, Qt::CaseInsensitive) == 0 ||
        doc->IngredientType() == IList::kSimpleIngredient)
        add(kSimpleIngredientEntry);
}

void LabelIngredientsCtl::FillDeclarationGroups()
{
    DebugMod::Proc trace(23104004);
    DocumentDatabaseControl* control = mDoc->DB();
    const std::shared_ptr<DBClass> db = control ? control->DBClass() : nullptr;
    mDeclarationGroup->clear();
    // The empty first entry lets the user choose no group. It is the only one when there is no
    // database.
    mDeclarationGroup->addItem(QString());
    if (!db)
        return;
    mDeclarationGroup->addItems(DocumentColumnValues::Read(*db, kGroupsQuery, QStringLiteral("DeclarationGroup")));
}

// ---- Loading ---------------------------------------------------------------------------------

void LabelIngredientsCtl::LoadFromDocument()
{
    DebugMod::Proc trace(23104005);
    if (!mDoc)
        return;
    // Setting the controls raises the same signals as typing in them. Without this flag the first
    // change would run UpdateDocument and overwrite the document with controls that are only
    // partly loaded.
    mLoading = true;
    if (!mDoc->Doc()) {
        FillIngredientTypes();
        // Each way out must lower the flag, or later edits would be ignored by the handlers.
        mLoading = false;
        ArrangeControls();
        return;
    }
    // An ingredient left out of generated statements is a processing aid;
    // a value that is no Boolean leaves it in.
    const bool shown = GlobalX::IfError(Value(u"IsShowInIngredientStatement"), true);
    mIsShowInIngredientStatementCB->setChecked(shown);
    FillIngredientTypes();
    const bool recipe = mDoc->Doc()->IsFoodItemsGridTabVisible();
    // A sub-recipe is no type for a document without food items.
    if (Value(u"IngredientType").toInt() == IList::kSubRecipe && !recipe)
        Write(QStringLiteral("IngredientType"), IList::kSimpleIngredient);
    // Reads the type again, since the step above may just have replaced it.
    SelectIngredientType(Value(u"IngredientType").toInt());
    const int32_t selected = SelectedIngredientType();
    // An additive stored as not shown, for example, appears as a processing aid. Only the
    // selection changes here; the document keeps its stored type until the next edit writes the
    // pane back. An inedible component is undeclared as well, so it keeps its own type.
    if (!shown && selected != IList::kProcessingAid && selected != IList::kInedibleComponent)
        SelectIngredientType(IList::kProcessingAid);

    mIlistNameBox->setText(GlobalX::NullToEmpty(Value(u"IlistName")));
    FillDeclarationGroups();
    // Set after the fill, which clears the edit line. The text need not be among the groups
    // listed.
    mDeclarationGroup->setEditText(GlobalX::NullToEmpty(Value(u"DeclarationGroup")));
    mAdditiveClassName->clear();
    mAdditiveClassName->addItems(AdditiveClassNames());
    // Filling the box can put one of its own names in the edit line, so the stored text has to
    // come last.
    mAdditiveClassName->setEditText(GlobalX::NullToEmpty(Value(u"AdditiveClassName")));
    mAdditiveCodeNumberBox->setText(GlobalX::NullToEmpty(Value(u"IListAdditiveCodeNumber")).trimmed());

    const QString ge5 = GlobalX::NullToEmpty(Value(u"IListSubIngredientStatement")).trimmed();
    QString lt5 = GlobalX::NullToEmpty(Value(u"IListSubIngredientStatementLT5")).trimmed();
    // A leading "-" stands for no declaration, and nothing after it is shown. So "-" gives No
    // Declaration with an empty box, an empty text gives Same As Above, and "Sugar, Salt" gives
    // Alternative Declaration with that text in the box. UpdateDocument writes the same three
    // forms.
    if (lt5.startsWith(QLatin1Char('-'))) {
        mLT5Type->setCurrentIndex(kNoDeclaration);
        lt5.clear();
    } else {
        mLT5Type->setCurrentIndex(lt5.isEmpty() ? kSameAsAbove : kAlternativeDeclaration);
    }
    mIngredientStatementBox->setPlainText(ge5);
    mIngredientStatementLT5Box->setPlainText(lt5);
    mReconstitutionRatio->setText(
        CalcFunctions::FormatValue(Value(u"ReconstitutionRatio").toFloat(), QString(), QString(), -1));

    // A document stored without a type takes the one its statements suggest.
    if (mIngredientTypeLB->currentIndex() < 0) {
        const bool noStatements = ge5.isEmpty() && lt5.isEmpty();
        if (recipe)
            SelectIngredientType(noStatements ? IList::kSubRecipe : IList::kCompoundFromIngredients);
        else
            SelectIngredientType(noStatements ? IList::kSimpleIngredient : IList::kCompoundFromOverrides);
    }
    mDirty = false;
    mLoading = false;
    ArrangeControls();
}

// ---- Storing ---------------------------------------------------------------------------------

void LabelIngredientsCtl::FieldChanged()
{
    // Runs at each keystroke in a text field, so the document is kept up to date without a
    // separate save step.
    if (mDoc && !mLoading)
        UpdateDocument();
}

void LabelIngredientsCtl::IngredientTypeLB_Click()
{
    if (mLoading)
        return;
    if (mDoc)
        UpdateDocument();
    // Done even without a document, so that the layout follows the new choice. Resized then tells
    // listeners that the pane may need a different height; LT5Type_Click arranges the controls
    // without emitting it.
    ArrangeControls();
    Q_EMIT Resized();
}

void LabelIngredientsCtl::LT5Type_Click()
{
    if (mLoading)
        return;
    if (mDoc)
        UpdateDocument();
    ArrangeControls();
}

// The values a type does not use are written empty (0 for the ratio).
void LabelIngredientsCtl::UpdateDocument()
{
    DebugMod::Proc trace(23104006);
    const int32_t t = SelectedIngredientType();
    // Loading always leaves a type selected.
    if (t == IList::kNotSet) {
        // Each value below depends on the type, so without one nothing is written and the document
        // stays as it was.
        WER::FatalError(QStringLiteral("LIC8273827"), true);
        return;
    }
    Write(QStringLiteral("IngredientType"), t);
    Write(QStringLiteral("ReconstitutionRatio"),
          t == IList::kReconstituted ? CalcFunctions::ParseCodedValue(mReconstitutionRatio->text()) : 0.0f);
    // Changing from Additive to another type empties the stored class name, but the box keeps its
    // text. Changing back before the next load stores it again.
    Write(QStringLiteral("AdditiveClassName"), t == IList::kAdditive ? mAdditiveClassName->currentText() : QString());
    // Written for every type, unlike the name, the class and the statements.
    Write(QStringLiteral("DeclarationGroup"), mDeclarationGroup->currentText());

    // False for the two undeclared types, which also stores IsShowInIngredientStatement as False.
    // LoadFromDocument accepts just these two types with that value, so the selection survives a
    // reload.
    const bool declared = t != IList::kProcessingAid && t != IList::kInedibleComponent;
    // kCompoundFromIngredients is not included, so its statements are written empty whatever the
    // boxes hold.
    const bool compound = t == IList::kCompoundFromOverrides || t == IList::kReconstituted;
    Write(QStringLiteral("IlistName"), declared ? Trimmed(mIlistNameBox) : QString());
    Write(QStringLiteral("IListAdditiveCodeNumber"),
          t == IList::kAdditive ? Trimmed(mAdditiveCodeNumberBox) : QString());
    Write(QStringLiteral("IsShowInIngredientStatement"), declared);
    Write(QStringLiteral("IListSubIngredientStatement"), compound ? Trimmed(mIngredientStatementBox) : QString());
    // Stays empty for Same As Above and for types without a statement. An alternative left blank
    // is stored empty too, and so loads as Same As Above.
    QString lt5;
    if (compound) {
        if (mLT5Type->currentIndex() == kNoDeclaration)
            lt5 = QStringLiteral("-");
        else if (mLT5Type->currentIndex() == kAlternativeDeclaration)
            lt5 = Trimmed(mIngredientStatementLT5Box);
    }
    Write(QStringLiteral("IListSubIngredientStatementLT5"), lt5);

    mDirty = true;
    // Comes after all the writes, so that the grids, and after them the listeners to Changed, work
    // from the complete new set of values.
    RefreshFoodItemsGrids();
    Q_EMIT Changed();
    mAllergenKeywordHelperCmd->hide();
}

// The recipe's totals are worked out again with the new declaration.
void LabelIngredientsCtl::RefreshFoodItemsGrids()
{
    DebugMod::Proc trace(23104007);
    QWidget* container = window();
    if (!container)
        return;
    // Searches the whole window at any depth, but a grid in another window is not reached.
    for (FooditemsArray* grid : container->findChildren<FooditemsArray*>()) {
        // Only grids on the same data source as this pane are refreshed; letter case in the name
        // does not matter.
        if (grid->DataSource().compare(DataSource(), Qt::CaseInsensitive) == 0)
            grid->Refresh2(false, false);
    }
}
