#pragma once
// The graph window of the main window's open document: a tool window with a
// tab strip of the kinds of graph that make sense for the document (the
// shares of energy and of fat for a recipe; the reference values, goals and
// shares for a food record) above one graph of the selected kind. The main
// window opens it from View > "&Graphs" (F7) and refreshes it whenever the
// document's analysis changes; F7 and Escape close it.
//
// Its placement and the kind the user last chose ("CurrentTabKey") are kept
// in "Graphs\Window", so a new window opens where the last one was, on the
// same kind when the document offers it.

#include "controls/CompanionWindow.h"

#include <QPointer>
#include <QRect>
#include <QSizeF>
#include <QString>

#include <cstdint>

class KalorvaneCC1;
class KVGraph;
class QTabBar;

class GraphForm : public CompanionWindow
{
    Q_OBJECT
public:
    static const QString kModule;
    static const QString kCaption;
    // The key of the tab the user last clicked, in "Graphs\Window".
    static const QString kCurrentTabKey;
    // The tab strip's margin from the window's edges (twips).
    static constexpr double kTabStripMargin = 45.0;

    // doc is the main window's document window, whose document the window
    // shows; owner is the main window.
    GraphForm(KalorvaneCC1* doc, QWidget* owner);

    // Rebuilds the tabs for the document window's current document, when
    // its kind of document changed, and plots the selected kind.
    void Refresh2();
    void DisableUI();

    QTabBar* TabStrip() const { return mTabStrip; }
    KVGraph* Graph() const { return mGraph; }
    // The key of the selected tab ("" without tabs) and of the tab at a
    // 0-based index.
    QString SelectedTabKey() const;
    QString TabKey(int index) const;

    // Where the window opens with nothing stored, on a screen of that size
    // (twips): the lower right corner, 400 and 600 twips in from the edges,
    // 11520 by 7200 twips or three quarters of a smaller screen.
    static QRect DefaultPlacement(const QSizeF& screen);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void Form_Resize();
    void Form_Unload();
    void TabStrip_Click();
    // The tab set of the document type; tabs are rebuilt only when their
    // number changes, and the previously selected key stays selected when
    // the new set has it.
    void BuildTabs(int32_t docType);
    // The 1-based position of the first tab whose key is key (compared
    // exactly); -1 when none.
    int FindTabIndex(const QString& key) const;

    QPointer<KalorvaneCC1> mDoc;
    QTabBar* mTabStrip;
    KVGraph* mGraph;
    // True while the tabs are rebuilt or reselected from code: the strip's
    // notices of it are not the user's clicks.
    bool mSelectingTab = false;
};
