/*
 * Shows help pages in a web pane under two tabs: the page of the window in front on tab 0 and the
 * page of the last announced topic on tab 1. Announcements arrive through AppEvents, and tab
 * changes lead to ShowTab, which picks the address. Settopic and OpenTopic go past the tabs and
 * navigate below a base address instead. A file-wide copy of the last topic, kept once
 * RecordTopics has run, lets a new pane start on it.
 */
#include "help/DynamicHelpUC.h"

#include "controls/Web.h"
#include "core/AppEvents.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Win32API.h"

#include <QFile>
#include <QTabBar>

const QString DynamicHelpUC::kTopicBase = QStringLiteral("qrc:/help/topics/");
const QString DynamicHelpUC::kTopicIndex = QStringLiteral("index.htm");
const QString DynamicHelpUC::kNutritionTab = QStringLiteral("Nutrition");
const QString DynamicHelpUC::kCommandNotAvailable =
    QStringLiteral("This command is not available in this version of Kalorvane.");

DynamicHelpUC::DynamicHelpUC(QWidget* parent)
    : DynamicHelpUC(QStringLiteral("DynamicHelpUC"), QStringLiteral("DynamicHelp"), parent)
{
}

DynamicHelpUC::DynamicHelpUC(const QString& module, const QString& section, QWidget* parent)
    : UserControl(module, parent), m_section(section), m_tabStrip(new QTabBar(this)), m_web(new Web(this))
{
    DebugMod::Proc trace(3812101);
    setObjectName(module);
    m_tabStrip->setObjectName(QStringLiteral("TabStrip"));
    m_tabStrip->addTab(QStringLiteral("Kalorvane"));
    m_tabStrip->addTab(kNutritionTab);
    m_tabStrip->setDrawBase(true);
    m_web->setObjectName(QStringLiteral("Web"));
    // Connected after the tabs are added, because adding the first tab makes it current and would
    // already emit this signal.
    connect(m_tabStrip, &QTabBar::currentChanged, this,
            [this](int index) { Handle("TabStrip_Click", [this, index] { ShowTab(index); }); });
    connect(m_web, &Web::WebCommand, this, [this](QString& command, QString&) {
        // The signal passes the command by reference; the handler works on a copy and leaves the
        // sender's string alone.
        const QString name = command;
        Handle("Web_WebCommand", [this, name] { Web_WebCommand(name); });
    });
    // The pane follows every topic announced while it lives; the
    // connection ends with it.
    connect(&AppEvents::Instance(), &AppEvents::DynamicHelpTopic, this, [this](const QString& topic) {
        Handle("mAppEvents_SetDynamicHelpTopic", [this, topic] { AppEvents_SetDynamicHelpTopic(topic); });
    });
    // Catches up on a topic announced before this pane existed. With none recorded, the first tab
    // stays current and nothing is loaded.
    if (!CurrentTopic().isEmpty())
        AppEvents_SetDynamicHelpTopic(CurrentTopic());
}

namespace {
QString g_currentTopic;
bool g_recordingTopics = false;
}  // namespace

void DynamicHelpUC::RecordTopics()
{
    // A second call would add a second connection doing the same work.
    if (g_recordingTopics)
        return;
    g_recordingTopics = true;
    // AppEvents is both sender and context, so the recording depends on no pane and lasts as long
    // as AppEvents does.
    QObject::connect(&AppEvents::Instance(), &AppEvents::DynamicHelpTopic, &AppEvents::Instance(),
                     [](const QString& topic) { g_currentTopic = topic; });
}

QString DynamicHelpUC::CurrentTopic() { return g_currentTopic; }

void DynamicHelpUC::AppEvents_SetDynamicHelpTopic(const QString& topic)
{
    DebugMod::Proc trace(3812102);
    m_topic = topic;
    m_tabStrip->setTabText(1, topic.isEmpty() ? kNutritionTab : topic);
    // Selecting the tab that is already current emits no signal, so the page is loaded directly;
    // otherwise the tab change itself brings ShowTab. Either way the page loads once.
    if (m_tabStrip->currentIndex() == 1)
        ShowTab(1);
    else
        m_tabStrip->setCurrentIndex(1);
}

void DynamicHelpUC::SetWindowPage(const QString& address)
{
    m_windowPage = address;
    if (m_tabStrip->currentIndex() == 0)
        ShowTab(0);
    else
        m_tabStrip->setCurrentIndex(0);
}

void DynamicHelpUC::ShowTab(int index)
{
    // On the first tab without a window page nothing is navigated, and the pane keeps what it
    // shows.
    if (index == 1)
        m_web->Navigate2(TopicPage(m_topic));
    else if (index == 0 && !m_windowPage.isEmpty())
        m_web->Navigate2(m_windowPage);
}

QString DynamicHelpUC::TopicPage(const QString& topic)
{
    // A topic the program ships no page for (no nutrient chosen yet, or a
    // nutrient without a page) shows the tab's own index, never a
    // "Page not found".
    const QString name = topic.toLower() + QStringLiteral(".htm");
    // QFile and the web pane spell the same resource differently: for "Protein" the check is on
    // ":/help/topics/protein.htm", and the address returned is "qrc:/help/topics/protein.htm".
    if (!topic.isEmpty() && QFile::exists(QStringLiteral(":/help/topics/") + name))
        return kTopicBase + name;
    return kTopicBase + kTopicIndex;
}

void DynamicHelpUC::Settopic(const QString& topic)
{
    DebugMod::Proc trace(3812103);
    m_topic = topic;
    ShowTopicPage();
}

void DynamicHelpUC::OpenTopic(const QString& topic)
{
    DebugMod::Proc trace(3812104);
    m_topic = topic;
    // The present base address goes in as the default value, so an absent setting keeps it. The
    // topic is already recorded by then, and Topic() reports it even when no page is shown.
    m_baseAddress = Win32API::GetSetting(m_section, QStringLiteral("BaseURL"), m_baseAddress);
    if (!m_baseAddress.isEmpty())
        ShowTopicPage();
}

void DynamicHelpUC::ShowTopicPage()
{
    // Works on a copy, so m_topic keeps its colons. With base "B", both "a:b" and "/a:b" give
    // "B/a\b.htm", since a leading slash suppresses the separator.
    const QString path = QString(m_topic).replace(QLatin1Char(':'), QLatin1Char('\\'));
    const QString separator = path.startsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    m_web->Navigate2(m_baseAddress + separator + path + QStringLiteral(".htm"));
}

void DynamicHelpUC::Web_WebCommand(const QString& command)
{
    DebugMod::Proc trace(3812105);
    GlobalX::ShowMessageBox(QStringLiteral("command=") + command, GlobalX::MsgStyle::Information, QString(),
                            kCommandNotAvailable);
}

void DynamicHelpUC::UserControl_Resize()
{
    m_tabStrip->setGeometry(0, 0, width(), m_tabStrip->sizeHint().height());
    const int top = m_tabStrip->height();
    // The web pane gets the height below the strip; a pane shorter than the strip, say 20 against
    // 24, gives 0 and not -4.
    m_web->setGeometry(0, top, width(), qMax(0, height() - top));
}

void DynamicHelpUC::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName == QLatin1String("Font"))
        FollowAmbientFont();
}

QuickHelpCtl::QuickHelpCtl(QWidget* parent) : DynamicHelpUC(QStringLiteral("QuickHelpCtl"), QStringLiteral("QuickHelp"), parent) {}
