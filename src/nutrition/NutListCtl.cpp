#include "nutrition/NutListCtl.h"

#include "core/ControlInfo.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "platform/Twips.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

const QString NutListCtl::kModule = QStringLiteral("NutListCtl");

namespace {

// The designed rectangles, in twips; the resize keeps the lists below the
// labels and lets the nutrient list take what the width leaves.
constexpr int kGroupLabelTop = 96;
constexpr int kGroupsLeft = 90;
constexpr int kListsTop = 360;
constexpr int kGroupsWidth = 1932;
constexpr int kNutListLeft = 2160;
constexpr int kLabelNutsTop = 90;
constexpr int kDescriptionWidth = 2400;
constexpr int kGroupsBottomMargin = 50;
constexpr int kLabelNutsRightMargin = 20;
constexpr int kGapPixels = 10;
// The system's button-face colour: the back colour until the host sets one.
constexpr int32_t kButtonFace = static_cast<int32_t>(0x8000000Fu);

using Twips::ToPixels;

// The colour as the control's background, or the style's own for a system
// colour, which has no parts to paint with.
void PaintBackground(QWidget* control, QPalette::ColorRole role, int32_t colour)
{
    const QColor painted = GlobalX::ToQColor(colour);
    QPalette palette = control->palette();
    palette.setColor(role, painted.isValid() ? painted : QPalette().color(role));
    control->setPalette(palette);
    control->setAutoFillBackground(painted.isValid());
}

}  // namespace

NutListCtl::NutListCtl(QWidget* parent)
    : QWidget(parent),
      m_nGroupLabel(new QLabel(QStringLiteral("Category:  "), this)),
      m_nGroups(new QListWidget(this)),
      m_labelNuts(new QLabel(NutListCtlModel::kLabelNutsCaption, this)),
      m_nutListbox(new QListWidget(this)),
      m_description(new QPlainTextEdit(this)),
      m_backColor(kButtonFace)
{
    DebugMod::Proc trace(3123001);
    setObjectName(kModule);
    m_nGroupLabel->setObjectName(QStringLiteral("NGroupLabel"));
    m_nGroups->setObjectName(QStringLiteral("NGroups"));
    m_labelNuts->setObjectName(QStringLiteral("LabelNuts"));
    m_nutListbox->setObjectName(QStringLiteral("NutListbox"));
    m_description->setObjectName(QStringLiteral("Description"));
    m_description->setReadOnly(true);
    m_description->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    for (QWidget* control : {static_cast<QWidget*>(m_nGroups), static_cast<QWidget*>(m_nutListbox),
                             static_cast<QWidget*>(m_description)})
        control->installEventFilter(this);

    connect(m_nGroups, &QListWidget::currentRowChanged, this, &NutListCtl::NGroups_Click);
    connect(m_nGroups, &QListWidget::itemClicked, this, &NutListCtl::NGroups_Click);
    connect(m_nutListbox, &QListWidget::currentRowChanged, this, &NutListCtl::NutListbox_Click);
    connect(m_nutListbox, &QListWidget::itemChanged, this, &NutListCtl::NutListbox_ItemCheck);

    resize(sizeHint());
    UserControl_Resize();
}

// ---- Public members -------------------------------------------------------------

void NutListCtl::SetAvailableNutrients(std::shared_ptr<NutList> an)
{
    DebugMod::Proc trace(3123002);
    m_model.SetAvailableNutrients(std::move(an));
    ShowLists();
}

void NutListCtl::UpdateSettingsFrom(FoodDatabase* db)
{
    DebugMod::Proc trace(3123003);
    m_model.UpdateSettingsFrom(db);
    ShowLists();
}

void NutListCtl::SetDatabase(FoodDatabase* db)
{
    DebugMod::Proc trace(3123004);
    m_model.SetDatabase(db);
    ShowLists();
}

bool NutListCtl::Save()
{
    DebugMod::Proc trace(3123005);
    return m_model.Save();
}

void NutListCtl::SetNutrientChecked(int32_t id, bool checked)
{
    const std::vector<NutListCtlModel::Row>& rows = m_model.Rows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].IsHeading() && rows[i].itemData == id) {
            m_model.SetChecked(static_cast<int>(i), checked);
            ShowChecks({static_cast<int>(i)});
            return;
        }
}

bool NutListCtl::Enabled() const
{
    return m_nutListbox->isEnabledTo(this);
}

void NutListCtl::SetEnabled(bool enabled)
{
    DebugMod::Proc trace(3123006);
    m_nutListbox->setEnabled(enabled);
}

void NutListCtl::SetLocked(bool locked)
{
    m_model.SetLocked(locked);
}

void NutListCtl::SetNGroup(const QString& ng)
{
    DebugMod::Proc trace(3123007);
    int group = m_model.FindGroup(ng);
    // A group of labelling entries, kept out of the list until asked for.
    if (group < 0 && m_model.RevealGroup(ng)) {
        ShowLists();
        group = m_model.FindGroup(ng);
    }
    if (group < 0)
        return;
    m_showing = true;
    m_nGroups->setCurrentRow(group);
    m_showing = false;
    NGroups_Click();
}

void NutListCtl::SetBackColor(int32_t colour)
{
    DebugMod::Proc trace(3123008);
    m_backColor = colour;
    for (QWidget* control : {static_cast<QWidget*>(this), static_cast<QWidget*>(m_nGroupLabel),
                             static_cast<QWidget*>(m_labelNuts)})
        PaintBackground(control, control->backgroundRole(), colour);
    PaintBackground(m_description, QPalette::Base, colour);
}

void NutListCtl::SetOnlyShowSelectedNutrients(bool on)
{
    DebugMod::Proc trace(3123009);
    m_model.SetOnlyShowSelectedNutrients(on);
    ShowLists();
}

void NutListCtl::DisableUI()
{
    DebugMod::Proc trace(3123010);
    SetEnabled(false);
    for (QWidget* control : {static_cast<QWidget*>(m_nGroupLabel), static_cast<QWidget*>(m_nGroups),
                             static_cast<QWidget*>(m_labelNuts), static_cast<QWidget*>(m_nutListbox),
                             static_cast<QWidget*>(m_description)}) {
        if (control->metaObject()->indexOfMethod("DisableUI()") >= 0)
            QMetaObject::invokeMethod(control, "DisableUI", Qt::DirectConnection);
        control->setEnabled(false);
    }
}

QSize NutListCtl::sizeHint() const
{
    // The designed size, widened where a list needs room for its names.
    const int groupsGrowth = GroupListWidth() - ToPixels(kGroupsWidth);
    const int designedNutListWidth =
        ToPixels(kDesignWidth) - ToPixels(kNutListLeft) - ToPixels(kDescriptionWidth) - kGapPixels;
    const int nutListGrowth = std::max(0, NutListWidth() - designedNutListWidth);
    return QSize(ToPixels(kDesignWidth) + groupsGrowth + nutListGrowth, ToPixels(kDesignHeight));
}

QSize NutListCtl::minimumSizeHint() const
{
    return QSize(sizeHint().width(), ToPixels(kDesignHeight) / 2);
}

// ---- Events -----------------------------------------------------------------------

void NutListCtl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UserControl_Resize();
}

void NutListCtl::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        UserControl_AmbientChanged(QStringLiteral("Font"));
    else if (event->type() == QEvent::ParentChange)
        UserControl_AmbientChanged(QStringLiteral("BackColor"));
}

bool NutListCtl::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && m_model.Locked())
        return true;
    return QWidget::eventFilter(watched, event);
}

void NutListCtl::NGroups_Click()
{
    if (m_showing)
        return;
    DebugMod::Proc trace(3123011);
    try {
        const int group = m_nGroups->currentRow();
        if (group < 0)
            return;
        ScrollToRow(m_model.GroupClick(group));
        m_model.NutrientClick(m_nutListbox->currentRow());
        ShowTexts();
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("NGroups_Click"));
    }
}

void NutListCtl::NutListbox_Click()
{
    if (m_showing)
        return;
    DebugMod::Proc trace(3123012);
    try {
        const bool nutrientRow = m_model.NutrientClick(m_nutListbox->currentRow());
        ShowTexts();
        if (nutrientRow)
            Q_EMIT Changed();
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("NutListbox_Click"));
    }
}

void NutListCtl::NutListbox_ItemCheck(QListWidgetItem* item)
{
    if (m_showing || !item)
        return;
    DebugMod::Proc trace(3123013);
    try {
        // The list reports any change of an item's data; only a new check
        // state is an edit.
        const int row = m_nutListbox->row(item);
        const bool checked = item->checkState() == Qt::Checked;
        if (row < 0 || m_model.Rows()[static_cast<size_t>(row)].checked == checked)
            return;
        const std::vector<int> carried = m_model.SetChecked(row, checked);
        ShowChecks(carried);
        // Each row the heading carried its state to is an edit of its own.
        for (size_t i = 0; i < carried.size(); ++i)
            Q_EMIT Changed();
        Q_EMIT Changed();
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("NutListbox_ItemCheck"));
    }
}

void NutListCtl::UserControl_Resize()
{
    DebugMod::Proc trace(3123014);
    const int labelHeight = fontMetrics().height() + 4;
    const int gap = kGapPixels;
    // On a large font the labels would run into the lists at the designed top.
    const int listsTop = std::max(ToPixels(kListsTop), ToPixels(kGroupLabelTop) + labelHeight + 2);

    const int groupsHeight = GlobalX::NonNegative(height() - listsTop - ToPixels(kGroupsBottomMargin));
    const int groupsWidth = GroupListWidth();
    m_nGroups->setGeometry(0, listsTop, groupsWidth, groupsHeight);
    m_nGroupLabel->setGeometry(0, ToPixels(kGroupLabelTop), std::max(m_nGroupLabel->sizeHint().width(), groupsWidth),
                               labelHeight);

    // The nutrient list keeps its designed distance from a group list that
    // had to grow for its longest name.
    const int nutListLeft =
        std::max(ToPixels(kNutListLeft), groupsWidth + ToPixels(kNutListLeft - kGroupsLeft - kGroupsWidth));
    const int descriptionWidth = ToPixels(kDescriptionWidth);
    const int nutListWidth = GlobalX::NonNegative(width() - nutListLeft - descriptionWidth - gap);
    m_nutListbox->setGeometry(nutListLeft, listsTop, nutListWidth, groupsHeight);
    m_description->setGeometry(nutListLeft + nutListWidth + gap, listsTop, descriptionWidth, groupsHeight);
    m_labelNuts->setGeometry(nutListLeft, ToPixels(kLabelNutsTop),
                             GlobalX::NonNegative(width() - nutListLeft - ToPixels(kLabelNutsRightMargin)), labelHeight);
}

void NutListCtl::UserControl_AmbientChanged(const QString& propertyName)
{
    DebugMod::Proc trace(3123015);
    try {
        // Qt has already passed the container's font down to this control.
        if (propertyName == QLatin1String("Font")) {
            const QFont controlFont = font();
            const QScopedValueRollback<bool> showing(m_showing, true);
            for (QWidget* control : {static_cast<QWidget*>(m_nGroupLabel), static_cast<QWidget*>(m_nGroups),
                                     static_cast<QWidget*>(m_labelNuts), static_cast<QWidget*>(m_nutListbox),
                                     static_cast<QWidget*>(m_description)})
                GlobalX::ApplyFont(control, &controlFont);
            UserControl_Resize();
        }
        if (parentWidget())
            SetBackColor(GlobalX::FromQColor(ControlInfo::BackColour(parentWidget())));
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("UserControl_AmbientChanged"));
    }
}

// ---- Showing the model ---------------------------------------------------------------

void NutListCtl::ShowLists()
{
    DebugMod::Proc trace(3123016);
    m_showing = true;
    m_nGroups->clear();
    for (const NutListCtlModel::Group& group : m_model.Groups()) {
        auto* item = new QListWidgetItem(group.text, m_nGroups);
        item->setData(Qt::UserRole, group.itemData);
    }
    // Hidden while it fills, so a few hundred rows cost one layout.
    m_nutListbox->hide();
    m_nutListbox->clear();
    for (const NutListCtlModel::Row& row : m_model.Rows()) {
        auto* item = new QListWidgetItem(row.text, m_nutListbox);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(row.checked ? Qt::Checked : Qt::Unchecked);
        item->setData(Qt::UserRole, row.itemData);
    }
    m_nutListbox->show();
    m_showing = false;

    updateGeometry();
    UserControl_Resize();
    if (!m_model.Groups().empty()) {
        m_showing = true;
        m_nGroups->setCurrentRow(0);
        m_showing = false;
        ScrollToRow(m_model.GroupClick(0));
    }
    ShowTexts();
}

void NutListCtl::ShowChecks(const std::vector<int>& rows)
{
    m_showing = true;
    for (int row : rows) {
        const bool checked = m_model.Rows()[static_cast<size_t>(row)].checked;
        m_nutListbox->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    m_showing = false;
}

void NutListCtl::ShowTexts()
{
    m_labelNuts->setText(m_model.LabelNutsCaption());
    m_description->setPlainText(m_model.Description());
}

void NutListCtl::ScrollToRow(int row)
{
    if (row < 0 || row >= m_nutListbox->count())
        return;
    m_showing = true;
    m_nutListbox->scrollToItem(m_nutListbox->item(row), QAbstractItemView::PositionAtTop);
    // Near the end of the list the row cannot reach the top: the row that is
    // there becomes current.
    const int top = m_nutListbox->indexAt(QPoint(1, 1)).row();
    m_nutListbox->setCurrentRow(top >= 0 ? top : row);
    m_showing = false;
}

int NutListCtl::NutListWidth() const
{
    // Every nutrient's name, and of a heading its underscores and the
    // group's name: the trailing underscores are only a rule.
    const QFontMetrics metrics = m_nutListbox->fontMetrics();
    int widest = 0;
    for (const NutListCtlModel::Row& row : m_model.Rows()) {
        const QString shown = row.IsHeading() ? row.text.section(QLatin1Char(' '), 0, -2) : row.text;
        widest = std::max(widest, metrics.horizontalAdvance(shown));
    }
    const int checkBox = m_nutListbox->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                         2 * m_nutListbox->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8;
    return widest + checkBox + 2 * m_nutListbox->frameWidth() +
           m_nutListbox->verticalScrollBar()->sizeHint().width() + 4;
}

int NutListCtl::GroupListWidth() const
{
    // The designed width, or wider where a group's name would not fit.
    const int widest = m_nGroups->count() > 0 ? m_nGroups->sizeHintForColumn(0) : 0;
    const int needed = widest + 2 * m_nGroups->frameWidth() + m_nGroups->verticalScrollBar()->sizeHint().width() + 4;
    return std::max(ToPixels(kGroupsWidth), needed);
}
