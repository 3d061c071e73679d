// The item buttons a document window offers and the item values the
// publisher writes into Word: every text comes from the bound document
// window at the moment of the refresh.

#include "publishing/Word97PublisherModel.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "core/DebugMod.h"
#include "core/Switches.h"
#include "docmodel/DocumentClass.h"
#include "documents/KalorvaneCC1.h"
#include "labelmodel/LabelSpec.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "nutrition/IList.h"
#include "nutrition/Nutrients.h"
#include "panes/AnalysesClass.h"
#include "panes/RDIS.h"
#include "panes/fi.h"
#include "panes/maxgoals.h"
#include "panes/mingoals.h"
#include "reports/KVPrinter.h"

#include <algorithm>

namespace {

// The window's panes as the items name them.
constexpr int32_t kFoodsTab = KalorvaneCC1::kFoodItemsPane;
// Pane number that IsItemAvailable and ItemCaption hand to the bound window, so the Method button
// is offered only while that pane is visible and takes its caption from the pane's name.
constexpr int32_t kMethodTab = 2;
constexpr int32_t kNotesTab = 7;
constexpr int32_t kDayColumn = 7;
constexpr int32_t kMealColumn = 8;
// Upper limit of the columns whose repeats are left blank in the tabbed FL text: 7, 8 and 9 there,
// while the single FL_ cells blank only 7 and 8.
constexpr int32_t kTimeColumn = 9;

bool SameCode(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// Compares without regard to case and scans the whole list, so the codes in a list may stand in
// any order.
bool IsOneOf(const QString& code, std::initializer_list<const char*> codes)
{
    return std::any_of(codes.begin(), codes.end(), [&](const char* c) { return SameCode(code, c); });
}

// The label statements, offered for foods and recipes.
const std::initializer_list<const char*> kLabelCodes = {"NIP", "INGREDIENTSTATEMENT", "NETWEIGHT", "CC", "LD",
                                                        "CAS",  "ACS",                 "FOOTER",    "PI", "SI"};

QString Number(int32_t n) { return QString::number(n); }

}  // namespace

// Each number is a grid column and also the last part of an item code, so row 3 of column 12
// becomes FL_3_12 and its heading FLH_12. Changing the list changes which codes exist after a
// refresh, and a Word document that uses a dropped code no longer finds a value for it.
const QList<int32_t> Word97PublisherModel::kFoodListColumns = {7, 8, 12, 13, 15, 16};

namespace {

// The label statements' buttons, whose captions stay as they are made.
const QList<Word97PublisherModel::ItemButton>& LabelButtons()
{
    // Built on the first call and shared afterwards. ItemButtonsFor appends the whole list and
    // ItemCaption copies its captions, so a caption changed here changes in both places, with
    // FOOTER the exception in ItemCaption.
    static const QList<Word97PublisherModel::ItemButton> buttons = {
        {QStringLiteral("INGREDIENTSTATEMENT"), QStringLiteral("Ingredient Statement")},
        {QStringLiteral("NIP"), QStringLiteral("NIP")},
        {QStringLiteral("NETWEIGHT"), QStringLiteral("Net Weight")},
        {QStringLiteral("CC"), QStringLiteral("Characterising Components")},
        {QStringLiteral("CAS"), QStringLiteral("Contains Allergen Statement")},
        {QStringLiteral("ACS"), QStringLiteral("Allergen Contaminants")},
        {QStringLiteral("LD"), QStringLiteral("Label Description")},
        {QStringLiteral("FOOTER"), QStringLiteral("Message")},
        {QStringLiteral("PI"), QStringLiteral("Preparation Instructions")},
        {QStringLiteral("SI"), QStringLiteral("Storage Instructions")}};
    return buttons;
}

}  // namespace

// The order of the result is the order of the buttons from top to bottom, as the tool window adds
// them one under the other. A style 2 document gets PERSON where the others get METHOD, SERVES and
// YIELD, which makes 18 buttons against 20, or one fewer of each when isMenuvale is true and ID is
// left out.
QList<Word97PublisherModel::ItemButton> Word97PublisherModel::ItemButtonsFor(int32_t style, bool isMenuvale)
{
    QList<ItemButton> buttons{{QStringLiteral("DOCNAME"), QStringLiteral("Name")}};
    if (!isMenuvale)
        buttons.append({QStringLiteral("ID"), QStringLiteral("ID")});
    buttons.append({QStringLiteral("DESCRIPTION"), QStringLiteral("Description")});
    buttons.append({QStringLiteral("NOTES"), QStringLiteral("Notes")});
    if (style == 2) {
        buttons.append({QStringLiteral("PERSON"), QStringLiteral("Person")});
    } else {
        buttons.append({QStringLiteral("METHOD"), QStringLiteral("Method")});
        buttons.append({QStringLiteral("SERVES"), QStringLiteral("Serves >")});
        buttons.append({QStringLiteral("YIELD"), QStringLiteral("Yield >")});
    }
    buttons.append({{QStringLiteral("FOODLIST"), QStringLiteral("Ingredients Table")},
                    {QStringLiteral("ANALYSES"), QStringLiteral("Analysis >")},
                    {QStringLiteral("GRAPHS"), QStringLiteral("Graphs >")}});
    // The label buttons are added for style 2 as well, although IsItemAvailable answers false for
    // them there: they are shown but stay disabled.
    buttons.append(LabelButtons());
    return buttons;
}

// Decides from the bound window alone whether a button can be pressed. The tool window uses it
// when the Word document belongs to that window or to none, and turns to IsItemEnabled otherwise.
bool Word97PublisherModel::IsItemAvailable(const QString& code) const
{
    // Style 0 stands for no bound window. It makes the style tests below fail before KVDoc is
    // dereferenced, so the style == 1 part must stay on the left of each &&.
    const int32_t style = KVDoc ? KVDoc->Style() : 0;
    if (IsOneOf(code, {"DOCNAME", "DESCRIPTION"}))
        return true;
    if (SameCode(code, "NOTES"))
        return KVDoc && KVDoc->IsTabVisible(kNotesTab);
    if (SameCode(code, "METHOD"))
        return style == 1 && KVDoc->IsTabVisible(kMethodTab);
    if (IsOneOf(code, {"SERVES", "YIELD"}))
        return style == 1 && KVDoc->IsTabVisible(kFoodsTab);
    if (SameCode(code, "PERSON"))
        return style == 2;
    if (IsOneOf(code, kLabelCodes))
        return style == 1;
    // Codes not named above, such as ID, FOODLIST, ANALYSES and GRAPHS, are available in every
    // style, even with no window bound.
    return true;
}

// Reads the mark kept in the Word document under "$" and the code, for example $NIP, and passes
// false as the default. The bound window is not asked, because this serves Word documents that
// belong to another database document.
bool Word97PublisherModel::IsItemEnabled(const QString& code) const
{
    return GetDocVariableBoolean(QLatin1Char('$') + code, false);
}

// Pane names come first, then the fixed captions. A code found in neither, FOOTER among them, gets
// current back, so the caller can pass the button's present text and see no change.
QString Word97PublisherModel::ItemCaption(const QString& code, const QString& current) const
{
    // Takes the pane's own name while the pane is visible and the given text otherwise, also when
    // no window is bound.
    const auto tabOr = [this](int32_t tab, const QString& otherwise) {
        return KVDoc && KVDoc->IsTabVisible(tab) ? KVDoc->GetTabName(tab) : otherwise;
    };
    // Filled once for the whole run, so nothing that depends on the bound document may go in here;
    // such captions are worked out below on each call. The keys must be in upper case, because the
    // lookup uses the code after toUpper().
    static const QHash<QString, QString> fixed = [] {
        QHash<QString, QString> captions = {
            {QStringLiteral("DOCNAME"), QStringLiteral("Name")},
            {QStringLiteral("ID"), QStringLiteral("ID")},
            {QStringLiteral("DESCRIPTION"), QStringLiteral("Description")},
            {QStringLiteral("PERSON"), QStringLiteral("Person Details")},
            {QStringLiteral("SERVES"), QStringLiteral("Serves >>")},
            {QStringLiteral("YIELD"), QStringLiteral("Yield >>")},
            {QStringLiteral("ANALYSES"), QStringLiteral("Analyses >>")},
            {QStringLiteral("GRAPHS"), QStringLiteral("Graphs >>")},
            {QStringLiteral("FOLDER"), QStringLiteral("Folder")},
            {QStringLiteral("ILIST2"), QStringLiteral("Ingredient List")},
        };
        // The message button keeps whatever caption it has.
        for (const ItemButton& label : LabelButtons())
            if (label.code != QLatin1String("FOOTER"))
                captions.insert(label.code, label.caption);
        return captions;
    }();
    const QString upper = code.toUpper();
    if (upper == QLatin1String("NOTES"))
        return tabOr(kNotesTab, QStringLiteral("Notes"));
    if (upper == QLatin1String("METHOD"))
        return tabOr(kMethodTab, QStringLiteral("Method"));
    if (upper == QLatin1String("FOODLIST"))
        return tabOr(kFoodsTab, KVDoc && KVDoc->Style() == 2 ? QStringLiteral("Foods") : QStringLiteral("Ingredients"));
    return fixed.value(upper, current);
}

// The answer comes from the ISDIET variable in the Word document, which RefreshItemValues sets to
// True when the window's style is 2. It therefore describes the document last published there and
// not the window bound now.
bool Word97PublisherModel::IsDietDocument() const { return GetDocVariableBoolean(QStringLiteral("ISDIET"), true); }

// Unlike GoalText, this hands "?" to the formatter as its placeholder and adds the percent sign to
// whatever comes back, without testing for blank text.
QString Word97PublisherModel::AnalysedValueText(float value, bool isRatio)
{
    QString text = CalcFunctions::FormatValueDP(value, QStringLiteral("?"), 2, -1);
    if (isRatio)
        text += QLatin1Char('%');
    return text;
}

namespace {

// A value the format leaves blank (a goal or a reference the nutrient has
// not) gets no percent sign either.
QString WithPercentSign(const QString& text)
{
    return text.trimmed().isEmpty() ? text : text + QLatin1Char('%');
}

}  // namespace

// A ratio's goal carries a percent sign only when there is a goal to show: "30" becomes "30%",
// while blank text is returned as it is.
QString Word97PublisherModel::GoalText(float value, bool isRatio)
{
    const QString text = CalcFunctions::FormatValueDP(value, QString(), 2, -1);
    return isRatio ? WithPercentSign(text) : text;
}

// An unknown percentage is returned as formatted, with no sign. The separate test is needed
// because WithPercentSign looks only at whether the text is blank.
QString Word97PublisherModel::PercentText(float percent)
{
    const QString text = CalcFunctions::FormatValueDP(percent, QString(), 0, -1);
    return CalcFunctions::IsUnknown(percent) ? text : WithPercentSign(text);
}

// The unit is added only to a known value that is not a ratio and has a unit left after trimming.
// With the text "12.5" and units " mg " the result is "12.5", a no-break space and "mg"; a ratio
// keeps just its percent sign.
QString Word97PublisherModel::AmountText(float value, bool isRatio, const QString& units)
{
    const QString text = AnalysedValueText(value, isRatio);
    if (CalcFunctions::IsUnknown(value) || isRatio || units.trimmed().isEmpty())
        return text;
    // A no-break space: the number and its unit never part at a line's end.
    return text + QChar(0x00A0) + units.trimmed();
}

QString Word97PublisherModel::ReferenceValueText(float value) { return CalcFunctions::FormatValueDP(value, QString(), 2, -1); }

// Sets four pairs of items, an amount and its percentage, whose codes differ by a P: nutrient 5
// gets A_EAR_5 and A_EARP_5. KVDoc and its RDIS() are dereferenced without a test, so a window
// must be bound before the call.
void Word97PublisherModel::SetReferenceValueItems(int32_t nutrientId)
{
    DebugMod::Proc trace(24208002);
    ::RDIS& rdis = *KVDoc->RDIS();
    const QString id = Number(nutrientId);
    SetItemValue(QStringLiteral("A_EAR_") + id, ReferenceValueText(rdis.EAR(nutrientId)));
    SetItemValue(QStringLiteral("A_EARP_") + id, PercentText(rdis.EARPercent(nutrientId, QString())));
    SetItemValue(QStringLiteral("A_AI_") + id, ReferenceValueText(rdis.AI(nutrientId)));
    SetItemValue(QStringLiteral("A_AIP_") + id, PercentText(rdis.AIPercent(nutrientId, QString())));
    SetItemValue(QStringLiteral("A_UL_") + id, ReferenceValueText(rdis.ul(nutrientId)));
    SetItemValue(QStringLiteral("A_ULP_") + id, PercentText(rdis.ULPercent(nutrientId, QString())));
    SetItemValue(QStringLiteral("A_RDI_") + id, ReferenceValueText(rdis.rdi(nutrientId)));
    SetItemValue(QStringLiteral("A_RDIP_") + id, PercentText(rdis.RDIPercent(nutrientId, QString())));
}

// isRatio goes to the analysed values and the goals, which are in the nutrient's own measure. The
// MINGOALP and MAXGOALP items are percentages whatever the nutrient is, so PercentText takes no
// such flag. It needs a bound window, like SetReferenceValueItems.
void Word97PublisherModel::SetItemValues(int32_t nutrientId, bool isRatio)
{
    const QString id = Number(nutrientId);
    ::AnalysesClass& analyses = *KVDoc->GetAnalyses();
    ::mingoals& minimum = *KVDoc->mingoals();
    ::maxgoals& maximum = *KVDoc->maxgoals();
    SetItemValue(QStringLiteral("A_AVGDAY_") + id, AnalysedValueText(analyses.NutrientValue(nutrientId, QStringLiteral("PerDay")), isRatio));
    SetItemValue(QStringLiteral("A_PER100G_") + id,
                 AnalysedValueText(analyses.NutrientValue(nutrientId, QStringLiteral("Per100g")), isRatio));
    SetItemValue(QStringLiteral("A_PERSERVE_") + id,
                 AnalysedValueText(analyses.NutrientValue(nutrientId, QStringLiteral("PerServe")), isRatio));
    SetItemValue(QStringLiteral("A_MINGOAL_") + id, GoalText(minimum.MinGoal(nutrientId), isRatio));
    SetItemValue(QStringLiteral("A_MINGOALP_") + id, PercentText(minimum.MinGoalPercent(nutrientId, QString())));
    SetItemValue(QStringLiteral("A_MAXGOAL_") + id, GoalText(maximum.MaxGoal(nutrientId), isRatio));
    SetItemValue(QStringLiteral("A_MAXGOALP_") + id, PercentText(maximum.MaxGoalPercent(nutrientId, QString())));
}

// cell(row, column) supplies the texts, with row 0 as the headings and the foods from row 1 to
// foodCount. With a count of 0 only the headings and FLCOUNT are set.
void Word97PublisherModel::SetFoodListItems(int32_t foodCount, const std::function<QString(int32_t, int32_t)>& cell)
{
    for (const int32_t column : kFoodListColumns)
        SetItemValue(QStringLiteral("FLH_") + Number(column), cell(0, column));
    for (int32_t row = 1; row <= foodCount; ++row) {
        for (const int32_t column : kFoodListColumns) {
            // The row above is read again through cell and not from the text stored for it, so a
            // long run stays blank: days "1", "1", "1", "2" give "1", " ", " ", "2". Row 1 is
            // compared with the heading in row 0, which is why row - 1 is valid for it too.
            QString text = cell(row, column);
            // A day or a meal shows only where it changes.
            if ((column == kDayColumn || column == kMealColumn) &&
                text.compare(cell(row - 1, column), Qt::CaseInsensitive) == 0)
                text = QStringLiteral(" ");
            SetItemValue(QStringLiteral("FL_") + Number(row) + QLatin1Char('_') + Number(column), text);
        }
    }
    SetItemValue(QStringLiteral("FLCOUNT"), Number(foodCount));
}

// Rebuilds every item from the bound window, which must not be null. Values reach two places:
// SetItemValue fills the model's items, while SetDocVariable writes into the working Word
// document, so a working document must be there as well.
void Word97PublisherModel::RefreshItemValues()
{
    DebugMod::Proc trace(24104001);
    // Many items below are set only under a condition, such as a label, an enabled nutrient or the
    // FLH variable. Without clearing first, values of an earlier refresh, perhaps of another
    // document, would stay behind.
    ItemValues.clear();
    WarningItems.clear();
    KalorvaneCC1& window = *KVDoc;
    SetItemValue(QStringLiteral("DOCID"), Number(window.docid()));
    DBCC* dbcc = window.GetDBCC();
    SetItemValue(QStringLiteral("DOCDB"), dbcc ? dbcc->databasepath() : QString());

    // These variables stay in the Word document and tie it to its source: GetBoundDocId reads
    // DOCID back, OpenBoundDocument names DOCNAME in its message and IsDietDocument reads ISDIET.
    SetDocVariable(QStringLiteral("DOCID"), Number(window.docid()));
    SetDocVariable(QStringLiteral("DOCNAME"), window.DocName());
    SetDocVariableBoolean(QStringLiteral("ISDIET"), window.Style() == 2);
    SetDocVariableBoolean(QStringLiteral("ISUPDATED"), true);

    SetItemValue(QStringLiteral("DOCNAME"), window.DocName());
    SetItemValue(QStringLiteral("ID"), window.GetUserIDText());
    SetItemValue(QStringLiteral("METHOD"), window.GetMethodText());
    SetItemValue(QStringLiteral("DESCRIPTION"), window.GetDescriptionText());
    SetItemValue(QStringLiteral("NOTES"), window.GetNotesText());
    SetItemValue(QStringLiteral("PDETAIL"), window.RDIS()->PersonDetails());
    ::fi& foods = *window.GetFi();
    // Decides which of the two serve figures is formatted with -1 as third argument: the number of
    // serves when it is true, the serve weight when it is false. The other figure gets 2 or 0, so
    // the two calls must be changed together.
    const bool byNumber = foods.IsNumberOfServes();
    SetItemValue(QStringLiteral("SERVENUM"), CalcFunctions::FormatValueDP(foods.NumServes2(), QStringLiteral("?"), byNumber ? -1 : 2, -1));
    SetItemValue(QStringLiteral("SERVEWT"), CalcFunctions::FormatValueDP(foods.ServeWeight(), QStringLiteral("?"), byNumber ? 0 : -1, -1));
    SetItemValue(QStringLiteral("YIELDW"), CalcFunctions::FormatValueDP(foods.YieldWeight(), QStringLiteral("?"), 0, -1));
    SetItemValue(QStringLiteral("YIELDP"), CalcFunctions::FormatValueDP(foods.yieldpercent2(), QStringLiteral("?"), 0, -1));

    // Either the control or its document may be absent. The label items are then not set at all,
    // while the nutrient and food list items further down still are.
    DocumentControl* host = window.GetDocumentControl();
    DocumentClass* document = host ? host->Doc() : nullptr;
    if (document) {
        LabelSpec label;
        // The label must be given its document before any of its texts are asked for.
        label.SetDoc(document);
        SetItemValue(QStringLiteral("SERVINGSIZE"), label.ServeSize());
        SetItemValue(QStringLiteral("SERVESPERPACK"), label.ServesPerPack());
        SetItemValue(QStringLiteral("INGREDIENTSTATEMENT"), label.IngredientStatement(false));
        SetItemValue(QStringLiteral("PER100UNIT"), label.IsShowPer100ml() ? QStringLiteral("mL") : QStringLiteral("g"));
        SetItemValue(QStringLiteral("NETWEIGHT"), label.NetWeight0());
        SetItemValue(QStringLiteral("CC"), label.CharacterisingComponents());
        SetItemValue(QStringLiteral("LD"), label.LabelDescription());
        SetItemValue(QStringLiteral("CAS"), label.ContainsAllergenStatement(false));
        SetWarningItemValue(kUnknownAllergensItem, label.UnknownAllergens());
        const QStringList unfound = KVPrinter::UnfoundFoods(&window);
        // An empty list is passed on as an empty string, so the message is built only when there
        // are foods to name.
        SetWarningItemValue(kUnfoundFoodsItem, unfound.isEmpty() ? QString() : KVPrinter::UnfoundFoodsMessage(unfound));
        SetItemValue(QStringLiteral("ACS"), label.ContaminantsStatement(false));
        SetItemValue(QStringLiteral("FOOTER"), label.LabelFootnotes());
        SetItemValue(QStringLiteral("PI"), label.PreparationInstructions());
        SetItemValue(QStringLiteral("SI"), label.StorageInstructions());
        // Only doctype 1 gets the rows of the nutrition panel. The codes carry the nutrient's id
        // and not its row, so NIP_N_5 means the same nutrient wherever the label places it.
        if (document->doctype() == 1) {
            for (int32_t row = 0; row < label.NutrientCount(); ++row) {
                const QString id = Number(label.NutrientId(row));
                SetItemValue(QStringLiteral("NIP_N_") + id, label.NutrientName(row));
                SetItemValue(QStringLiteral("NIP_PERSERVE_") + id, label.NutrientPerServeValue(row));
                SetItemValue(QStringLiteral("NIP_DI_") + id, label.NutrientDailyIntakePercent(row));
                SetItemValue(QStringLiteral("NIP_PER100_") + id, label.NutrientPer100gValue(row));
            }
        }
    }

    // The shared pointer is held for the whole loop, which keeps the collection alive while n
    // refers into it.
    if (const std::shared_ptr<::Nutrients> nutrients = window.GetNutrients()) {
        for (int16_t i = 0; i < nutrients->Count(); ++i) {
            const nutrient& n = *nutrients->items(i);
            // Both flags are needed. A nutrient that lacks one gets no A_ items in this refresh.
            if (!n.IsEnabledForView || !n.IsEnabledForDB)
                continue;
            const QString id = Number(n.ID);
            SetItemValue(QStringLiteral("A_N_") + id, n.FullName);
            SetItemValue(QStringLiteral("A_A_") + id, n.ShortName);
            SetItemValue(QStringLiteral("A_U_") + id, n.units);
            SetReferenceValueItems(n.ID);
            // A_AVGDAY_, set in this call, and A_AMOUNT_ below come from the same PerDay value;
            // only A_AMOUNT_ carries the unit.
            SetItemValues(n.ID, n.IsRatio);
            // The value the reference percentages are of: the document's totals.
            SetItemValue(QStringLiteral("A_AMOUNT_") + id,
                         AmountText(window.GetAnalyses()->NutrientValue(n.ID, QStringLiteral("PerDay")), n.IsRatio, n.units));
        }
    }

    const int32_t foodCount = FoodItemCount();
    const auto cell = [&foods](int32_t row, int32_t column) { return foods.Cell(row, column).toString(); };
    SetFoodListItems(foodCount, cell);
    // The long tabbed texts are built only for a Word document that already has a variable named
    // FLH. The test is whether it exists, whatever its value.
    if (HasDocVariable(QStringLiteral("FLH"))) {
        static const QList<int32_t> kTabbedColumns = {7, 8, 9, 12, 13, 15, 16};
        QString header;
        // A column of zero width leaves its heading empty but keeps its tab, so the header always
        // has seven fields and the later headings do not slide to the left.
        for (const int32_t column : kTabbedColumns)
            header += (foods.ColWidth(column) > 0 ? cell(0, column) : QString()) + QLatin1Char('\t');
        SetItemValue(QStringLiteral("FLH"), header);
        QString rows;
        for (int32_t row = 1; row <= foodCount; ++row) {
            for (const int32_t column : kTabbedColumns) {
                const QString text = cell(row, column);
                // Here column 9 is blanked on repeat too, and a repeat is left empty where the FL_
                // items get a single blank.
                const bool repeats = column <= kTimeColumn && text.compare(cell(row - 1, column), Qt::CaseInsensitive) == 0;
                rows += (repeats ? QString() : text) + QLatin1Char('\t');
            }
            // Each row is seven fields, each followed by a tab, and then a carriage return, the
            // paragraph mark in Word text.
            rows += QLatin1Char('\r');
        }
        SetItemValue(QStringLiteral("FL"), rows);
    }

    // Heads the two columns that IngredientLines writes, the name and its share of the total
    // weight.
    SetItemValue(QStringLiteral("ILISTH"), QStringLiteral("Ingredient\tWeight(%)\t"));
    SetItemValue(QStringLiteral("ILIST2"), IngredientLines());
}

// A grid of 4 rows holds 3 foods. The lower limit of 0 turns an empty grid, which would give -1,
// into no foods.
int32_t Word97PublisherModel::FoodItemCount() const
{
    // The grid counts its header row among its rows.
    return std::max(0, KVDoc->GetFi()->Count() - 1);
}

// Gives one line for each ingredient, its name, a tab and its percentage of the total weight, or
// an empty string when there is no composition or no list. With weights 50 and 150 in a total of
// 200 the lines show 75 percent first and then 25.
QString Word97PublisherModel::IngredientLines() const
{
    const CompositionRef totals = KVDoc->GetTotalsComposition();
    if (!totals || !totals->IList())
        return QString();
    const IList& list = *totals->IList();
    // Heaviest first; the shared list keeps its own order.
    QList<int32_t> order;
    // Positions are sorted instead of the entries, so the name and the weight of a line are still
    // read with the same index.
    for (int32_t i = 0; i < list.Count(); ++i)
        order.append(i);
    // The stable sort keeps ingredients of equal weight in list order, so their lines do not
    // change places between refreshes.
    std::stable_sort(order.begin(), order.end(), [&list](int32_t a, int32_t b) { return list.iNutVal(a, 0) > list.iNutVal(b, 0); });
    QString lines;
    for (const int32_t i : order) {
        const float percent = CalcFunctions::MultiplyValues(CalcFunctions::DivideValues(list.iNutVal(i, 0), totals->Weight()), 100.0f);
        lines += list.iname(i) + QLatin1Char('\t') + CalcFunctions::FormatValueDP(percent, QStringLiteral("?"), 1, -1) + QLatin1Char('\r');
    }
    return lines;
}
