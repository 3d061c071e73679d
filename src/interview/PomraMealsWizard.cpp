/*
 * Keeps a row of tabs and a matching list of meal pages in step. Tab 0 is the welcome page, and
 * the page at index n of m_mealCtl belongs to tab n + 1; sizing, showing and loading all rest on
 * that offset. SyncMealPages makes the number of pages fit the tabs and loads each from the
 * document under its tab's key, while ArrangeControls shows the page of the current tab. Changed
 * answers travel the other way, from a meal's summary through AnswersChanged to this pane's dirty
 * flag and the document's.
 */
#include "interview/PomraMealsWizard.h"

#include "controls/DocumentControl.h"
#include "core/HelpPages.h"
#include "core/Switches.h"
#include "interview/PomraControls.h"
#include "interview/PomraMeals2.h"
#include "interview/PomraSummaryCtl.h"
#include "platform/ControlPlacement.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QPushButton>
#include <QTabBar>

#include <algorithm>
#include <cmath>

namespace Place = ControlPlacement;

const QString PomraMealsWizard::kModule = QStringLiteral("PomraMealsWizard");
// Serves as both the caption and the tab data of the extra tab; SetIsDesignMode finds the tab to
// remove by its data.
const QString PomraMealsWizard::kAdditionsTab = QStringLiteral("Additions");

namespace {

constexpr double kWizardTabHeight = 375;
// The welcome page's design sizes: the text's narrowest width and the Start button's least size.
constexpr double kWelcomeTextWidth = 4110;
constexpr double kStartWidth = 1140;
constexpr double kStartHeight = 315;

}  // namespace

void PomraMealsWizard::Register()
{
    DietHistoryPane::SetFactory([] { return std::make_unique<PomraMealsWizard>(); });
}

PomraMealsWizard::PomraMealsWizard(QWidget* parent)
    : DietHistoryPane(kModule, parent),
      m_tabStrip(new QTabBar(this)),
      m_welcome(new QWidget(this)),
      m_label1(new QLabel(m_welcome)),
      m_startCmd(new QPushButton(QStringLiteral("Start"), m_welcome))
{
    m_tabStrip->setObjectName(QStringLiteral("TabStrip"));
    m_welcome->setObjectName(QStringLiteral("Welcome"));
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_startCmd->setObjectName(QStringLiteral("StartCmd"));
    // Each meal's answers are stored under the meal's key; the first meal's
    // key keeps the spelling older versions wrote it with, so their answers
    // load, while its tab reads as it should.
    struct MealTab {
        const char* caption;
        const char* storedAs;
    };
    for (const MealTab& tab : {MealTab{"Welcome", "Welcome"}, MealTab{"Breakfast", "Brekfast"}, MealTab{"Lunch", "Lunch"},
                               MealTab{"Dinner", "Dinner"}, MealTab{"Snacks", "Snacks"}, MealTab{"Beverages", "Beverages"}}) {
        const int index = m_tabStrip->addTab(QString::fromLatin1(tab.caption));
        // MealKey reads this data, so the caption can change without touching the key the answers
        // are stored under.
        m_tabStrip->setTabData(index, QString::fromLatin1(tab.storedAs));
    }
    Place::Move(m_tabStrip, 0, 0, 6000, kWizardTabHeight);
    m_label1->setText(QStringLiteral("This is the diet history interview: for each meal of a usual day it asks what "
                                     "you usually eat, how often and how much. Click Start to begin."));
    m_label1->setWordWrap(true);
    ArrangeWelcome();
    HelpPages::SetPage(this, HelpPages::kDietHistory);
    // One meal page exists from the start, before there is a document. With the six tabs above,
    // SyncMealPages later adds four more to make five.
    AddMealPage();
    connect(m_tabStrip, &QTabBar::currentChanged, this, [this] { Handle("TabStrip_Click", [&] { ArrangeControls(); }); });
    // Index 1 is the first meal. Changing the index raises currentChanged, which does the
    // arranging.
    connect(m_startCmd, &QPushButton::clicked, this, [this] { Handle("StartCmd_Click", [&] { m_tabStrip->setCurrentIndex(1); }); });
}

void PomraMealsWizard::Init(DocumentControl* host)
{
    m_doc = host;
    SyncMealPages();
}

// The tab is added or removed only when the value changes, but the arranging and the sync run on
// every call, so in the interview mode each call also starts the meals again from their stored
// answers.
void PomraMealsWizard::SetIsDesignMode(bool value)
{
    if (value != m_isDesignMode) {
        m_isDesignMode = value;
        if (value) {
            const int tab = m_tabStrip->addTab(kAdditionsTab);
            m_tabStrip->setTabData(tab, kAdditionsTab);
        } else {
            // Runs from the last tab down, because removeTab shifts the later tabs and a forward
            // loop would skip one.
            for (int tab = m_tabStrip->count() - 1; tab >= 0; --tab)
                if (m_tabStrip->tabData(tab).toString() == kAdditionsTab)
                    m_tabStrip->removeTab(tab);
        }
    }
    ArrangeControls();
    SyncMealPages();
}

void PomraMealsWizard::Update(DocumentClass*, bool toDocument, bool)
{
    if (!PomraMode())
        return;
    if (!toDocument)
        SyncMealPages();
    // Cleared after the reload, so a change signal raised while the meals load does not leave the
    // flag set.
    m_dirty = false;
}

void PomraMealsWizard::Save()
{
    for (PomraMeals2* meal : m_mealCtl)
        meal->Save();
}

void PomraMealsWizard::SyncMealPages()
{
    if (!m_doc || !PomraMode())
        return;
    // The welcome tab has no meal page: six tabs give 5 pages, and seven with the additions tab
    // give 6. The welcome tab must stay, since a count of zero would wrap round in size_t.
    const size_t meals = static_cast<size_t>(m_tabStrip->count() - 1);
    // Pages are dropped from the end, which matches the additions tab being added last. Deleting a
    // page also takes it out of its Qt parent.
    while (m_mealCtl.size() > meals) {
        delete m_mealCtl.back();
        m_mealCtl.pop_back();
    }
    while (m_mealCtl.size() < meals)
        AddMealPage();
    for (size_t meal = 0; meal < meals; ++meal)
        m_mealCtl[meal]->Init(m_doc->Doc(), MealKey(static_cast<int>(meal) + 1));
}

// Falls back to the caption for a tab without data. Tab 1 gives "Brekfast" although it reads
// "Breakfast".
QString PomraMealsWizard::MealKey(int tab) const
{
    const QVariant stored = m_tabStrip->tabData(tab);
    return stored.isValid() ? stored.toString() : m_tabStrip->tabText(tab);
}

// An answer changed on any meal makes the document one with changes to
// save, so leaving it asks first as an edit of its grid does.
void PomraMealsWizard::AddMealPage()
{
    auto* meal = new PomraMeals2(this);
    meal->hide();
    connect(meal->Summary(), &PomraSummaryCtl::AnswersChanged, this, [this] {
        m_dirty = true;
        // Pages are made before Init supplies the host, so m_doc can still be null here.
        if (m_doc)
            m_doc->SetDirty(true);
    });
    m_mealCtl.push_back(meal);
}

void PomraMealsWizard::ArrangeControls()
{
    Place::Move(m_tabStrip, 0, 0, ScaleWidth(), Place::Height(m_tabStrip));
    const double bottom = Place::Top(m_tabStrip) + Place::Height(m_tabStrip);
    const double height = PomraLayout::WholeNonNegative(ScaleHeight() - bottom);
    const int selected = m_tabStrip->currentIndex();
    for (size_t meal = 0; meal < m_mealCtl.size(); ++meal) {
        m_mealCtl[meal]->Move(0, bottom, ScaleWidth(), height);
        m_mealCtl[meal]->setVisible(selected == static_cast<int>(meal) + 1);
    }
    Place::Move(m_welcome, 0, bottom, ScaleWidth(), height);
    m_welcome->setVisible(selected == 0);
    // Has to follow the move of m_welcome, whose new width decides how the text wraps.
    ArrangeWelcome();
}

// The welcome text wraps to the page and takes the height its lines need;
// the Start button sits under it, as large as its caption asks.
void PomraMealsWizard::ArrangeWelcome()
{
    const double margin = 90;
    // A page 6000 wide gives text 5820 wide, a margin of 90 being kept on each side. A page 3000
    // wide still gives 4110, so the text then runs past the page's edge.
    const double width = std::max(kWelcomeTextWidth, Place::Width(m_welcome) - 2 * margin);
    // Qt measures in pixels and the layout is in twips, hence the conversion both ways. Heights
    // are rounded up so that the last line is not cut off.
    const int textHeight = m_label1->heightForWidth(Twips::SizeToPixels(width));
    const double height = Twips::FromPixels(std::max(textHeight, m_label1->sizeHint().height()));
    Place::Move(m_label1, margin, margin, width, std::ceil(height));
    const QSize button = m_startCmd->sizeHint().expandedTo(m_startCmd->minimumSizeHint());
    Place::Move(m_startCmd, margin, std::ceil(margin + height + margin),
                std::max(kStartWidth, std::ceil(Twips::FromPixels(button.width()))),
                std::max(kStartHeight, std::ceil(Twips::FromPixels(button.height()))));
}

void PomraMealsWizard::UserControl_Resize()
{
    if (PomraMode())
        ArrangeControls();
}
