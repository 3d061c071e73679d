#pragma once
// The dynamic help pane: a page about what the user is doing at the moment.
// Any part of the program announces a topic (AppEvents::SetDynamicHelpTopic);
// the pane names it on its second tab and shows the topic's page from the
// help pages that ship with the program, so topics show without a network.
// Command links ("kv://...") on a page are not carried out: the pane says
// so.
//
// QuickHelpCtl is its twin, reading its "BaseURL" from another section.

#include "platform/UserControl.h"

class QTabBar;
class Web;

class DynamicHelpUC : public UserControl {
    Q_OBJECT
public:
    // Where the topic pages ship; a topic's page is this, the topic and
    // ".htm", all in lower case.
    static const QString kTopicBase;
    // The page the Nutrition tab shows while no topic with a page of its own
    // is chosen, and that tab's caption then.
    static const QString kTopicIndex;
    static const QString kNutritionTab;
    // What a command link on a page is answered with, after "command=<name>".
    static const QString kCommandNotAvailable;

    explicit DynamicHelpUC(QWidget* parent = nullptr);

    // Shows the topic's page under the current base address (the tab is
    // left as it is).
    void Settopic(const QString& topic);
    // The page of the window in front, on the first tab ("Kalorvane"); the
    // second tab ("Nutrition") shows the topic announced last.
    void SetWindowPage(const QString& address);
    QString WindowPage() const { return m_windowPage; }
    // Shows the topic's page under the "BaseURL" of the settings; nothing
    // without one.
    void OpenTopic(const QString& topic);
    QString Topic() const { return m_topic; }

    // Starts keeping the last topic announced, so that a pane made later
    // opens on it; the main window starts it as it loads.
    static void RecordTopics();
    // The last topic announced since then; "" before the first.
    static QString CurrentTopic();
    QString BaseAddress() const { return m_baseAddress; }

    QTabBar* TabStrip() const { return m_tabStrip; }
    Web* WebPane() const { return m_web; }

protected:
    // module names the pane in error reports; section holds its "BaseURL".
    DynamicHelpUC(const QString& module, const QString& section, QWidget* parent);

    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:
    void AppEvents_SetDynamicHelpTopic(const QString& topic);
    void Web_WebCommand(const QString& command);
    void ShowTopicPage();
    void ShowTab(int index);
    // The address the Nutrition tab shows for a topic.
    static QString TopicPage(const QString& topic);

    QString m_section;
    QTabBar* m_tabStrip;
    Web* m_web;
    QString m_topic;
    QString m_baseAddress;
    QString m_windowPage;
};

// The quick help pane: the dynamic help pane reading its "BaseURL" from the
// section "QuickHelp". No window of the program places it yet.
class QuickHelpCtl : public DynamicHelpUC {
    Q_OBJECT
public:
    explicit QuickHelpCtl(QWidget* parent = nullptr);
};
