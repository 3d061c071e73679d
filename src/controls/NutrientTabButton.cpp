/*
 * Shows the chosen nutrient on a tab with a label beside it and lets the user change it from a
 * menu. A click on the tab refills the menu from the database's catalogue; a profile entry or the
 * chooser behind "Other..." then sets the id and the label's text and raises NutrientChanged. Init
 * has to supply the database first: without one SetNutrientId raises an error and the click opens
 * nothing.
 */
#include "controls/NutrientTabButton.h"

#include "controls/CommandTabButton.h"
#include "controls/TextWidthCtl.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Rounding.h"
#include "data/DBClass.h"
#include "data/DatabaseTools.h"
#include "nutrition/Nutrients.h"
#include "platform/SystemColours.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QMenu>

namespace {

// The caption of the entry: its short name, or its name where the short
// name is only the catalogue's code of it.
QString ShownName(const Nutrients& catalogue, int32_t id)
{
    const NutrientRef& entry = catalogue.Item2(id);
    return entry->DisplayName(entry->ShortName);
}

}  // namespace

NutrientTabButton::NutrientTabButton(QWidget* parent)
    : UserControl(QStringLiteral("NutrientTabButton"), parent),
      m_button(new CommandTabButton(this)),
      m_label(new QLabel(QStringLiteral("Label1"), this)),
      m_menu(new QMenu(this))
{
    m_button->setObjectName(QStringLiteral("Button"));
    m_label->setObjectName(QStringLiteral("Label"));
    // A QLabel does not fill its background by default; with the fill on, the window colour put
    // into the palette below is painted.
    m_label->setAutoFillBackground(true);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::Window, SystemColours::Resolve(SystemColours::WindowBackground, palette));
    palette.setColor(QPalette::WindowText, SystemColours::Resolve(SystemColours::WindowText, palette));
    m_label->setPalette(palette);

    m_menu->setObjectName(QStringLiteral("NutrientMenu"));
    m_sep = m_menu->addSeparator();
    m_sep->setObjectName(QStringLiteral("sep"));
    m_other = m_menu->addAction(QStringLiteral("Other..."));
    m_other->setObjectName(QStringLiteral("OtherNutrientCmd"));
    // The separator has to exist by now, since ProfileEntry inserts in front of it. Entry 0 stays
    // reserved for the catalogue's item "0".
    ProfileEntry(0)->setText(QStringLiteral("NutrientProfile"));

    connect(m_button, &CommandTabButton::Click, this, [this] { Handle("Button_Click", [this] { Button_Click(); }); });
    connect(m_other, &QAction::triggered, this,
            [this] { Handle("OtherNutrientCmd_Click", [this] { OtherNutrientCmd_Click(); }); });
    Layout();
}

void NutrientTabButton::Init(std::shared_ptr<DBClass> db)
{
    mDB = std::move(db);
    mNutrientId = 0;
}

std::shared_ptr<::Nutrients> NutrientTabButton::Catalogue() const { return mDB ? mDB->Nutrients() : nullptr; }

// ---- Caption and nutrient -------------------------------------------------------------

QString NutrientTabButton::Caption() const { return m_label->text().trimmed(); }

void NutrientTabButton::SetCaption(const QString& caption)
{
    m_label->hide();
    // The two blanks keep the text off the tab; Caption() trims them away again.
    m_label->setText(caption + QStringLiteral("  "));
    Layout();
    m_label->show();
}

void NutrientTabButton::SetNutrientId(int32_t id)
{
    const auto catalogue = Catalogue();
    if (!catalogue)
        Err::Raise(ErrNo::ObjectNotSet, Module(), QStringLiteral("The nutrient tab has no database."));
    mNutrientId = id;
    // The tab's caption is set before Layout, which measures it for the tab's width.
    m_button->SetCaption(ShownName(*catalogue, id));
    Layout();
}

// The tab ends at the right edge, as wide as its caption and six blanks; the
// label stands left of it, centred in the height.
void NutrientTabButton::Layout()
{
    const double innerWidth = ScaleWidth();
    const double innerHeight = ScaleHeight();
    const int32_t tabWidth =
        Rounding::CLng(TextWidthCtl::TextWidthIn(font(), m_button->Caption() + QStringLiteral("      ")));
    m_label->hide();
    m_label->adjustSize();
    // Measured after adjustSize and turned into twips like the other sizes. With 3000 inside, a
    // tab of 1200 and a label of 900, the label starts at 900 and ends at 1800, where the tab
    // begins; a label 200 high in a height of 600 starts at 200.
    const double labelWidth = Twips::FromPixels(m_label->width());
    const double labelHeight = Twips::FromPixels(m_label->height());
    const double labelLeft = GlobalX::NonNegative(Rounding::CLng(innerWidth - tabWidth - labelWidth));
    const double labelTop = GlobalX::NonNegative(Rounding::CLng(innerHeight - labelHeight)) / 2.0;
    m_label->move(Twips::ToPixels(labelLeft), Twips::ToPixels(labelTop));
    const double tabLeft = GlobalX::NonNegative(Rounding::CLng(innerWidth - tabWidth));
    m_button->Move(tabLeft, 0, tabWidth, innerHeight);
    m_label->hide();
}

void NutrientTabButton::UserControl_Resize() { Layout(); }

void NutrientTabButton::UserControl_AmbientChanged(const QString& propertyName)
{
    SetBackColor(AmbientBackColor());
    if (propertyName == QStringLiteral("Font"))
        FollowAmbientFont();
}

// ---- The menu -------------------------------------------------------------------------

void NutrientTabButton::Button_Click()
{
    const auto catalogue = Catalogue();
    if (!catalogue)
        return;
    // Filled anew for each opening, so that the entries and the tick follow the catalogue's flags
    // and the current nutrient.
    FillMenu(*catalogue);
    m_menu->popup(mapToGlobal(QPoint(0, height())));
}

void NutrientTabButton::FillMenu(const ::Nutrients& catalogue)
{
    // Entries are kept between openings and never removed, so those of a longer earlier list have
    // to be hidden first. Entry 0 is always shown.
    for (int i = 1; i < m_profile.size(); ++i)
        m_profile.at(i)->setVisible(false);
    QAction* weight = ProfileEntry(0);
    weight->setText(catalogue.Item(QStringLiteral("0"))->name);
    weight->setData(QStringLiteral("0"));
    weight->setVisible(true);
    weight->setChecked(mNutrientId == 0);

    // Counts the entries filled after entry 0 and so is the index of the last one filled. A name
    // equal to that entry's text is skipped: of two neighbours called "Iron" only the first is
    // offered. ID 0 is left out because entry 0 has it already.
    int offered = 0;
    for (int16_t i = 0; i < catalogue.Count(); ++i) {
        const nutrient& n = *catalogue.items(i);
        // The name is compared with the caption as shown, "&" doubled.
        const bool offer = n.name != ProfileEntry(offered)->text() && n.ID != 0 && n.IsEnabledForDB
            && n.IsEnabledForView && n.ShowInSummaryView && !n.IsEnergyRatio && !n.IsPMSFatRatio;
        if (!offer)
            continue;
        QAction* entry = ProfileEntry(++offered);
        entry->setText(GlobalX::ReplaceText(n.name, QStringLiteral("&"), QStringLiteral("&&")));
        entry->setData(QString::number(n.ID));
        entry->setVisible(true);
        entry->setChecked(n.ID == mNutrientId);
    }
}

QAction* NutrientTabButton::ProfileEntry(int index)
{
    while (m_profile.size() <= index) {
        auto* entry = new QAction(m_menu);
        entry->setObjectName(QStringLiteral("NutrientProfile"));
        entry->setCheckable(true);
        m_menu->insertAction(m_sep, entry);
        // The entry itself is captured, not a nutrient: its data, rewritten by FillMenu, says
        // which one it stands for when it is clicked.
        connect(entry, &QAction::triggered, this,
                [this, entry] { Handle("NutrientProfile_Click", [this, entry] { NutrientProfile_Click(entry); }); });
        m_profile.append(entry);
    }
    return m_profile.at(index);
}

void NutrientTabButton::NutrientProfile_Click(QAction* entry)
{
    // The id comes first, as the label's text is made from mNutrientId; the signal comes last, so
    // that listeners find both changed.
    SetNutrientId(entry->data().toString().toInt());
    SetCaption(ShownName(*Catalogue(), mNutrientId) + QStringLiteral(" / 100g"));
    Q_EMIT NutrientChanged();
}

void NutrientTabButton::OtherNutrientCmd_Click()
{
    std::unique_ptr<NutrientChooser> chooser = NutrientChooserOpener::Open();
    if (!chooser) {
        DatabaseTools::ShowNotAvailable(QStringLiteral("Choosing another nutrient"));
        return;
    }
    chooser->SelectNutrient(Catalogue(), true);
    // A cancelled choice leaves the id and the label as they were and raises no signal.
    if (chooser->Cancelled())
        return;
    SetNutrientId(chooser->nutid());
    SetCaption(ShownName(*Catalogue(), mNutrientId));
    Q_EMIT NutrientChanged();
}
