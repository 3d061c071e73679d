// The diet history in the main window on a copy of the sample, in the
// diet-history mode: answers left unsaved are asked about before another
// document opens, and F1 and the interview's Help button open its help page.

#include "MainWinSampleFixture.h"

#include "controls/Web.h"
#include "controls/kvObjectsComboBox.h"
#include "controls/kvObjectsListBox.h"
#include "support/ModalWindows.h"
#include "help/HTMLHelp.h"
#include "interview/PomraMealChecklistCtl.h"
#include "panes/DietHistoryPane.h"
#include "interview/PomraMeals2.h"
#include "interview/PomraMealsWizard.h"
#include "interview/PomraPromptsCtl.h"
#include "interview/PomraTree.h"
#include "panes/PersonInfo.h"
#include "shell/DBView.h"
#include "core/WER.h"
#include "support/OtherProgram.h"
#include "support/SqliteCli.h"

#include <QCryptographicHash>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

namespace {

class MainWinDietHistoryTest : public MainWinSampleFixture {
protected:
    void SetUp() override
    {
        MainWinSampleFixture::SetUp();
        if (HasFatalFailure())
            return;
        SwitchSet switches = SwitchFlags::Current();
        switches.pomra = true;
        SwitchFlags::Set(switches);
        // Only the diet history's pane is installed, as start-up installs it:
        // the rest of the program's runtime stays the other tests' own.
        PomraMealsWizard::Register();
        window.reset();
        window = std::make_unique<MainWin>();
        window->Init(sample);
        ASSERT_FALSE(window->DB()->iserror());
        usualDiet = window->DB()->docid(QStringLiteral("Usual diet"));
        ASSERT_GT(usualDiet, 0);
    }
    // "Usual diet" opened, its first meal in front.
    PomraMeals2* OpenUsualDiet()
    {
        Open(usualDiet);
        Doc().SetView(KalorvaneCC1::kFoodItemsPane);
        auto* wizard = dynamic_cast<PomraMealsWizard*>(Doc().ui().DietHistory);
        EXPECT_NE(wizard, nullptr);
        if (!wizard)
            return nullptr;
        if (!wizard->StartCmd()->isHidden())
            wizard->StartCmd()->click();
        return wizard->MealCtl().front();
    }
    static PomraNode* Named(const PomraTree* tree, const QString& name)
    {
        for (PomraNode* node : tree->Nodes())
            if (node->Text() == name || node->Text().startsWith(name + QStringLiteral(" [")))
                return node;
        return nullptr;
    }
    // The user clicks the document in the navigation pane.
    void ClickInNavigation(int32_t id)
    {
        window->NavigationPane()->Setdocid(id);
        Q_EMIT window->NavigationPane()->Click();
    }
    static QString HelpShownBy(const QWidget* owner)
    {
        const auto* help = owner->window()->findChild<HTMLHelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
        return help && help->isVisible() ? help->Pane()->Browser()->documentTitle() : QString();
    }

    void TearDown() override
    {
        MainWinSampleFixture::TearDown();
        DietHistoryPane::SetFactory({});
    }

    int32_t usualDiet = -1;
};

// "Usual diet" viewed writes nothing to the file, whether the user may
// write it, may only read it (mode 0444), or another program holds it: its
// first meal's questions show each time, and the sample (which has no
// answers table) keeps its bytes.
TEST_F(MainWinDietHistoryTest, ViewingUsualDietWritesNothingOnAWritableAReadOnlyOrAHeldCopy)
{
    const auto md5 = [this] {
        return QCryptographicHash::hash(TestSupport::FileBytes(sample), QCryptographicHash::Md5).toHex();
    };
    for (const char* state : {"writable", "read-only", "held"}) {
        SCOPED_TRACE(state);
        const bool readOnly = QByteArray(state) == "read-only";
        window.reset();
        QFile::setPermissions(sample, readOnly ? QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther
                                               : QFile::ReadOwner | QFile::WriteOwner);
        window = std::make_unique<MainWin>();
        window->Init(sample);
        ASSERT_FALSE(window->DB()->iserror());
        std::unique_ptr<TestSupport::OtherProgram> holder;
        if (QByteArray(state) == "held") {
            holder = std::make_unique<TestSupport::OtherProgram>(sample);
            ASSERT_TRUE(holder->Started() && holder->Hold());
        }
        const QByteArray before = md5();
        messages.Clear();
        PomraMeals2* meal = OpenUsualDiet();
        ASSERT_NE(meal, nullptr);
        EXPECT_GT(meal->Checklist()->Tree()->Nodes().size(), 0u) << "the meal's questions show";
        EXPECT_EQ(messages.Count(), 0) << TestSupport::Unwrapped(messages.Last().text).toStdString();
        EXPECT_FALSE(WER::Terminating()) << WER::Signature().toStdString();
        EXPECT_EQ(md5(), before) << "the view wrote to the file";
        EXPECT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE "
                                                               "name='DocPomraResponsesD';")),
                  QStringLiteral("0"));
        window.reset();
    }
    QFile::setPermissions(sample, QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(MainWinDietHistoryTest, UnsavedAnswersAreAskedAboutBeforeAnotherDocumentAndYesStoresThem)
{
    PomraMeals2* meal = OpenUsualDiet();
    ASSERT_NE(meal, nullptr);
    ASSERT_FALSE(Doc().Dirty());
    PomraTree* checklist = meal->Checklist()->Tree();
    checklist->setCurrentItem(Named(checklist, QStringLiteral("Dairy")));
    QTest::keyClick(checklist, Qt::Key_3);
    EXPECT_TRUE(Doc().Dirty());

    messages.Answer(GlobalX::MsgResult::Yes);
    ClickInNavigation(applePie);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Save Changes to Usual diet?"));
    EXPECT_EQ(Doc().docid(), applePie);
    EXPECT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT Meal, Name FROM DocPomraResponsesD WHERE DocID=%1 "
                                                            "ORDER BY SeqNo;")
                                                 .arg(usualDiet)),
              QStringLiteral("Brekfast|Dairy [3W]"));
}

TEST_F(MainWinDietHistoryTest, F1AndTheHelpButtonOpenTheDietHistoryPage)
{
    window->resize(1200, 760);
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    PomraMeals2* meal = OpenUsualDiet();
    ASSERT_NE(meal, nullptr);
    window->activateWindow();
    QTest::keyClick(window.get(), Qt::Key_F1);
    EXPECT_EQ(HelpShownBy(window.get()), QStringLiteral("A diet-history interview"));
    if (auto* help = window->findChild<HTMLHelpWindow*>(QString(), Qt::FindDirectChildrenOnly))
        help->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    meal->Prompts()->HelpCmd()->click();
    EXPECT_EQ(HelpShownBy(window.get()), QStringLiteral("A diet-history interview"));
    TestSupport::SaveScreenshot(window->findChild<HTMLHelpWindow*>(), QStringLiteral("HelpPage-diet-history"));
}

}  // namespace

namespace {

// The diet histories of the sample answered, then a new database opened:
// its first document saves, the diet-history pane holding nothing of the
// sample's documents.
TEST_F(MainWinDietHistoryTest, ANewDatabaseAfterTheSamplesDietHistorySavesItsFirstDocument)
{
    PomraMeals2* meal = OpenUsualDiet();
    ASSERT_NE(meal, nullptr);
    PomraTree* checklist = meal->Checklist()->Tree();
    checklist->setCurrentItem(Named(checklist, QStringLiteral("Dairy")));
    QTest::keyClick(checklist, Qt::Key_2);
    messages.SetDefaultAnswer(GlobalX::MsgResult::No);

    const QString fresh = QFileInfo(sample).path() + QStringLiteral("/Fresh.kvb");
    QFile::remove(fresh);
    ASSERT_TRUE(QFile::copy(shipped + QStringLiteral("/Templates/Standard.kvt"), fresh));
    QFile(fresh).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    window->OpenDatabasePath(fresh);
    ASSERT_EQ(window->DB()->databasepath(), fresh);
    const int32_t templateId = window->DB()->docid(QStringLiteral("Food Record"),
                                                   window->DB()->DBClass()->templatesfolderid());
    ASSERT_GT(templateId, 0);
    Doc().NewDoc(templateId);
    const int32_t documents = window->DB()->FolderIdFromName(QStringLiteral("Documents"));
    TestSupport::WhenShown<OpenSaveAsDialog>([documents](OpenSaveAsDialog& dialog) {
        dialog.NameBox()->setText(QStringLiteral("First record"));
        if (documents > 0)
            dialog.Folders()->SetID(documents);
        dialog.OKCmd()->click();
    });
    window->Command(QStringLiteral("SaveCmd"))->trigger();
    EXPECT_FALSE(Doc().isnew());
    EXPECT_EQ(TestSupport::SqliteCli(fresh, QStringLiteral("SELECT Name FROM Documents WHERE Name='First record';")),
              QStringLiteral("First record"));
    EXPECT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE "
                                                           "name='DocPomraResponsesD';")),
              QStringLiteral("0"))
        << "the answers left unsaved stay unsaved, and the view made no table";
}

}  // namespace

namespace DietHistoryPersonLook {

// The colour the screen shows a few pixels inside the right end of a box,
// where no text reaches.
QColor ShownGround(QWidget* window, QWidget* box)
{
    const QImage shot = window->grab().toImage();
    const QRect inside(box->mapTo(window, QPoint(0, 0)), box->size());
    return shot.pixelColor(inside.right() - 4, inside.center().y());
}

// The person boxes of the diet history's General tab as the main window
// shows them: the Activity box, a list the user may also type into, looks
// like the entry boxes beside it, with the same white ground and text
// colour, and is enabled as the Gender box is.
TEST_F(MainWinDietHistoryTest, TheActivityBoxLooksLikeTheEntryBoxesBesideIt)
{
    window->resize(1200, 800);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    Open(usualDiet);
    Doc().SetView(KalorvaneCC1::kGeneralPane);
    QApplication::processEvents();
    PersonInfo* person = Doc().ui().Person;
    ASSERT_NE(person, nullptr);
    const PersonInfo::Controls& u = person->ui();
    ASSERT_TRUE(u.EENAme->isVisible());
    ASSERT_TRUE(u.EENAme->isEditable());
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("diet-history-activity-box"));

    EXPECT_TRUE(u.EENAme->isEnabled());
    EXPECT_EQ(u.EENAme->isEnabled(), u.Sex->isEnabled());
    QLineEdit* typed = u.EENAme->lineEdit();
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->palette().color(typed->backgroundRole()).name(), u.Age->palette().color(QPalette::Base).name());
    EXPECT_EQ(typed->palette().color(QPalette::Text).name(), u.Age->palette().color(QPalette::Text).name());

    // What the screen shows: the Activity box's ground is the Weight box's,
    // not the pane's.
    const QColor activity = ShownGround(window.get(), typed);
    const QColor weight = ShownGround(window.get(), u.Weight);
    const QColor pane = person->palette().color(QPalette::Window);
    EXPECT_EQ(activity.name(), weight.name());
    EXPECT_NE(activity.name(), pane.name()) << "the pane's ground shows through the Activity box";
}

}  // namespace DietHistoryPersonLook
