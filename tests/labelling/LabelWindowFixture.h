#pragma once
// The label window over the sample database's apple pie, as the main window
// makes it: the document window holds the full ingredient labelling pane,
// and the label window the editor beside the label sheet. Time stands
// still (the editor's store and list timers fire when the test says), the
// beeps are counted, the settings are the test's own and the machine has a
// printer. Helpers type, paste and choose through the real widgets.

#include "labelling/EditLabelsUserControl.h"
#include "labelling/LabelForm.h"
#include "labelling/LabelIngredientsCtl.h"

#include "controls/TabStrip2.h"
#include "core/ClockTimer.h"
#include "core/Switches.h"
#include "docmodel/DocumentClass.h"
#include "reports/KVPrinter.h"
#include "reports/KVReportsCtl.h"
#include "support/TestEnvironment.h"
#include "documents/KalorvaneCC1.h"
#include "support/CountingBeeper.h"
#include "support/FakeClock.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/SampleDocumentWindow.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPrinters.h"
#include "support/TempSettings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QListWidget>
#include <QStyle>
#include <QTabBar>
#include <QPointer>
#include <QTest>

#include <functional>
#include <memory>

namespace LabellingTest {

class LabelWindowFixture : public TestSupport::SampleDocumentWindow
{
protected:
    void SetUp() override { OpenWithPane(QStringLiteral("labelwindow")); }
    void TearDown() override
    {
        delete label.data();
        CloseApplePie();
        LabelIngredientsPane::SetFactory({});
        SetProductString(QString());
    }

    // The apple pie in a fresh copy, its window holding the labelling pane;
    // prepare changes the copy first.
    void OpenWithPane(const QString& folderName, const std::function<void(const QString&)>& prepare = {})
    {
        LabelIngredientsCtl::Register();
        OpenApplePie(folderName, prepare);
        if (HasFatalFailure())
            return;
        window->SetStyle(1);
    }
    // An apple pie and a fruit salad in a copy of the labelling template,
    // whose documents keep a country of origin, date marking and net weight;
    // the window on the apple pie, holding the labelling pane.
    void OpenInLabellingTemplate(const QString& folderName)
    {
        LabelIngredientsCtl::Register();
        OpenApplePieIn(TestSupport::FoodDatabaseTemplatePath(3), folderName, [](const QString& path) {
            auto db = DAODBEngine::OpenDatabase(path, false, false, false, true, true);
            db->Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (101, 'Recipes')"));
            int32_t id = 100001;
            for (const char* name : {"Apple pie", "Fruit salad"})
                db->Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, "
                                           "Icon, ServeValue, ServesPerPack, CalcMethod, VolumeG, VolumeML) "
                                           "VALUES (?, ?, 101, 2, 1, 3, 100, 1, 0, 1, 1)"),
                            {id++, QString::fromLatin1(name)});
            db->CloseDB();
        });
        if (HasFatalFailure())
            return;
        window->SetStyle(1);
    }
    // The label window on the document window, shown.
    LabelForm& ShowLabel()
    {
        label = new LabelForm(window, form.get());
        label->Refresh2();
        label->show();
        return *label;
    }
    EditLabelsUserControl& Editor() { return *label->EditLabels(); }
    const EditLabelsUserControl::Ui& EditorUi() { return Editor().ui(); }
    DocumentClass& Document() { return *window->DocC(); }
    LabelIngredientsCtl& Pane() { return *qobject_cast<LabelIngredientsCtl*>(window->ui().IListPane); }

    // The store timer fires when its time has come; true when it stored.
    bool StoreIfDue() { return Editor().Timer()->FireIfDue(); }
    // Time passes by that many milliseconds.
    void Wait(int milliseconds) { clock.Advance(milliseconds / 1000.0); }

    // A picture of the label window with its label sheet laid out.
    void SaveLabelPicture(const QString& name)
    {
        label->Refresh2();
        Wait(KVPrinter::kPreviewDelay);
        label->Reports()->KVPrinterScreen()->UpdateTimer()->FireIfDue();
        TestSupport::SaveScreenshot(label, name);
    }

    // Keys typed into a control that has the focus, as the user types them.
    static void Type(QWidget* control, const QString& text)
    {
        control->setFocus();
        QTest::keyClicks(control, text);
    }
    // Keys typed after the text a box holds.
    static void Append(QWidget* control, const QString& text)
    {
        control->setFocus();
        QTest::keyClick(control, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(control, text);
    }
    // Text pasted from the clipboard with Ctrl+V.
    static void Paste(QWidget* control, const QString& text)
    {
        QApplication::clipboard()->setText(text);
        control->setFocus();
        QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
    }
    // Picks the entry of a drop-down list: opens the list and clicks the entry.
    static void Choose(QComboBox* list, const QString& text)
    {
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << "no entry " << text.toStdString();
        list->showPopup();
        QAbstractItemView* view = list->view();
        ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }));
        const QModelIndex entry = view->model()->index(index, list->modelColumn(), view->rootIndex());
        view->scrollTo(entry);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(entry).center());
        ASSERT_EQ(list->currentText(), text);
    }
    // Clicks the check box of a list row.
    static void ClickCheck(QListWidget* list, int row)
    {
        const QRect rect = list->visualItemRect(list->item(row));
        const int box = list->style()->pixelMetric(QStyle::PM_IndicatorWidth);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(rect.left() + 3 + box / 2, rect.center().y()));
    }
    // Clicks a row's text, away from its check box.
    static void ClickRow(QListWidget* list, int row)
    {
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(rect.right() - 5, rect.center().y()));
    }
    // Clicks the editor's tab of the caption.
    void ClickTab(const QString& caption)
    {
        QTabBar* tabs = EditorUi().Tabs->Tabs();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == caption) {
                QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(i).center());
                return;
            }
        ADD_FAILURE() << "no tab " << caption.toStdString();
    }

    TestSupport::TempSettings settings;
    TestSupport::FakeClock clock;
    TestSupport::CountingBeeper beeper;
    ScriptedMessages messages;
    ScriptedPrinters printers{QStringList{QStringLiteral("Office")}};
    // Closed, the window goes by itself.
    QPointer<LabelForm> label;
};

}  // namespace LabellingTest
