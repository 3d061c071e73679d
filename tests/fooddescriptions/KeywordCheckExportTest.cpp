// The check run and its report, the export of keyword workbooks and their
// import back, the branded products of product text files, and the
// control's keyword list.

#include "KeywordBooksFixture.h"

#include "controls/ProgressBarEx.h"
#include "core/GlobalX.h"
#include "support/RecordingLauncher.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

using namespace KeywordBooks;

class KeywordCheck : public KeywordBooksTest {};

// The rows of the first sheet of a workbook, their cells A to C joined by "|".
QStringList ReportRows(const QString& path)
{
    const SheetCells cells = Xlsx::Workbook::Read(path).Cells(1, 100, 3);
    QStringList rows;
    for (int r = 1; !cells.Cell(r, 1).isEmpty(); ++r)
        rows << cells.Cell(r, 1) + QLatin1Char('|') + cells.Cell(r, 2) + QLatin1Char('|') + cells.Cell(r, 3);
    return rows;
}

TEST_F(KeywordCheck, TheReportListsCommasExtraFlagsAndMissingMappingsAndNothingIsWritten)
{
    ASSERT_NO_FATAL_FAILURE(OpenWith([](MyDatabase& d) { AddDocument(d, 100, QStringLiteral("tea,green"), -1); }));
    WriteWorkbook(QStringLiteral("book.xlsx"),
                  {Exported({"apple, raw"}, QStringLiteral("1"), QStringLiteral("31:5")),
                   Terms({"milk", "skim"}, {{20, "#"}, {22, "2"}, {23, "31:6"}, {24, "$new$"}}),
                   Terms({"bread", "rye"}),
                   Terms({"tea", "green"}),
                   Terms({"", "green"})});
    const int documents = Count(QStringLiteral("SELECT Count(*) FROM Documents"));
    const QStringList folders = Folders();
    TestSupport::RecordingLauncher launcher;
    AnswerFolder(In());
    control->ImportCheck();
    const QString book = In(QStringLiteral("book.xlsx"));
    const QString report = In(ImportExportXLS::kCheckReportName);
    EXPECT_EQ(control->ReportPath(), report);
    EXPECT_EQ(launcher.opened, QStringList{report}) << "the report opens in the desktop's spreadsheet program";
    EXPECT_TRUE(launcher.started.isEmpty());
    EXPECT_EQ(ReportRows(report), (QStringList{QStringLiteral("Found comma|") + book + QStringLiteral("|apple, raw"),
                                               QStringLiteral("extra flags|") + book + QStringLiteral("|19"),
                                               QStringLiteral("No AUSNUT Mapping|") + book + QStringLiteral("|bread,rye")}))
        << "an existing description and a repeated row need no mapping";
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM Documents")), documents);
    EXPECT_EQ(Folders(), folders);

    // A second check reads the same workbooks and passes its own report over.
    launcher.opened.clear();
    AnswerFolder(In());
    control->ImportCheck();
    EXPECT_EQ(ReportRows(report).size(), 3);
}

TEST_F(KeywordCheck, RowsAndFilesOutsideTheFormatAreListedAndAQuietCheckWritesNoReport)
{
    ASSERT_NO_FATAL_FAILURE(OpenWith());
    WriteWorkbook(QStringLiteral("book.xlsx"), {Terms({"milk", "#"}, {{5, "$new$"}, {7, "id"}, {8, "31:1"}})});
    WriteFile(QStringLiteral("old.xls"), "binary");
    WriteProducts(QStringLiteral("products.txt"), {Terms({"9300000000001"}, {{42, "Cola 375ML"}}), Terms({"9300000000002"})});
    TestSupport::RecordingLauncher launcher;
    AnswerFolder(In());
    control->ImportCheck();
    EXPECT_EQ(ReportRows(In(ImportExportXLS::kCheckReportName)),
              (QStringList{QStringLiteral("outside the format|") + In(QStringLiteral("book.xlsx")) +
                               QStringLiteral("|row 1: a marker (\"#\") in the term column B"),
                           QStringLiteral("not readable|") + In(QStringLiteral("old.xls")) +
                               QStringLiteral("|an old binary workbook (.xls) is not readable here: save it as an .xlsx workbook"),
                           QStringLiteral("outside the format|") + In(QStringLiteral("products.txt")) +
                               QStringLiteral("|column A holds \"9300000000002\" in row 4, past the last product name in "
                                              "column AP (row 3)")}));

    const QString clean = folder + QStringLiteral("/clean");
    QDir().mkpath(clean);
    Xlsx::WorkbookWriter workbook(3);
    workbook.SetCell(1, 1, 1, QStringLiteral("milk"));
    workbook.SetCell(1, 1, 20, QStringLiteral("#"));
    workbook.SetCell(1, 1, 23, QStringLiteral("31:1"));
    workbook.Save(clean + QStringLiteral("/milk.xlsx"));
    launcher.opened.clear();
    messages.Clear();
    AnswerFolder(clean);
    control->ImportCheck();
    EXPECT_TRUE(launcher.opened.isEmpty());
    EXPECT_FALSE(QFile::exists(clean + QLatin1Char('/') + ImportExportXLS::kCheckReportName));
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("The check found nothing to report in the workbooks of ") + clean +
                                   QLatin1Char('.')});
}

// ---- Export -------------------------------------------------------------------------------------

class KeywordExport : public KeywordBooksTest {
protected:
    QString Root() const { return folder + QStringLiteral("/export"); }
};

TEST_F(KeywordExport, AKeywordsWorkbookGoesToTheDatabasesFolderUnderItsName)
{
    ASSERT_NO_FATAL_FAILURE(OpenWith([](MyDatabase& d) {
        AddFolder(d, 40, QStringLiteral("Reviewed"));
        AddFolder(d, 41, QStringLiteral("Later"));
        AddDocument(d, 100, QStringLiteral("a:b c"), 40);
        AddDocument(d, 101, QStringLiteral("a:b c,raw"), 41);
        AddDocument(d, 102, QStringLiteral("a:b cd"), 40);
    }));
    QDir().mkpath(Root());
    const QString written = control->ExportKeyword(QStringLiteral("a:b c"), Root());
    EXPECT_EQ(written, Root() + QStringLiteral("/Study/a_b_c.xlsx"));
    const Xlsx::Workbook workbook = Xlsx::Workbook::Read(written);
    EXPECT_EQ(workbook.SheetCount(), 3);
    const SheetCells cells = workbook.Cells(1, 10, 26);
    EXPECT_EQ(cells.Cell(1, 1), QStringLiteral("a:b c"));
    EXPECT_EQ(cells.Cell(1, 22), QStringLiteral("100"));
    EXPECT_EQ(cells.Cell(2, 2), QStringLiteral("raw"));
    EXPECT_EQ(cells.Cell(2, 25), QStringLiteral("Reviewed")) << "the first description's folder on every row";
    EXPECT_EQ(cells.Cell(3, 1), QString()) << "a:b cd is a keyword of its own";

    // An existing workbook is not replaced: the second goes to ging22.xlsx.
    EXPECT_EQ(control->ExportKeyword(QStringLiteral("a:b c"), Root()), Root() + QStringLiteral("/Study/ging22.xlsx"));
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("file exists: ") + written + QLatin1Char('.')});
    EXPECT_TRUE(control->ExportKeyword(QString(), Root()).isEmpty()) << "no keyword, no workbook";
}

TEST_F(KeywordExport, AnExportedWorkbookReadBackMakesAMissingDescriptionWithItsIdAsUserId)
{
    ASSERT_NO_FATAL_FAILURE(OpenWith([](MyDatabase& d) {
        AddFolder(d, 40, QStringLiteral("Reviewed"));
        AddDocument(d, 100, QStringLiteral("milk"), 40);
        AddDocument(d, 101, QStringLiteral("milk,skim"), 40);
        d.Execute(QStringLiteral("UPDATE Documents SET Description = 'Which milk?', MapTo = '31:5' WHERE ID = 101"));
    }));
    QDir().mkpath(Root());
    const QString written = control->ExportKeyword(QStringLiteral("milk"), Root());
    ASSERT_FALSE(written.isEmpty());
    db->DB()->Execute(QStringLiteral("DELETE FROM Documents WHERE ID = 101"));
    Import(QFileInfo(written).absolutePath());
    EXPECT_EQ(Descriptions(), (std::vector<Stored>{{"milk", "Reviewed", "", "", "", -1},
                                                   {"milk,skim", "Foods", "101", "", "", 3}}))
        << "the description text is not exported; no data source knows 31:5";
}

TEST_F(KeywordExport, ExportAllWritesAWorkbookAKeywordAndExportTheSelectedOne)
{
    ASSERT_NO_FATAL_FAILURE(OpenWith([](MyDatabase& d) {
        AddDocument(d, 100, QStringLiteral("milk,skim"), -1);
        AddDocument(d, 101, QStringLiteral("tea,green"), -1);
    }));
    QDir().mkpath(Root());
    Win32API::SaveSetting(ImportExportXLS::kSettingsSection, ImportExportXLS::kExportFolderKey, Root());
    control->ExportAllKeywords();
    EXPECT_EQ(QDir(Root() + QStringLiteral("/Study")).entryList(QDir::Files),
              (QStringList{QStringLiteral("milk.xlsx"), QStringLiteral("tea.xlsx")}));
    EXPECT_FALSE(control->Progress()->isVisible());

    control->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(control.get()));
    QTest::mouseClick(control->ExportCmd(), Qt::LeftButton);
    EXPECT_TRUE(Shown().isEmpty()) << "no keyword selected: nothing";
    QListWidget* list = control->List();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(control->value(), QStringLiteral("tea"));
    QTest::mouseClick(control->ExportCmd(), Qt::LeftButton);
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("file exists: ") + Root() + QStringLiteral("/Study/tea.xlsx.")});
    EXPECT_TRUE(QFile::exists(Root() + QStringLiteral("/Study/ging22.xlsx")));
}

// ---- Branded products -----------------------------------------------------------------------------

class BrandProducts : public KeywordBooksTest {
protected:
    struct ProductRow {
        int32_t id;
        QString name;
        QString folder;
        QString values;  // SourceID|SourceID2|SourceID3|Description, "<null>" for Null
    };
    std::vector<ProductRow> Products()
    {
        const auto rs = db->DB()->OpenRecordset(
            QStringLiteral("SELECT Documents.ID, Documents.Name, Folders.Name AS FolderName, SourceID, SourceID2, "
                           "SourceID3, Documents.Description, DocType, Icon, ServeType, YieldType, MoistureType, "
                           "CalcMethod, MapTo, BasedOnTemplateID FROM Documents INNER JOIN Folders ON Documents.FolderID "
                           "= Folders.ID WHERE FolderID <> 3 ORDER BY Documents.ID"),
            DAOConst::dbOpenSnapshot);
        std::vector<ProductRow> rows;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            QStringList values;
            for (const char* field : {"SourceID", "SourceID2", "SourceID3", "Description"}) {
                const QVariant v = rs->FValue(QLatin1String(field));
                values << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            if (rs->FValueStr(QStringLiteral("FolderName")) == QLatin1String("Foods")) {
                EXPECT_EQ(rs->FValueLng(QStringLiteral("DocType"), 0), 1);
                EXPECT_EQ(rs->FValueLng(QStringLiteral("Icon"), 0), 2);
                EXPECT_EQ(rs->FValueStr(QStringLiteral("ServeType")), QStringLiteral("NUMSERVES"));
                EXPECT_EQ(rs->FValueStr(QStringLiteral("YieldType")), QStringLiteral("Percent"));
                EXPECT_EQ(rs->FValueStr(QStringLiteral("MoistureType")), QStringLiteral("FALSE"));
                EXPECT_EQ(rs->FValueLng(QStringLiteral("CalcMethod"), 0), 3);
                EXPECT_TRUE(rs->FValue(QStringLiteral("MapTo")).isNull());
                EXPECT_EQ(rs->FValueLng(QStringLiteral("BasedOnTemplateID"), 0), 2) << "the template Recipe";
            }
            rows.push_back({rs->FValueLng(QStringLiteral("ID"), 0), rs->FValueStr(QStringLiteral("Name")),
                            rs->FValueStr(QStringLiteral("FolderName")), values.join(QLatin1Char('|'))});
        }
        rs->CloseRS();
        return rows;
    }
};

TEST_F(BrandProducts, EachProductBecomesADocumentRowUnderTheNextIdsOrOverItsNamesake)
{
    ASSERT_NO_FATAL_FAILURE(OpenWith([](MyDatabase& d) {
        AddFolder(d, 40, QStringLiteral("Brands 2009"));
        AddDocument(d, 5000, QStringLiteral("Muesli 750G"), 40);
    }));
    // C description, E reference, N source, AP name, AQ second source.
    WriteProducts(QStringLiteral("brands.txt"),
                  {Terms({"9300000000001"}, {{3, "Cola drink"}, {5, "R1"}, {14, "S1"}, {42, "Cola 375ML"}, {43, "Q1"}}),
                   Terms({"9300000000002"}, {{42, "Sparkling \"Lemon\" 1L"}}),
                   Terms({"9300000000003"}, {{3, "Toasted"}, {14, "S3"}, {42, "Muesli 750G"}}),
                   Terms({"9300000000004"}, {{42, "Bread UNBRANDED 700G"}}),
                   Terms({"9300000000005"}, {{3, "Cola, second line"}, {42, "Cola 375ML"}})});
    WriteFile(QStringLiteral("notes.txt"), "not a product file\r\nAP?\r\n");
    Import();
    const std::vector<ProductRow> rows = Products();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].id, 5000) << "the namesake in another folder keeps its ID";
    EXPECT_EQ(rows[0].folder, QStringLiteral("Foods")) << "and moves into the new folder";
    EXPECT_EQ(rows[0].values, QStringLiteral("S3|<null>|<null>|Toasted")) << "empty cells store Null";
    EXPECT_EQ(rows[1].id, 5101);
    EXPECT_EQ(rows[1].name, QStringLiteral("Cola 375ML"));
    EXPECT_EQ(rows[1].values, QStringLiteral("<null>|<null>|<null>|Cola, second line"))
        << "the second line of a name updates the row the first added";
    EXPECT_EQ(rows[2].id, 5102);
    EXPECT_EQ(rows[2].name, QStringLiteral("Sparkling 'Lemon' 1L")) << "double quotes are stored as single ones";
    EXPECT_EQ(rows[2].values, QStringLiteral("<null>|<null>|<null>|<null>"));
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join(QLatin1Char('|')).toStdString();
}

TEST_F(BrandProducts, AFileWhoseColumnARunsPastItsLastNameIsLeftOutWhole)
{
    ASSERT_NO_FATAL_FAILURE(OpenWith());
    WriteProducts(QStringLiteral("a.txt"), {Terms({"9300000000001"}, {{42, "Cola 375ML"}}), Terms({"9300000000002"})});
    WriteProducts(QStringLiteral("b.txt"), {Terms({"9300000000003"}, {{42, "Water 600ML"}})});
    Import();
    ASSERT_EQ(Names(), QStringList{QStringLiteral("Water 600ML")});
    EXPECT_EQ(LeftOut(), QStringList{QStringLiteral("a.txt: column A holds \"9300000000002\" in row 4, past the last "
                                                    "product name in column AP (row 3)")});
    EXPECT_EQ(messages.Count(), 1);
}

TEST_F(BrandProducts, NextDocumentIdCountsOnFromTheHighestIdAndPassesOverTakenOnes)
{
    ASSERT_NO_FATAL_FAILURE(OpenWith([](MyDatabase& d) { AddDocument(d, 5000, QStringLiteral("a"), -1); }));
    EXPECT_EQ(control->NextDocumentID(), 5101);
    // Documents saved meanwhile: one takes the next ID, one lies far above.
    db->DB()->Execute(QStringLiteral("INSERT INTO Documents (ID, Name) VALUES (5102, 'b'), (9000, 'c')"));
    EXPECT_EQ(control->NextDocumentID(), 5103) << "5102 was taken";
    EXPECT_EQ(control->NextDocumentID(), 5104) << "the count goes on from where it began";
}

TEST_F(BrandProducts, TheBrandFolderWalkOpensNoFileAndRemembersTheFolder)
{
    ASSERT_NO_FATAL_FAILURE(OpenWith([](MyDatabase& d) { AddDocument(d, 100, QStringLiteral("milk,skim"), -1); }));
    WriteFile(QStringLiteral("a.txt"), "PIF\r\n");
    WriteFile(QStringLiteral("sub/b.txt"), "PIF\r\n");
    WriteFile(QStringLiteral("sub/c.xlsx"), "x");
    messages.Answer(GlobalX::MsgResult::Yes);
    AnswerFolder(In());
    EXPECT_EQ(control->ImportBrands(), 3);
    EXPECT_EQ(Shown().value(0), QStringLiteral("Items already exist. Continue anyway?"));
    EXPECT_EQ(Win32API::GetSetting(ImportExportXLS::kSettingsSection, ImportExportXLS::kBrandsFolderKey, QString()), In());
    EXPECT_EQ(Names(), QStringList{QStringLiteral("milk,skim")});
    messages.Answer(GlobalX::MsgResult::No);
    EXPECT_EQ(control->ImportBrands(), 0);
}

// ---- The keyword list ------------------------------------------------------------------------------

TEST_F(KeywordCheck, TheListHoldsEachKeywordOnceAsFirstWrittenAndTheQuestionsTheTermsThatFollow)
{
    ASSERT_NO_FATAL_FAILURE(OpenWith([](MyDatabase& d) {
        AddFolder(d, 40, QStringLiteral("_Archived"));
        AddDocument(d, 100, QStringLiteral("Apple,raw"), -1);
        AddDocument(d, 101, QStringLiteral("apple,sliced"), -1);
        AddDocument(d, 102, QStringLiteral("Banana"), -1);
        AddDocument(d, 103, QStringLiteral(".hidden,x"), -1);
        AddDocument(d, 104, QStringLiteral("cherry,deleted"), 2);
        AddDocument(d, 105, QStringLiteral("fig,archived"), 40);
    }));
    QStringList listed;
    for (int i = 0; i < control->List()->count(); ++i)
        listed << control->List()->item(i)->text();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Apple"), QStringLiteral("Banana"), QStringLiteral("fig")}))
        << "the templates and deleted items give none";
    EXPECT_EQ(control->value(), QString());
    const QMap<QString, QString> questions = control->GenerateQuestions();
    EXPECT_EQ(questions.value(QString()), QStringLiteral(".hidden;Apple;Banana;cherry;fig;Food;Recipe"));
    EXPECT_EQ(questions.value(QStringLiteral("Apple")), QStringLiteral("raw;sliced"));
    control->SetDB(nullptr);
    EXPECT_EQ(control->List()->count(), 0);
    EXPECT_TRUE(control->GenerateQuestions().isEmpty());
}

TEST_F(KeywordCheck, AControlShorterThanItsBottomPaneGivesTheListNoHeight)
{
    ASSERT_NO_FATAL_FAILURE(OpenWith());
    control->resize(300, 20);
    control->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(control.get()));
    EXPECT_EQ(control->List()->height(), 0);
    control->resize(300, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(control->List()->height(), 400 - control->BPane()->height());
    EXPECT_EQ(control->BPane()->y(), control->List()->height());
}

}  // namespace
