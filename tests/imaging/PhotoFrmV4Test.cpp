// The imaging window: its caption, layout, keys, rights and screenshots.

#include "core/GlobalX.h"
#include "core/Switches.h"
#include "PhotoFrmV4Fixture.h"
#include "db/MyDatabase.h"
#include "imaging/ImagingProject.h"
#include "imaging/ProductStatus.h"
#include "support/PeerTools.h"
#include "support/SqliteCli.h"
#include "support/OtherProgram.h"

#include <QCryptographicHash>

#include <QCheckBox>
#include <QDirIterator>
#include <QFile>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

namespace {

// Drives the imaging window with simulated clicks and keys, then compares what it shows with what
// the project holds. Most tests call Open, which grants keyer1 the rights under test and loads the
// list. The tests of a project that may not be written do it in steps instead: grant, then lock
// the file, then OpenAsGranted, because the grant itself has to be stored first. The messages
// member records what the window tells the user, so a test clears it just before the action it
// wants to count. Expected product names come from the sample project.
class PhotoFrmV4Test : public ImagingTest::PhotoFrmV4Fixture {};

TEST_F(PhotoFrmV4Test, TheNoticeOfTheSeedIsGoneFromTheSources)
{
    const QStringList notices{
        QStringLiteral("The product imaging workstation is not available in this version of the program."),
        QStringLiteral("Image synchronisation is not available in this version of the program."),
        QStringLiteral("kSyncNotAvailable")};
    // The macro has to expand to a string literal, as it is joined to "/src" while compiling. The
    // files are read as plain text, so a notice counts even when it stands in a comment.
    QDirIterator files(QStringLiteral(KV_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (const QString& notice : notices)
            EXPECT_FALSE(text.contains(notice)) << file.fileName().toStdString() << ": " << notice.toStdString();
    }
}

TEST_F(PhotoFrmV4Test, CaptionCarriesVersionCountryAndTheTestMark)
{
    // The version is pinned here and again in each expected caption, so a new version number means
    // changing them together.
    EXPECT_EQ(GlobalX::GetVersionString(), QStringLiteral("7.0.3016"));
    // The mark depends on "test" standing anywhere in the executable's name, in whatever case:
    // "my-TeSt-copy" gets TEST, "kalorvane" does not.
    const struct {
        const char* executable;
        QString caption;
    } cases[] = {
        {"RevudevUzudera", QStringLiteral("Product Imaging (Version 7.0.3016) AU")},
        {"RevudevUzuderaTest", QStringLiteral("Product Imaging (Version 7.0.3016) AU TEST")},
        {"my-TeSt-copy", QStringLiteral("Product Imaging (Version 7.0.3016) AU TEST")},
        {"kalorvane", QStringLiteral("Product Imaging (Version 7.0.3016) AU")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.executable);
        SetExecutableName(QString::fromLatin1(c.executable));
        EXPECT_EQ(PhotoFrmV4::Caption(QStringLiteral("AU")), c.caption);
    }
    // The window's own title is built from the same name, so the name is set here and does not
    // depend on which case ran last.
    SetExecutableName(QStringLiteral("kalorvane"));
    auto frm = Open(false, false);
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Product Imaging (Version 7.0.3016) AU"));
}

TEST_F(PhotoFrmV4Test, TheWorkstationShowsTheCountrysPendingProducts)
{
    auto frm = Open(true, true);
    EXPECT_TRUE(frm->isVisible());
    // The list is compared in order as well as in content: the names come out alphabetically.
    EXPECT_EQ(Names(*frm), (QStringList{QStringLiteral("Breakfast biscuits"), QStringLiteral("Full cream milk 2L"),
                                        QStringLiteral("Light milk 1L"),
                                        QStringLiteral("Soft white bread rolls 6 pack"),
                                        QStringLiteral("Tasty cheddar cheese 500g"), QStringLiteral("Wholemeal bread 700g")}));
    // With the list loaded but no row chosen, the window shows its notice and keeps the product
    // panel disabled, so nothing can be typed without a product.
    EXPECT_TRUE(frm->NoProductMessage()->isVisible());
    EXPECT_FALSE(frm->DataFrame()->isEnabled());
    // The id column exists in the model though the user never sees it, which is why simulated
    // clicks aim at column 1, a visible one.
    EXPECT_TRUE(frm->ProductsLB()->isColumnHidden(ProductListModel::kIdCol));
}

TEST_F(PhotoFrmV4Test, ClosingTheWindowEndsTheProgram)
{
    auto frm = Open(true, true);
    QSignalSpy unloaded(frm.get(), &PhotoFrmV4::Unloaded);
    // Closing must hide the window without deleting it: the unique_ptr still owns it, and the next
    // lines still ask it questions.
    frm->close();
    EXPECT_EQ(unloaded.count(), 1);
    EXPECT_FALSE(frm->isVisible());
}

TEST_F(PhotoFrmV4Test, ANarrowWindowGivesTheCaptionAndThePhotoNoWidth)
{
    auto frm = Open(true, true);
    const int32_t panes = frm->LeftPaneWidth() + PhotoFrmV4::Twips(frm->DataFrame()).width();
    // Five pixels less than the left pane and the product panel together leave a negative
    // remainder for the photo pane. The layout has to turn that into a width of 0.
    frm->resize(PhotoFrmV4::Pixels(panes) - 5, 900);
    EXPECT_EQ(PhotoFrmV4::Twips(frm->ProductNameCaption()).width(), 0);
    EXPECT_EQ(PhotoFrmV4::Twips(frm->MainImage()).width(), 0);
    // Growing the window again shows that the zero width was worked out for that size and did not
    // stick.
    frm->resize(1400, 1000);
    EXPECT_GT(PhotoFrmV4::Twips(frm->ProductNameCaption()).width(), 0);
    EXPECT_GT(PhotoFrmV4::Twips(frm->MainImage()).width(), 0);
}

TEST_F(PhotoFrmV4Test, ALowWindowPutsTheThumbnailsAtTheTop)
{
    auto frm = Open(true, true);
    // The thumbnails start 2450 twips above the bottom edge. At a height of 2400 that would be
    // -50, so their top is held at 0 and the main photo gets no height; at 9000 it is 6550.
    frm->resize(1400, PhotoFrmV4::Pixels(2400));
    EXPECT_EQ(PhotoFrmV4::Twips(frm->ProductImage(0)).top(), 0);
    EXPECT_EQ(PhotoFrmV4::Twips(frm->MainImage()).height(), 0);
    frm->resize(1400, PhotoFrmV4::Pixels(9000));
    EXPECT_EQ(frm->ProductImage(0)->y(), PhotoFrmV4::Pixels(9000 - 2450));
}

TEST_F(PhotoFrmV4Test, AKeyerNeverSeesTheAdministratorsCommands)
{
    // The right to approve is given on purpose: on its own it must not bring out any
    // administrator's command.
    auto frm = Open(false, true);
    // A resize lays the window out again, so each size is a new chance for a hidden command to
    // reappear.
    for (const QSize size : {QSize(1400, 1000), QSize(800, 500), QSize(1600, 1200)}) {
        SCOPED_TRACE(size.height());
        frm->resize(size);
        for (QPushButton* command : {frm->SyncCmd(), frm->UpdateRefDataCmd(), frm->UpdateProductsCmd(),
                                     frm->GenerateIPHoneDatabaseCmd(), frm->ExecuteQueryCmd()}) {
            // isVisibleTo asks whether the button would show if the window did, so the answer
            // depends on the button and the frames around it and not on the window's own state.
            EXPECT_FALSE(command->isVisibleTo(frm.get())) << command->text().toStdString();
            // The tools frame ends above it, too.
            EXPECT_LE(command->parentWidget()->height(), command->y());
        }
        EXPECT_FALSE(frm->ShowFGPanel()->isVisibleTo(frm.get()));
    }
    TestSupport::SaveScreenshot(frm.get(), QStringLiteral("PhotoFrmV4-keyer"));
}

TEST_F(PhotoFrmV4Test, AnAdministratorSeesEveryCommand)
{
    // An administrator without the right to approve: the Approve button is still expected among
    // the visible commands.
    auto frm = Open(true, false);
    QTest::mouseClick(frm->ProductsLB()->viewport(), Qt::LeftButton, {},
                      frm->ProductsLB()->visualRect(frm->ProductsLB()->model()->index(1, 1)).center());
    for (QPushButton* command : {frm->SyncCmd(), frm->UpdateRefDataCmd(), frm->UpdateProductsCmd(),
                                 frm->GenerateIPHoneDatabaseCmd(), frm->ApproveCmd(), frm->ChangeStatusCmd()})
        EXPECT_TRUE(command->isVisibleTo(frm.get())) << command->text().toStdString();
    // The query command stays hidden even from an administrator.
    EXPECT_FALSE(frm->ExecuteQueryCmd()->isVisibleTo(frm.get()));
    TestSupport::SaveScreenshot(frm.get(), QStringLiteral("PhotoFrmV4-administrator"));
}

TEST_F(PhotoFrmV4Test, F3DoesNothingForAKeyerAndF5NothingWithoutAProduct)
{
    auto frm = Open(false, false);
    QTest::keyClick(frm->ProductsLB(), Qt::Key_F5);
    // -1 stands for "none" both as row and as product id; F5 must leave both that way and not pick
    // the first product.
    EXPECT_EQ(frm->GetCurrentRow(), -1);
    EXPECT_EQ(frm->CurrentProductId(), -1);

    QTest::mouseClick(frm->ProductsLB()->viewport(), Qt::LeftButton, {},
                      frm->ProductsLB()->visualRect(frm->ProductsLB()->model()->index(0, 1)).center());
    ASSERT_NE(frm->CurrentProductId(), -1);
    QTest::keyClick(frm->ProductsLB(), Qt::Key_F3);
    // An approval would have stored status 3 and moved on to row 1, as the next test shows, so
    // status 1 and row 0 together prove that F3 did nothing.
    EXPECT_EQ(frm->GetStoredStatus(), 1);
    EXPECT_EQ(frm->GetCurrentRow(), 0);
}

TEST_F(PhotoFrmV4Test, F3ApprovesAndMovesOnForAnApprover)
{
    auto frm = Open(false, true);
    frm->SelectRow(0);
    // The id is taken before the key press, because afterwards the current product is the one on
    // the next row.
    const int32_t first = frm->CurrentProductId();
    QTest::keyClick(frm->ProductsLB(), Qt::Key_F3);
    EXPECT_EQ(frm->GetCurrentRow(), 1);
    auto db = project.Project();
    // The status is read from the Products table and not from the window, so the approval must
    // really have been stored.
    auto product = db->OpenRecordset(QStringLiteral("SELECT Status FROM Products WHERE Id=?"), 0, false, {first});
    EXPECT_EQ(product->FValueLng(QStringLiteral("Status"), 0), 3);
    product->CloseRS();
    db->CloseDB();
}

TEST_F(PhotoFrmV4Test, SaveAndNextStaysOnTheLastRow)
{
    auto frm = Open(false, false);
    const int32_t last = frm->GetRowCount() - 1;
    frm->SelectRow(last);
    // There is no row after this one, so the selection has to stay and not run past the end of the
    // list or drop to -1.
    QTest::mouseClick(frm->SaveAndNextCmd(), Qt::LeftButton);
    EXPECT_EQ(frm->GetCurrentRow(), last);
}

// Save & Next on a project the keyer may only read (0444), or one another
// program holds: refused with the reason, naming the file; the window stays
// on the product, the caption says why, and the project keeps its bytes
// from before the window opened (no session row, no schema change either).
TEST_F(PhotoFrmV4Test, SaveAndNextOnAProjectThatMayNotBeWrittenIsRefusedWithTheReason)
{
    const QString path = ImagingProject::ProjectDatabasePath();
    const auto md5 = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex()
                                              : QByteArray();
    };
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held by another program" : "read-only");
        // The grant changes the project, so it has to come before the file is made read-only or
        // held. The second round can grant again because the first one gives the write permission
        // back at its end.
        project.Grant(QStringLiteral("AU"), QStringLiteral("keyer1"), false, false);
        if (!held)
            ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        std::unique_ptr<TestSupport::OtherProgram> holder;
        if (held) {
            holder = std::make_unique<TestSupport::OtherProgram>(path);
            ASSERT_TRUE(holder->Started() && holder->Hold());
        }
        // The hash is taken after the grant and after the other program has its hold, so a
        // difference later can only come from what follows, starting with the opening of the
        // window.
        const QByteArray before = md5();
        auto frm = OpenAsGranted();
        EXPECT_TRUE(frm->windowTitle().endsWith(held ? PhotoFrmV4::kInUseMark : PhotoFrmV4::kReadOnlyMark))
            << frm->windowTitle().toStdString();
        frm->SelectRow(0);
        ASSERT_NE(frm->CurrentProductId(), -1);
        // Anything said while the window opened is dropped here, so the count of 1 below belongs
        // to the click alone.
        messages.Clear();
        QTest::mouseClick(frm->SaveAndNextCmd(), Qt::LeftButton);
        const QString refusal = held ? MyDatabase::HeldRefusal(path)
                                     : QStringLiteral("The database ") + path +
                                           QStringLiteral(" is read-only: its file allows no changes.");
        ASSERT_EQ(messages.Count(), 1);
        // The message may be broken over several lines for display; it is flattened to single
        // spaces before it is compared.
        EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text).simplified(),
                  QStringLiteral("Save & Next changes the project database, so it was not done. ") + refusal);
        EXPECT_EQ(frm->GetCurrentRow(), 0);
        EXPECT_EQ(md5(), before) << "the project was written";
        // The order matters: the window goes first, while the project is still locked, then the
        // holder lets go, and the permissions come back last for the next round.
        frm.reset();
        holder.reset();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
}

// An edit of a product of a project the keyer may only read (0444), or one
// another program holds: Energy per 100 g typed as a keyer types it, then
// Save & Next. The status shown stays the one stored, before and after the
// refusal, which names the file (and the hold); the project keeps its bytes.
TEST_F(PhotoFrmV4Test, AnEditOfAProjectThatMayNotBeWrittenKeepsTheStoredStatusOnScreenAndInTheFile)
{
    const QString path = ImagingProject::ProjectDatabasePath();
    const auto md5 = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly)
                   ? QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex())
                   : QString();
    };
    // The country's one nutrient of the label, as a project's reference data sets it.
    project.RunInProject(QStringLiteral("INSERT INTO RefNIPNutrients (Country, SeqNo, KalorvaneNutrientID, Name, Unit, "
                                        "Enabled) VALUES ('AU', 1, 112, 'Energy', 'kJ', -1)"));
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held by another program" : "read-only");
        // Granted while the file can still be written, and before the hash, so that the grant does
        // not count as a change by the window.
        project.Grant(QStringLiteral("AU"), QStringLiteral("keyer1"), false, false);
        std::unique_ptr<TestSupport::OtherProgram> holder;
        if (held) {
            holder = std::make_unique<TestSupport::OtherProgram>(path);
            ASSERT_TRUE(holder->Started() && holder->Hold());
        } else {
            ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        }
        const QString before = md5();
        auto frm = OpenAsGranted();
        ClickRow(*frm, 0);
        const int32_t id = frm->CurrentProductId();
        ASSERT_NE(id, -1);
        // The stored status is read by the SQLite command-line tool, apart from the window, and
        // turned into the name the status box should show. Comparing the box with itself would
        // prove nothing.
        const QString stored = ProductStatus::Name(
            TestSupport::SqliteCli(path, QStringLiteral("SELECT Status FROM Products WHERE Id = %1").arg(id)).toInt());
        EXPECT_EQ(frm->StatusBox()->text(), stored);
        // Makes sure that row 1 of the grid is the Energy row inserted above before a value is
        // typed into it.
        ASSERT_EQ(frm->GetNIPName(1), QStringLiteral("Energy"));
        messages.Clear();
        // KeyCell adds one to row and column, so row 1, column 2 is the grid's own cell (2, 3).
        // Enter ends the edit, which is where a window that saved or changed the status at once
        // would give itself away.
        KeyCell(frm->NIPGrid(), 1, 2, QStringLiteral("1500"));
        EXPECT_EQ(messages.Count(), 0) << "the typing itself is not interrupted";
        EXPECT_EQ(frm->StatusBox()->text(), stored);
        QTest::mouseClick(frm->SaveAndNextCmd(), Qt::LeftButton);
        const QString refusal = held ? MyDatabase::HeldRefusal(path)
                                     : QStringLiteral("The database ") + path +
                                           QStringLiteral(" is read-only: its file allows no changes.");
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text).simplified(),
                  QStringLiteral("Save & Next changes the project database, so it was not done. ") + refusal);
        EXPECT_EQ(frm->GetCurrentRow(), 0);
        EXPECT_EQ(frm->StatusBox()->text(), stored);
        EXPECT_EQ(md5(), before) << "the project was written";
        frm.reset();
        // The typed 1500 was refused, not stored, so the destruction of the window is one more
        // moment at which it could reach the file. The other program still holds the project here.
        EXPECT_EQ(md5(), before) << "the project was written at the close";
        holder.reset();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
}

// Each command of an administrator that writes the project, clicked on a
// project the user may only read (0444): refused with the reason before it
// asks anything, naming the command and the file; the project keeps its bytes.
TEST_F(PhotoFrmV4Test, AnAdministratorsCommandsOnAReadOnlyProjectAreRefusedBeforeTheyAsk)
{
    const QString path = ImagingProject::ProjectDatabasePath();
    // Both rights are given, so that a refusal can come only from the file and not from missing
    // rights.
    project.Grant(QStringLiteral("AU"), QStringLiteral("keyer1"), true, true);
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray before = TestSupport::FileBytes(path);
    auto frm = OpenAsGranted();
    ClickRow(*frm, 0);
    ASSERT_NE(frm->CurrentProductId(), -1);
    const QString refusal =
        QStringLiteral("The database ") + path + QStringLiteral(" is read-only: its file allows no changes.");
    for (QPushButton* command : {frm->SyncCmd(), frm->UpdateRefDataCmd(), frm->UpdateProductsCmd(), frm->ApproveCmd()}) {
        SCOPED_TRACE(command->text().toStdString());
        ASSERT_TRUE(command->isVisibleTo(frm.get()));
        messages.Clear();
        QTest::mouseClick(command, Qt::LeftButton);
        // Exactly one message: a question asked before the refusal would make it two.
        ASSERT_EQ(messages.Count(), 1);
        // The refusal opens with the button's own text, so each round expects a different sentence
        // from the same click.
        EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text).simplified(),
                  command->text() + QStringLiteral(" changes the project database, so it was not done. ") + refusal);
    }
    // The window is destroyed before the bytes are compared, so that a write at the close is
    // caught too.
    frm.reset();
    EXPECT_TRUE(TestSupport::FileBytes(path) == before) << "the project was written";
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(PhotoFrmV4Test, F6F7AndF8AlwaysToggleTheirBox)
{
    auto frm = Open(false, false);
    const struct {
        Qt::Key key;
        QCheckBox* box;
    } cases[] = {{Qt::Key_F6, frm->UnusedCB()}, {Qt::Key_F7, frm->UnreadableCB()}, {Qt::Key_F8, frm->IncompleteCB()}};
    // Each box is switched on from the search box and off again from the list, so the keys have to
    // work wherever the focus is, even for a user with no rights.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box->text().toStdString());
        EXPECT_FALSE(c.box->isChecked());
        QTest::keyClick(frm->FindBox(), c.key);
        EXPECT_TRUE(c.box->isChecked());
        QTest::keyClick(frm->ProductsLB(), c.key);
        EXPECT_FALSE(c.box->isChecked());
    }
    // The keys sent to the search box must act as commands and leave no text in it.
    EXPECT_EQ(frm->FindBox()->text(), QString());
}

TEST_F(PhotoFrmV4Test, AnUnexpectedErrorIsReportedAndTheWindowGoesOn)
{
    auto frm = Open(false, false);
    // Gives the first product a photo with the same id, so that the food-group edit below has a
    // photo to write to.
    project.RunInProject(QStringLiteral("INSERT INTO Images (Id) VALUES (?)"), {frm->GetRowProductId(0)});
    // A food-group code longer than the photo's field holds.
    ProductListModel& rows = frm->ProductsLB()->Rows();
    bool cancel = false;
    // Called directly, as no editor is opened here; the edit itself is then made through the
    // model.
    frm->ProductsLB_BeforeEdit(0, ProductListModel::kIdCol, cancel);
    rows.setData(rows.index(0, ProductListModel::kIdCol), QString(60, u'1'));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().mainInstruction), QStringLiteral("The command could not be completed."));
    EXPECT_FALSE(messages.Last().text.contains(QStringLiteral("3163"))) << "no code of the engine's: "
                                                                      << messages.Last().text.toStdString();
    EXPECT_FALSE(messages.Last().explanation.isEmpty()) << "the reason in words";
    EXPECT_TRUE(frm->isVisible());
    QTest::keyClicks(frm->FindBox(), QStringLiteral("milk"));
    // Runs the reload by hand and does not wait for the timer. That the filter still works shows
    // the window survived the error.
    frm->LoadProductsLBTimer_Timer();
    EXPECT_EQ(Names(*frm), (QStringList{QStringLiteral("Full cream milk 2L"), QStringLiteral("Light milk 1L")}));
}

TEST_F(PhotoFrmV4Test, UnderIdeTheListReloadsAtOnce)
{
    auto frm = Open(false, false);
    SwitchSet switches;
    switches.ide = true;
    // The switch is set after the window has opened, so the window must look at it when the search
    // text changes and not just once at the start.
    SwitchFlags::Set(switches);
    QTest::keyClicks(frm->FindBox(), QStringLiteral("milk"));
    EXPECT_FALSE(frm->LoadProductsLBTimer()->isActive());
    EXPECT_EQ(Names(*frm), (QStringList{QStringLiteral("Full cream milk 2L"), QStringLiteral("Light milk 1L")}));
}

TEST_F(PhotoFrmV4Test, TheSlowConnectionBoxIsKept)
{
    auto frm = Open(false, false);
    EXPECT_TRUE(frm->IsSlowConnection());
    QTest::mouseClick(frm->SlowConnectionCB(), Qt::LeftButton);
    EXPECT_FALSE(frm->IsSlowConnection());
    // The default passed is true, so false can only be the value the click stored.
    EXPECT_FALSE(Win32API::GetBoolSetting(QStringLiteral("Imaging"), QStringLiteral("SlowConnection"), true));
}

TEST_F(PhotoFrmV4Test, TheFoodGroupTabSwitchesThePanel)
{
    auto frm = Open(true, true);
    QTabBar* tabs = frm->TabStrip();
    // Taken while the product panel shows, to prove below that switching panels does not move the
    // photo.
    const QRect photoOnData = frm->MainImage()->geometry();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_TRUE(frm->ShowFoodGroupPanel());
    EXPECT_TRUE(frm->FGFrame()->isVisible());
    EXPECT_EQ(frm->ShowFGPanel()->text(), QStringLiteral("<"));
    // The panel lies over the product panel: the photo pane keeps its place and width.
    EXPECT_EQ(frm->FGFrame()->geometry(), frm->DataFrame()->geometry());
    // The widths and the gap of 100 are added in twips and turned into pixels once; converting
    // each part by itself could round to a different place.
    EXPECT_EQ(frm->ProductNameCaption()->x(),
              PhotoFrmV4::Pixels(frm->LeftPaneWidth() + PhotoFrmV4::Twips(frm->DataFrame()).width() + 100));
    EXPECT_EQ(frm->MainImage()->geometry(), photoOnData);
    EXPECT_GT(frm->MainImage()->width(), 600);
    EXPECT_FALSE(frm->FGFrame()->geometry().intersects(frm->MainImage()->geometry()));
    TestSupport::SaveScreenshot(frm.get(), QStringLiteral("PhotoFrmV4-food-groups"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    EXPECT_FALSE(frm->ShowFoodGroupPanel());
    EXPECT_FALSE(frm->FGFrame()->isVisible());
    EXPECT_EQ(frm->ShowFGPanel()->text(), QStringLiteral(">"));
}

}  // namespace
