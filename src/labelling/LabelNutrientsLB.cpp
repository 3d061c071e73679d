/*
 * Shows a database's label nutrients as an indented check-box list and writes the checked ids back
 * to the document. Init walks the catalogue and makes one row per visited nutrient, its id kept
 * under Qt::UserRole; later check changes arrive through itemChanged at Nutrients_ItemCheck, which
 * rebuilds the document's set from the rows. Init has to run first, as the handler returns while
 * m_doc is null. It also ignores changes while m_suppress is set.
 */
#include "labelling/LabelNutrientsLB.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "nutrition/NutList.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"

#include <QListWidget>

const QString LabelNutrientsLB::kModule = QStringLiteral("LabelNutrientsLB");

LabelNutrientsLB::LabelNutrientsLB(QWidget* parent) : UserControl(kModule, parent), m_list(new QListWidget(this))
{
    m_list->setObjectName(QStringLiteral("Nutrients"));
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const int32_t row = m_list->row(item);
        Handle("Nutrients_ItemCheck", [this, row] { Nutrients_ItemCheck(row); });
    });
}

namespace {

bool IsShownLabelNutrient(const nutrient& n) { return n.IsEnabledForView && n.IsEnabledForDB; }

// Null for an id that the label list names but the catalogue lacks; both walks skip such an entry.
NutrientRef LabelEntry(const Nutrients& catalogue, int32_t id)
{
    return catalogue.exists2(id) ? catalogue.Item2(id) : nullptr;
}

// Each level scans the whole id list again, so siblings keep the list's order wherever their
// parent stands in it.
void WalkLabelChildren(const Nutrients& catalogue, const std::vector<int32_t>& ids, const nutrient& parent,
                       int32_t depth, const std::function<void(const nutrient&, int32_t)>& visit)
{
    // A catalogue whose parents run in a circle stops at its own size.
    if (depth > static_cast<int32_t>(ids.size()))
        return;
    for (const int32_t id : ids) {
        const NutrientRef child = LabelEntry(catalogue, id);
        if (!child || child->LabelParentNutID != parent.ID || !IsShownLabelNutrient(*child))
            continue;
        visit(*child, depth);
        WalkLabelChildren(catalogue, ids, *child, depth + 1, visit);
    }
}

}  // namespace

void LabelNutrientsLB::WalkLabelNutrients(const ::Nutrients& catalogue,
                                          const std::function<void(const nutrient& n, int32_t depth)>& visit)
{
    if (!catalogue.LabelNuts())
        return;
    const std::vector<int32_t> ids = catalogue.LabelNuts()->Ids();
    for (const int32_t id : ids) {
        const NutrientRef n = LabelEntry(catalogue, id);
        // -1 marks a nutrient without a label parent. One whose parent is, say, 7 is reached only
        // through 7, so it stays out when ids lacks 7.
        if (!n || n->LabelParentNutID != -1 || !IsShownLabelNutrient(*n))
            continue;
        visit(*n, 0);
        WalkLabelChildren(catalogue, ids, *n, 1, visit);
    }
}

QString LabelNutrientsLB::RowText(const QString& labelName, int32_t depth)
{
    QString text(depth * 2, QLatin1Char(' '));
    if (depth > 0)
        text += QStringLiteral("- ");
    return text + labelName;
}

void LabelNutrientsLB::Init(DocumentClass& doc)
{
    DebugMod::Proc trace(22109001);
    m_doc = &doc;
    m_catalogue = doc.db2() ? doc.db2()->Nutrients() : nullptr;
    m_suppress = true;
    m_list->clear();
    const std::shared_ptr<::NutList> chosen = doc.NutLabelDefs2();
    if (m_catalogue) {
        WalkLabelNutrients(*m_catalogue, [&](const nutrient& n, int32_t depth) {
            auto* item = new QListWidgetItem(RowText(n.LabelName, depth));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setData(Qt::UserRole, n.ID);
            item->setCheckState(chosen && chosen->Exists(n.ID) ? Qt::Checked : Qt::Unchecked);
            m_list->addItem(item);
        });
    }
    m_list->setCurrentRow(-1);
    m_suppress = false;
}

bool LabelNutrientsLB::IsMandatory(int32_t id) const
{
    return m_catalogue && m_catalogue->exists2(id) && m_catalogue->Item2(id)->IsMandatoryNutrient;
}

void LabelNutrientsLB::Nutrients_ItemCheck(int32_t row)
{
    if (m_suppress || row < 0 || !m_doc)
        return;
    QListWidgetItem* item = m_list->item(row);
    if (IsMandatory(item->data(Qt::UserRole).toInt())) {
        if (item->checkState() != Qt::Checked) {
            // setCheckState emits itemChanged before it returns; the flag makes that nested call
            // leave at the first test.
            m_suppress = true;
            item->setCheckState(Qt::Checked);
            m_suppress = false;
        }
        return;
    }
    // The set is built anew from the rows instead of editing the document's own, so an id the
    // document held but the list does not show is not carried over.
    auto chosen = std::make_shared<::NutList>();
    for (int i = 0; i < m_list->count(); ++i) {
        const QListWidgetItem* each = m_list->item(i);
        const int32_t id = each->data(Qt::UserRole).toInt();
        if (each->checkState() == Qt::Checked && !chosen->Exists(id))
            chosen->Add(id);
    }
    m_doc->SetNutLabelDefs(chosen);
    // The signal takes a non-const reference, hence the local; what a slot writes into it is not
    // read.
    int32_t position = row;
    Q_EMIT ItemChack(position);
}

void LabelNutrientsLB::ResetToMandatoryNutrients()
{
    DebugMod::Proc trace(22109002);
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem* item = m_list->item(i);
        // m_suppress stays off here, so rows go through the handler one by one: clearing three
        // checked optional rows stores and announces three times. A row already in the right state
        // emits nothing.
        item->setCheckState(IsMandatory(item->data(Qt::UserRole).toInt()) ? Qt::Checked : Qt::Unchecked);
    }
}

void LabelNutrientsLB::UserControl_Resize() { m_list->setGeometry(0, 0, width(), height()); }

void LabelNutrientsLB::UserControl_AmbientChanged(const QString& propertyName)
{
    if (GlobalX::SameText(propertyName, QStringLiteral("Font")))
        FollowAmbientFont();
    SetBackColor(AmbientBackColor());
}
