// The document information and status panes and the costs grid: what they
// show for new, saved, changed and dateless documents, in recall mode, and
// how the status pane lays itself out.

#include "documents/DocInfo.h"
#include "documents/DocStatus.h"
#include "panes/CostsGrid.h"
#include "panes/EditCostsFrm.h"

#include "core/AppEvents.h"
#include "core/Switches.h"
#include "db/DaoTypes.h"
#include "docmodel/DocumentClass.h"
#include "platform/ControlPlacement.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QDateTime>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

namespace Place = ControlPlacement;

// One time before noon and one after, so the expected lines cover both AM and PM.
const QDateTime kCreated(QDate(2026, 3, 4), QTime(9, 5));
const QDateTime kModified(QDate(2026, 12, 17), QTime(14, 30));

class DocumentPanesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        // The default locale is kept before it is replaced, for TearDown to put back. The expected
        // lines hold English day and month names and a 12-hour clock, so they would fail under
        // another machine's locale.
        mLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        // Recall mode and the default locale hold for the whole process; left as they are, they
        // would leak into the tests that run next.
        SetIs24HourRecallMode(false);
        QLocale::setDefault(mLocale);
    }

    // Makes the document a saved one with the given dates and user, in memory only. A test that
    // wants a new document has to call Setisnew(true) after this, as it clears the flag.
    static void Stamp(DocumentClass& doc, const QDateTime& created, const QDateTime& modified, const QString& user)
    {
        doc.Setisnew(false);
        doc.SetDataProperty(QStringLiteral("DateCreated"), created);
        doc.SetDataProperty(QStringLiteral("DateLastModified"), modified);
        doc.SetDataProperty(QStringLiteral("UserName"), user);
    }

    QLocale mLocale;
};

TEST_F(DocumentPanesTest, InformationLines)
{
    const QDateTime zero = DaoType::FromDayNumber(0);
    // Day number 0.4 is 09:36 on day zero. It must count as no date just as 0 does, so a
    // comparison with exactly zero would not be enough.
    const QDateTime nearZero = DaoType::FromDayNumber(0.4);
    struct Case {
        const char* what;
        QDateTime created;
        QDateTime modified;
        QString user;
        QString createdLine;
        QString modifiedLine;
    };
    const QString created = QStringLiteral("Wednesday, March 4, 2026, 09:05 AM");
    const QString modified = QStringLiteral("Thursday, December 17, 2026, 02:30 PM");
    // A modification time equal to the creation time still gets its line. Without a modification
    // date the whole line is empty, the user name included.
    const std::vector<Case> cases = {
        {"modified by someone", kCreated, kModified, QStringLiteral("Ann"), created, modified + QStringLiteral(" by Ann")},
        {"modified as it was made, by its first save", kCreated, kCreated, QStringLiteral("Ann"), created,
         created + QStringLiteral(" by Ann")},
        {"no user name", kCreated, kModified, QString(), created, modified},
        {"zero creation date", zero, kModified, QStringLiteral("Ann"), QString(), modified + QStringLiteral(" by Ann")},
        {"no modification date", kCreated, nearZero, QStringLiteral("Ann"), created, QString()},
    };
    for (const Case& c : cases) {
        DocumentClass doc;
        Stamp(doc, c.created, c.modified, c.user);
        DocInfo pane;
        pane.Load(doc);
        EXPECT_EQ(pane.DateCreated()->text(), c.createdLine) << c.what;
        EXPECT_EQ(pane.DateLastModified()->text(), c.modifiedLine) << c.what;
    }
}

TEST_F(DocumentPanesTest, NewDocumentShowsTwoEmptyBoxesAndStoringChangesNothing)
{
    DocInfo pane;
    DocumentClass saved;
    Stamp(saved, kCreated, kModified, QStringLiteral("Ann"));
    pane.Load(saved);
    pane.Update(nullptr, true, false);
    EXPECT_FALSE(pane.DateCreated()->text().isEmpty());
    EXPECT_FALSE(pane.Dirty());

    DocumentClass fresh;
    fresh.Setisnew(true);
    // The same pane showed the saved document just before, so this also proves that loading a new
    // one clears the old texts.
    pane.Load(fresh);
    EXPECT_EQ(pane.DateCreated()->text(), QString());
    EXPECT_EQ(pane.DateLastModified()->text(), QString());
}

TEST_F(DocumentPanesTest, RecallModeHidesTheInformation)
{
    // Switched on before the panes are built and loaded, so they meet the mode from the start.
    SetIs24HourRecallMode(true);
    for (const bool isNew : {true, false}) {
        QWidget host;
        auto* pane = new DocInfo(&host);
        DocumentClass doc;
        Stamp(doc, kCreated, kModified, QStringLiteral("Ann"));
        doc.Setisnew(isNew);
        pane->Load(doc);
        // The host is never shown, so isVisible would be false for each widget in any mode.
        // isVisibleTo asks whether it would appear if the pane did, which is false only when it
        // was hidden on purpose.
        for (const char* name : {"CreatedLabel", "DateCreated", "ModifiedLabel", "DateLastModified"})
            EXPECT_FALSE(pane->findChild<QWidget*>(QLatin1String(name))->isVisibleTo(pane)) << name;
    }
}

TEST_F(DocumentPanesTest, StatusWithoutADocumentOrOnANewOne)
{
    DocStatus pane;
    EXPECT_EQ(pane.StatusBox()->text(), QString());
    EXPECT_EQ(pane.ChangedByBox()->text(), QString());
    EXPECT_FALSE(pane.ChangeStatusCmd()->isEnabled());
    // The pane hears of document changes even while it has no document, and must then stay empty
    // and disabled.
    AppEvents::Instance().AdviseDocumentChanged(QString(), 7);
    EXPECT_EQ(pane.StatusBox()->text(), QString());
    EXPECT_FALSE(pane.ChangeStatusCmd()->isEnabled());

    DocumentClass fresh;
    fresh.Setisnew(true);
    pane.SetDocument(&fresh);
    EXPECT_EQ(pane.StatusBox()->text(), QString());
    EXPECT_EQ(pane.ChangedByBox()->text(), QString());
    EXPECT_FALSE(pane.ChangeStatusCmd()->isEnabled());

    // The menu is filled although its button is disabled. The comparison also fixes the order of
    // the entries.
    QStringList offered;
    for (const QAction* item : pane.ChangeMenu()->actions())
        offered << item->text();
    EXPECT_EQ(offered, QStringList({QStringLiteral("Under Development"), QStringLiteral("Pending Approval"),
                                    QStringLiteral("Approved"), QStringLiteral("Suspended")}));
}

TEST_F(DocumentPanesTest, AnyDocumentChangeRefreshesTheStatus)
{
    DocStatus pane;
    DocumentClass doc;
    doc.Setisnew(true);
    pane.SetDocument(&doc);
    // The pane isn't told of this change and still shows the new document's empty state until the
    // event below makes it read the document again.
    doc.Setisnew(false);
    // The id 12345 was never given to this document: the pane refreshes on any change, not just on
    // its own document's.
    AppEvents::Instance().AdviseDocumentChanged(QString(), 12345);
    EXPECT_EQ(pane.StatusBox()->text(), QStringLiteral("Unknown"));
    EXPECT_EQ(pane.ChangedByBox()->text(), doc.CurrentStatusInfoMsg());
    EXPECT_TRUE(pane.ChangeStatusCmd()->isEnabled());
    pane.Update(nullptr, true, false);
    EXPECT_FALSE(pane.Dirty());
}

TEST_F(DocumentPanesTest, StatusBoxWidthStaysBetweenZeroAndTwoInches)
{
    struct Case {
        double paneWidth;
        double boxWidth;
    };
    // Sizes are in twips, 1440 to the inch. At 4535 the box gets 2000, leaving 2535 for the rest.
    // By the same sum a pane of 2000 would give -535, held at 0, and one of 20000 would give
    // 17465, held at 2880.
    for (const Case& c : std::vector<Case>{{2000, 0}, {20000, 2880}, {4535, 2000}}) {
        QWidget host;
        auto* pane = new DocStatus(&host);
        pane->Move(0, 0, c.paneWidth, 648);
        EXPECT_EQ(Place::Width(pane->StatusBox()), c.boxWidth) << c.paneWidth;
        // The button starts at a fixed 1485 plus the box width, so it moves along with the box.
        EXPECT_EQ(Place::Left(pane->ChangeStatusCmd()), 1485 + c.boxWidth) << c.paneWidth;
        // The pane was given 648, but widgets sit on whole pixels: at 15 twips each that is 43
        // pixels, read back as 645.
        EXPECT_EQ(pane->Height(), 645);
    }
}

TEST_F(DocumentPanesTest, InformationAndStatusPanesPicture)
{
    QWidget host;
    // At 15 twips to the pixel, 560 pixels are the 8400 twips both panes are given as width.
    host.resize(560, 140);
    auto* info = new DocInfo(&host);
    auto* status = new DocStatus(&host);
    info->Move(0, 0, 8400, 708);
    status->Move(0, 800, 8400, 648);
    DocumentClass doc;
    Stamp(doc, kCreated, kModified, QStringLiteral("Ann"));
    info->Load(doc);
    status->SetDocument(&doc);
    host.show();
    // The picture is taken only once the window is exposed, as it could otherwise come out
    // unpainted.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    TestSupport::SaveScreenshot(&host, QStringLiteral("document-information-and-status"));
    EXPECT_TRUE(status->ChangeStatusCmd()->isEnabled());
}

TEST_F(DocumentPanesTest, CostsGridShowsItsCaptionsOverOneSampleRow)
{
    // The second round opens a fresh window after the first has closed and must find the same
    // texts, so nothing may carry over between windows.
    for (int round = 0; round < 2; ++round) {
        EditCostsFrm window;
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Costs"));
        const CostsGrid* grid = window.Grid();
        QStringList captions;
        QStringList sample;
        QStringList rest;
        for (int32_t col = 0; col < CostsGrid::kCols; ++col) {
            captions << grid->Text(0, col);
            sample << grid->Text(1, col);
            // Gathers the rows below the sample; joined, they must give empty text, so a stray
            // entry in any cell fails the test.
            for (int32_t row = 2; row < CostsGrid::kRows; ++row)
                rest << grid->Text(row, col);
        }
        EXPECT_EQ(captions, QStringList({QStringLiteral("Name"), QStringLiteral("Cost ($)"), QStringLiteral("Quantity"),
                                         QStringLiteral("Measure"), QStringLiteral("EP factor")}));
        EXPECT_EQ(sample, QStringList({QStringLiteral("raw mat name 1"), QStringLiteral("$1.209"), QStringLiteral("5"),
                                       QStringLiteral("kg"), QStringLiteral("100%")}));
        EXPECT_EQ(rest.join(QString()), QString());
    }
}

}  // namespace
