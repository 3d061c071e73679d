/*
 * Turns a composition into outline rows by walking it depth first: each node writes its row, then
 * recurses into its ingredient list. The scale and the "na" mark travel down with the recursion,
 * so a nested value is the amount used in the root, not in the ingredient's own recipe. Row 0 is
 * the heading; node rows carry their composition as row data, which RowComposition reads back. The
 * display mode and DBCC have to be set before Build, because the walk reads both.
 */
#include "documents/XListCtlModel.h"

#include "controls/DBCC.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "nutrition/IList.h"
#include "nutrition/Nutrients.h"
#include "nutrition/XList.h"
#include "nutrition/nutrient.h"
#include "platform/GridModel.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <algorithm>

namespace {

using Prop = GridModel::CellProperty;

constexpr int32_t kLeftTop = 0;
// Pixels of a row picture's side.
constexpr int kPictureSize = 16;
// The row pictures by number, 1 to 4.
const char* const kPictureFiles[] = {":/tree/food.svg", ":/tree/recipe.svg", ":/tree/document.svg",
                                     ":/tree/source-food.svg"};

QPixmap RenderPicture(const char* file)
{
    QPixmap pixmap(kPictureSize, kPictureSize);
    // A new pixmap has undefined content, and the drawing covers only its own shapes.
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QString::fromLatin1(file));
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

}  // namespace

XListCtlModel::XListCtlModel(GridModel& grid) : mGrid(grid)
{
    // The array's size sets the bound, so kPictureFiles needs at least as many entries.
    for (size_t i = 0; i < mPictures.size(); ++i)
        mPictures[i] = QVariant::fromValue(RenderPicture(kPictureFiles[i]));
}

void XListCtlModel::ResetLayout(int32_t backColour)
{
    DebugMod::Proc trace(19106101);
    mGrid.Clear();
    mGrid.SetCols(3);
    mGrid.SetRows(1);
    mGrid.SetColHidden(0, true);
    mGrid.SetTextMatrix(0, kTreeCol, QStringLiteral("Food/Recipe"));
    mGrid.SetTextMatrix(0, kValueCol, QStringLiteral("NUT"));
    mGrid.SetColAlignment(kTreeCol, kLeftTop);
    mGrid.SetColAlignment(kValueCol, GridModel::kRightCentre);
    mGrid.SetBackColorBkg(backColour);
    mGrid.SetBorderStyle(0);
    mGrid.SetOutlineCol(kTreeCol);
    mGrid.SetOutlineBar(1);
}

void XListCtlModel::Build(const CompositionRef& root)
{
    DebugMod::Proc trace(19106102);
    // Cutting back to the heading drops the old nodes together with the compositions their rows
    // hold.
    mGrid.SetRows(1);
    if (root)
        AddNode(root, 0, 1.0f, false);
}

void XListCtlModel::AddNode(const CompositionRef& c, int32_t depth, float scale, bool na)
{
    // Deeper parts simply get no row. The limit also ends the recursion should a composition
    // contain itself.
    if (depth > kMaxDepth)
        return;
    const bool isRoot = depth == 0;
    const int32_t row = mGrid.Rows();
    mGrid.SetRows(row + 1);

    QString name = NodeName(*c, isRoot);
    if (isRoot)
        name = GlobalX::CapitaliseFirst(name) + QStringLiteral(" is composed from:");
    mGrid.SetRowData(row, QVariant::fromValue(c));
    mGrid.SetTextMatrix(row, kTreeCol, name);
    mGrid.SetCell(Prop::Picture, row, kTreeCol, -1, -1, Picture(PictureNumber(*c)));
    mGrid.SetTextMatrix(row, kValueCol, ValueText(*c, depth, scale, na));
    mGrid.SetCell(Prop::ForeColor, row, kValueCol, -1, -1, isRoot ? GridModel::kNoColour : DepthColour(depth));
    // Sets the heading and columns, not this row. It is called from the walk alone, so without a
    // root the heading keeps its earlier state.
    ApplyModeLayout();
    mGrid.SetRowOutlineLevel(row, static_cast<int16_t>(depth));
    mGrid.SetIsSubtotal(row, true);

    const XList& items = *c->xlist2(0);
    // Both values depend on the parent alone, so they are worked out once for all its children.
    const float childScale = ChildScale(*c, scale);
    const bool childNA = ChildrenNotApplicable(*c, na);
    for (int32_t i = 0; i < items.Count(); ++i)
        AddNode(items.ItemComposition(i), depth + 1, childScale, childNA);

    // Only after the recursion does the row count tell a parent from a leaf; a leaf has nothing to
    // expand.
    if (mGrid.Rows() > row + 1) {
        mGrid.SetIsCollapsed(row, GridModel::Expanded);
        WER::Assert(mGrid.IsCollapsed(row) == GridModel::Expanded, QStringLiteral("XLT8732783"));
    }
}

// Tries the label first, then the database: a key with a colon is looked up as a food, any other
// as a document number. Without label and key an ingredient reads "?" and the root "<Unknown: >";
// a key that finds no name shows inside the brackets.
QString XListCtlModel::NodeName(const Composition& c, bool isRoot)
{
    const QString key = c.foodid();
    QString name = c.Label();
    if (name.isEmpty()) {
        if (key.isEmpty()) {
            name = isRoot ? QString() : QStringLiteral("?");
        } else if (const std::shared_ptr<DBClass> db = mDBCC ? mDBCC->DBClass() : nullptr) {
            name = key.contains(QLatin1Char(':')) ? db->FoodNameFromId(key, false) : db->DocName(key.toInt());
        }
    }
    if (name.isEmpty())
        name = QStringLiteral("<Unknown: ") + key + QLatin1Char('>');
    return name;
}

// The composition's own type wins; only a 0 leads to a lookup by key. What is still 0 becomes 3,
// so a row without a known type gets the document picture.
int32_t XListCtlModel::PictureNumber(const Composition& c)
{
    const QString key = c.foodid();
    int32_t number = c.doctype();
    if (number == 0 && !key.isEmpty()) {
        if (key.contains(QLatin1Char(':')))
            number = 4;
        else if (const std::shared_ptr<DBClass> db = mDBCC ? mDBCC->DBClass() : nullptr)
            number = db->GetDocIcon(key.toInt());
    }
    return number == 0 ? 3 : number;
}

QVariant XListCtlModel::Picture(int32_t number) const
{
    return number >= 1 && number <= 4 ? mPictures[static_cast<size_t>(number - 1)] : QVariant();
}

int32_t XListCtlModel::DepthColour(int32_t depth)
{
    // Red, green and blue at depths 1 to 6; deeper rows keep the last.
    static const int32_t kParts[6][3] = {{0, 50, 50}, {50, 0, 50}, {50, 50, 0}, {0, 50, 50}, {0, 0, 50}, {0, 50, 0}};
    const int32_t* part = kParts[std::clamp(depth, 1, 6) - 1];
    return GlobalX::RGB(part[0], part[1], part[2]);
}

QString XListCtlModel::ValueText(const Composition& c, int32_t depth, float scale, bool na) const
{
    if (na)
        return QStringLiteral("na");
    // The indent repeats the tree's depth in the text: a row at depth 2 starts with six spaces.
    if (mMode == kDeclarationNames)
        return QString(3 * depth, QLatin1Char(' ')) + DeclarationText(c);
    if (mMode < 0)
        return QStringLiteral("*");
    // The scale is applied here only, on the way to the text; the composition keeps its own
    // values. An unknown value shows as "?".
    return CalcFunctions::FormatValueDP(CalcFunctions::MultiplyValues(c.nutrient(mMode), scale),
                                        QStringLiteral("?"), 3, -1);
}

// Name and listing combine as "Sauce [tomato, salt]"; if either is empty the other stands alone,
// without brackets.
QString XListCtlModel::DeclarationText(const Composition& c) const
{
    IList& list = *c.IList();
    const QString name = list.DeclarationName();
    const QString statement = list.listing(0, false, nullptr, 100.0f, QString());
    if (name.isEmpty())
        return statement;
    if (statement.isEmpty())
        return name;
    return name + QStringLiteral(" [") + statement + QLatin1Char(']');
}

void XListCtlModel::ApplyModeLayout()
{
    mGrid.SetColAlignment(kTreeCol, GridModel::kLeftCentre);
    if (mMode == kNamesOnly) {
        mGrid.SetTextMatrix(0, kValueCol, QStringLiteral("NUT"));
        mGrid.SetColHidden(kValueCol, true);
    } else if (mMode == kDeclarationNames) {
        mGrid.SetTextMatrix(0, kValueCol, QStringLiteral("Declaration"));
        mGrid.SetColHidden(kValueCol, false);
        mGrid.SetColAlignment(kValueCol, GridModel::kLeftCentre);
    } else {
        QString abbreviation;
        const std::shared_ptr<Nutrients> nutrients = mDBCC ? mDBCC->Nutrients() : nullptr;
        const QString key = QString::number(mMode);
        // A nutrient the catalogue lacks is shown without a heading rather
        // than ending the rebuild.
        if (nutrients && nutrients->Exists(key))
            abbreviation = nutrients->Item(key)->DisplayName(nutrients->Item(key)->Abbreviation);
        mGrid.SetTextMatrix(0, kValueCol, abbreviation + QLatin1Char(' '));
        mGrid.SetColHidden(kValueCol, false);
        mGrid.SetColAlignment(kValueCol, GridModel::kRightCentre);
    }
    mGrid.SetRowHidden(0, mMode < 0);
}

// Gives the factor from the ingredients as listed to the amount this node contributes. Nutrient 0
// is the weight: a node of 200 g for one day at scale 1, whose ingredients total 400 g, gives 200
// / 400 = 0.5, so a 100 g ingredient shows as 50. That 0.5 then enters the weight of the
// ingredient's own children.
float XListCtlModel::ChildScale(const Composition& c, float scale) const
{
    using CalcFunctions::MultiplyValues;
    const float parentWeight = MultiplyValues(MultiplyValues(c.nutrient(0), c.numdays()), scale);
    return CalcFunctions::DivideValues(parentWeight, c.xlist2(0)->total(0));
}

// The mark is for the rows below: the node with derivation 2 or 3 still shows its value, while its
// whole branch reads "na", since a set mark is passed on unchanged.
bool XListCtlModel::ChildrenNotApplicable(const Composition& c, bool na) const
{
    if (na)
        return true;
    // Negative modes are not nutrient ids, so they must not reach the derivation lookup.
    if (mMode < 0)
        return false;
    const int32_t derivation = c.NutrientDerivation(mMode);
    return derivation == 2 || derivation == 3;
}

CompositionRef XListCtlModel::RowComposition(int32_t row) const
{
    // The heading and rows outside the grid have no composition, so callers must expect null.
    if (row < 1 || row >= mGrid.Rows())
        return nullptr;
    return mGrid.RowData(row).value<CompositionRef>();
}
