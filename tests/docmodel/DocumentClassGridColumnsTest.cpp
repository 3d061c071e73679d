// The food-items grid's columns: which widths and captions a save stores,
// the widths a template's documents share through the user settings, and
// the cell formats templates keep with "-devenv".

#include "DocumentChildRows.h"
#include "core/Switches.h"

using namespace DocModelTest;

namespace {

// The tests put column state in through one route and read it back through another: data
// properties of the document, rows of its grid column table, or the user settings kept per
// template. SetColumns works on the open document and needs a save to reach the database, while
// AddColumnRow and SetSetting write straight to storage and show up at the next open. The document
// and database come from the base fixture, so the helpers and the tests share one open document.
// Assertions that follow Reopened read that same, freshly filled object.
class DocumentGridColumnsTest : public DocumentChildRowsTest
{
protected:
    // Widths and captions at the indexes 0 to the last width given.
    void SetColumns(const QList<int32_t>& widths, const QStringList& names = {})
    {
        // Two parallel arrays, indexed by column number from 0, because the document pairs a width
        // with its caption by position.
        QVariantList w, n;
        for (qsizetype k = 0; k < widths.size(); ++k) {
            w.append(widths[k]);
            // Past the end of the caption list this yields a null string, so both arrays keep the
            // same length.
            n.append(names.value(k));
        }
        doc.SetDataProperty(QStringLiteral("FoodGridColWidths"), Value(Array(VariantKind::Variant, w)));
        doc.SetDataProperty(QStringLiteral("FoodGridColNames"), Value(Array(VariantKind::Text, n)));
    }

    QString Setting(int32_t templateId, int k)
    {
        // The fallback "none" tells a setting that was never written from a stored width of 0.
        return db->GetUserSetting(QStringLiteral("Templates\\") + QString::number(templateId) +
                                      QStringLiteral("\\FoodItemGridCols"),
                                  QStringLiteral("Col") + QString::number(k), QStringLiteral("none"));
    }

    void SetSetting(int k, const QString& value)
    {
        db->SaveUserSetting(QStringLiteral("Templates\\57\\FoodItemGridCols"), QStringLiteral("Col") + QString::number(k),
                            value);
    }

    void AddColumnRow(int32_t id, int colNo, int32_t width, const QVariant& caption = QVariant())
    {
        // ColNo and ColId get the same number, and a caption left out is stored as NULL.
        Execute(QStringLiteral("INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (?, ?, ?, ?, ?)"),
                {id, colNo, colNo, width, caption});
    }
};

TEST_F(DocumentGridColumnsTest, OnlyShownOrHiddenColumnsOutsideTheInformationColumnsAreStored)
{
    // Columns 1 to 7 have widths but get no row. Column 8 is shown and is stored with its caption
    // trimmed, column 9 has a caption but width 0 and is dropped, and column 10 is hidden by its
    // negative width and is stored with a NULL caption.
    SetColumns({0, 300, 1440, 1440, 1440, 1440, 1440, 1440, 800, 0, -600},
               {QString(), QStringLiteral("Row"), QStringLiteral("Src"), {}, {}, {}, {}, {},
                QStringLiteral("  Day  "), QStringLiteral("Meal"), QString()});
    ASSERT_TRUE(Save());
    EXPECT_EQ(Cli(QStringLiteral("SELECT ColNo, ColId, Width, Caption FROM DocFoodItemsGridCols WHERE Id=700 ORDER BY ColNo")),
              QStringLiteral("8|8|800|Day\n10|10|-600|NULL"));

    ASSERT_TRUE(OpenDoc(kDocument));
    // The opened arrays run from 0 to the highest stored column, here 10, which makes 11 elements.
    // Numbers without a row read as width 0, so column 1 does not get its 300 back.
    QVariantList widths(11, 0);
    widths[8] = 800;
    widths[10] = -600;
    QVariantList names(11, QString());
    names[8] = QStringLiteral("Day");
    // The widths were set as a Variant array but open as a Long array, so the element type is part
    // of the comparison.
    EXPECT_EQ(doc.DataProperty(u"FoodGridColWidths"), Value(Array(VariantKind::Long, widths)));
    EXPECT_EQ(doc.DataProperty(u"FoodGridColNames"), Value(Array(VariantKind::Text, names)));
}

TEST_F(DocumentGridColumnsTest, ASaveKeepsTheWidthsOfTheTemplatesShownColumnsButTheLast)
{
    // Thirteen widths, indexes 0 to 12. Column 12 is the last one, and its 900 must not reach the
    // settings.
    SetColumns({0, 300, 1, 2, 3, 4, 5, 6, 800, 0, -600, 7, 900});
    ASSERT_TRUE(Save());
    struct Case {
        int k;
        const char* stored;
    };
    // The settings follow other rules than the table: column 1 is kept here although it gets no
    // row, and column 9 is kept as 0. Columns 2, 7 and 11 are left out whatever their width.
    for (const Case& c : {Case{1, "300"}, Case{2, "none"}, Case{7, "none"}, Case{8, "800"}, Case{9, "0"},
                          Case{10, "-600"}, Case{11, "none"}, Case{12, "none"}}) {
        SCOPED_TRACE(c.k);
        EXPECT_EQ(Setting(kTemplate, c.k), QString::fromLatin1(c.stored));
    }

    // A template's own save keeps them under its own id.
    AddDocument(59, QStringLiteral("Bread"), kTemplatesFolder, 59);
    ASSERT_TRUE(OpenDoc(59));
    // The closing 1 makes column 9 the last, so that the 555 of column 8 is still kept.
    SetColumns({0, 300, 0, 0, 0, 0, 0, 0, 555, 1});
    ASSERT_TRUE(Save());
    EXPECT_EQ(Setting(59, 8), QStringLiteral("555"));
    // The 800 saved earlier by the document based on kTemplate must survive the save of template
    // 59.
    EXPECT_EQ(Setting(kTemplate, 8), QStringLiteral("800"));
}

TEST_F(DocumentGridColumnsTest, TheUsersWidthsReplaceOnlyTheWidthsOfShownColumns)
{
    struct Case {
        const char* reason;
        int colNo;
        int32_t stored;
        const char* setting;  // nullptr: none
        int32_t opened;
    };
    const Case cases[] = {
        {"a shown column takes the setting", 8, 800, "2000", 2000},
        {"a column of no width keeps it", 9, 0, "2000", 0},
        {"a hidden column stays hidden", 10, -600, "2000", -600},
        {"an information column has no width", 11, 400, "2000", 0},
        {"a setting of 0 is not applied", 12, 500, "0", 500},
        {"a negative setting is not applied", 13, 700, "-5", 700},
        {"a setting that is no number is not applied", 14, 750, "wide", 750},
        {"no setting", 16, 900, nullptr, 900},
    };
    // The cases become rows of a single document and are checked after one open, so their column
    // numbers must differ.
    for (const Case& c : cases) {
        AddColumnRow(kDocument, c.colNo, c.stored);
        if (c.setting)
            SetSetting(c.colNo, QString::fromLatin1(c.setting));
    }
    const QVariant widths = Reopened(u"FoodGridColWidths");
    // The highest row is 16, so the array must end there. The check stops the test before the loop
    // would index a shorter array.
    ASSERT_EQ(widths.value<VariantArray>().UBound(), 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(At(widths, c.colNo), QVariant(c.opened));
    }
}

TEST_F(DocumentGridColumnsTest, ADocumentWithoutColumnsOfItsOwnTakesItsTemplates)
{
    // With no rows for the document or its template, both properties hold empty typed arrays
    // rather than null.
    EXPECT_EQ(Reopened(u"FoodGridColWidths"), Value(Array(VariantKind::Long, {})));
    EXPECT_EQ(doc.DataProperty(u"FoodGridColNames"), Value(Array(VariantKind::Text, {})));

    AddColumnRow(kTemplate, 8, 800, QStringLiteral("Day"));
    EXPECT_EQ(At(Reopened(u"FoodGridColWidths"), 8), QVariant(800));
    EXPECT_EQ(At(doc.DataProperty(u"FoodGridColNames"), 8), QVariant(QStringLiteral("Day")));

    // One row of its own is enough to cut the document off from its template. The two sets are not
    // merged: column 8 falls back from 800 to 0, and the array ends at 9.
    AddColumnRow(kDocument, 9, 300);
    EXPECT_EQ(Reopened(u"FoodGridColWidths").value<VariantArray>().UBound(), 9);
    EXPECT_EQ(At(doc.DataProperty(u"FoodGridColWidths"), 8), QVariant(0));
}

TEST_F(DocumentGridColumnsTest, ADocumentWithoutALayoutSavesNoColumns)
{
    // A null property means no layout at all, so the save must leave both the table and the user
    // settings alone.
    doc.SetDataProperty(QStringLiteral("FoodGridColWidths"), QVariant());
    ASSERT_TRUE(Save());
    EXPECT_EQ(Count(QStringLiteral("DocFoodItemsGridCols"), QStringLiteral("Id=700")), 0);
    EXPECT_EQ(Setting(kTemplate, 1), QStringLiteral("none"));
}

TEST_F(DocumentGridColumnsTest, TemplatesKeepCellFormatsWithDevEnvAndSaveThemAgain)
{
    // Entries 1 and 2, each with the fields 1 to 5 (element 0 unused).
    const auto entry = [](int row, int col, int state) {
        // Elements 1 to 5 land in RowNo, ColNo, Status, ForeColor and BackColor: entry(1, 8, 2) is
        // stored as 1|8|2|255|16777215.
        return Value(Array(VariantKind::Variant, {QVariant(), row, col, state, 255, 16777215}));
    };
    const QVariant formats = Value(Array(VariantKind::Variant, {QVariant(), entry(1, 8, 2), entry(3, 9, 1)}));
    const QString stored = QStringLiteral("SELECT RowNo, ColNo, Status, ForeColor, BackColor, RowID FROM DocCellFormats "
                                          "WHERE DocID=%1 ORDER BY RowNo");

    ASSERT_TRUE(OpenDoc(kTemplate));
    doc.SetDataProperty(QStringLiteral("DocCellFormats"), formats);
    ASSERT_TRUE(Save());
    EXPECT_EQ(Count(QStringLiteral("DocCellFormats")), 0);  // only with -devenv

    // The template stays open with its formats still in memory, so the switch alone decides
    // whether the next save writes them.
    SwitchSet switches;
    switches.devEnv = true;
    SwitchFlags::Set(switches);
    ASSERT_TRUE(Save());
    ASSERT_TRUE(Save());  // the rows of the first save do not stand in the way
    EXPECT_EQ(Cli(stored.arg(kTemplate)), QStringLiteral("1|8|2|255|16777215|NULL\n3|9|1|255|16777215|NULL"));

    // The switch is still on here, so the missing rows are due to the document not being a
    // template.
    ASSERT_TRUE(OpenDoc(kDocument));
    doc.SetDataProperty(QStringLiteral("DocCellFormats"), formats);
    ASSERT_TRUE(Save());
    EXPECT_EQ(Count(QStringLiteral("DocCellFormats"), QStringLiteral("DocID=700")), 0);  // not a template
}

}  // namespace

// A document read for its label leaves the grid's columns out, keeps every
// other section of the full read, and is not saved: the save would drop
// the columns it did not read.
TEST_F(DocumentGridColumnsTest, ADocumentReadForItsLabelHasNoGridColumnsAndIsNotSaved)
{
    AddColumnRow(kDocument, 8, 800, QStringLiteral("Day"));
    ASSERT_TRUE(OpenDoc(kDocument));
    const QVariant name = doc.DataProperty(u"DocName");
    EXPECT_EQ(At(doc.DataProperty(u"FoodGridColWidths"), 8), QVariant(800));

    // A second object on the same database, so that the label read can be compared with the full
    // read held in doc.
    DocumentClass label;
    label.SetDB2(db);
    bool opened = false;
    label.OpenDocForLabel(kDocument, opened);
    ASSERT_TRUE(opened);
    EXPECT_EQ(label.DataProperty(u"DocName"), name);
    // Accepts an empty array as well as one that ends before column 8.
    EXPECT_FALSE(label.DataProperty(u"FoodGridColWidths").value<VariantArray>().UBound() >= 8);
    // Starts as true, so the refusal has to be reported by Save itself.
    bool saved = true;
    bool history = false;
    int32_t preferred = 0;
    label.Save(saved, false, history, preferred);
    EXPECT_FALSE(saved);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text),
              QStringLiteral("The document Pie was opened for reading only and cannot be saved."));
    // The stored row must outlive the refused save.
    EXPECT_EQ(Cli(QStringLiteral("SELECT ColNo, Width, Caption FROM DocFoodItemsGridCols WHERE Id=700")),
              QStringLiteral("8|800|Day"));

    // The next full read of the same object reads them again.
    bool again = false;
    label.OpenDoc(kDocument, false, true, again);
    ASSERT_TRUE(again);
    EXPECT_EQ(At(label.DataProperty(u"FoodGridColWidths"), 8), QVariant(800));
}
