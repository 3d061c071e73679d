#pragma once
// A window that puts the analysis summary pane of the main window's document
// beside a graph with a tab for each kind of graph. It was never finished:
// nothing in the program opens it but the Debug menu (under -devenv), it
// follows no document of its own (Doc reads nothing and takes nothing), and
// its graph is plotted only when a tab is chosen or Refresh2 is called.
//
// It keeps its placement and the number of its tab ("CurrentTab") in
// "Graphs\Window", beside the other graph windows.

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>

class DBCC;
class DBClass;
class KalorvaneCC1;
class KVGraph;
class QTabBar;
class Summaries2;

class AnalysesAndGraphsFrm : public QWidget
{
    Q_OBJECT
public:
    static const QString kModule;
    static const QString kCaption;
    // The 1-based number of the tab last chosen, in "Graphs\Window".
    static const QString kCurrentTab;

    // doc and db are the main window's document window and database
    // control; owner is the main window.
    AnalysesAndGraphsFrm(KalorvaneCC1* doc, DBCC* db, QWidget* owner);

    // Binds the summary pane to the database and the main window's document
    // window, without reference values or goals; no database unbinds it.
    void Init(const std::shared_ptr<DBClass>& db);
    // Plots the main window's document in the graph's current mode.
    void Refresh2();
    // Never connected: reads nothing, and taking a window does nothing.
    KalorvaneCC1* Doc() const { return nullptr; }
    void SetDoc(KalorvaneCC1* window) { (void)window; }
    void DisableUI();
    // The handler of a document window's AfterOpenDocument: under -ide it
    // stops in an attached debugger, otherwise it does nothing.
    void mDoc_AfterOpenDocument();

    Summaries2* Summaries() const { return mSummaries; }
    KVGraph* Graph() const { return mGraph; }
    QTabBar* TabStrip() const { return mTabStrip; }

Q_SIGNALS:
    void Closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void TabStrip_Click();

    QPointer<KalorvaneCC1> mMainDoc;
    QPointer<DBCC> mMainDB;
    Summaries2* mSummaries;
    KVGraph* mGraph;
    QTabBar* mTabStrip;
};
