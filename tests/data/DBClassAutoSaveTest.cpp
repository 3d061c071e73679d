// Autosave bookkeeping and document name capitalisation.

#include "FoodDatabaseTest.h"

#include "core/GlobalX.h"
#include "core/Win32API.h"

#include <QFileInfo>

namespace {

// Both texts are UTF-8 and are turned into QString in the test, so that accented letters arrive as
// single characters.
struct CapsCase {
    const char* text;
    const char* expected;
};

class SetICapWTest : public ::testing::TestWithParam<CapsCase> {};

TEST_P(SetICapWTest, CapitalisesEveryWordAndLowersNothing)
{
    EXPECT_EQ(DBClass::SetICapW(QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Names, SetICapWTest,
    ::testing::Values(CapsCase{"beef (lean)/fat-trimmed", "Beef (Lean)/Fat-Trimmed"},  // every separator starts a word
                      CapsCase{"x-ray", "X-Ray"},
                      CapsCase{"o'brien", "O'brien"},  // the apostrophe is no separator
                      CapsCase{"MILK", "MILK"},        // nothing is lowered
                      CapsCase{"a", "A"},              // one letter
                      CapsCase{"", ""},                // empty stays empty
                      CapsCase{"chicken breast, grilled", "Chicken Breast, Grilled"},
                      CapsCase{"milk,skim", "Milk,Skim"},
                      CapsCase{"fish&chips;peas:mushy[x", "Fish&Chips;Peas:Mushy[X"},
                      CapsCase{"éclair, ölbaum", "Éclair, Ölbaum"},  // accented letters too
                      CapsCase{"2 eggs", "2 Eggs"}));                 // a digit stays

class AutoSaveTest : public FoodDatabaseTest {};

TEST_F(AutoSaveTest, FileNamesAlternateAndANewObjectStartsAtOne)
{
    // The name holds a blank and two dots, characters that the autosave name has to lose.
    const QString path = Copy(4, {}, QStringLiteral("My Foods.v2.kvb"));
    ASSERT_TRUE(db.OpenDB2(path));
    const QString folder = GlobalX::GetAutoSaveFolder();
    // Builds the expected name by hand: the whole path without slashes, dots and blanks. For
    // example "/tmp/My Foods.v2.kvb" becomes "tmpMyFoodsv2kvb", and "1.KVA" is put behind it.
    QString reduced = path;
    for (QChar c : {u'/', u'.', u' '})
        reduced.remove(c);
    const QString first = db.AutoSaveFileName();
    EXPECT_EQ(first, folder + QLatin1Char('/') + reduced + QStringLiteral("1.KVA"));
    EXPECT_TRUE(first.endsWith(QStringLiteral("MyFoodsv2kvb1.KVA")));
    EXPECT_EQ(QFileInfo(first).absolutePath(), folder) << "the name reaches into no folder of its own";
    // Each call moves on to the other number, so asking for the name is not free of effect. The
    // sequence 1, 2, 1 shows that two files take turns.
    EXPECT_TRUE(db.AutoSaveFileName().endsWith(QStringLiteral("2.KVA")));
    EXPECT_TRUE(db.AutoSaveFileName().endsWith(QStringLiteral("1.KVA")));
    EXPECT_TRUE(QFileInfo(folder).isDir());

    // The turn belongs to the object and not to the path: db has given out three names by now, yet
    // a second object on the same file begins with 1.
    DBClass other;
    ASSERT_TRUE(other.OpenDB2(path));
    EXPECT_EQ(other.AutoSaveFileName(), first);
    other.CloseDB();
}

TEST_F(AutoSaveTest, RecoveryRecord)
{
    OpenCopy(4);
    EXPECT_FALSE(db.AutoSaveIsRecoveryRequired());
    EXPECT_EQ(db.AutoSaveTemplateId(), db.StartUpTemplateID()) << "no record: the start-up template";
    EXPECT_TRUE(db.AutoSaveisNew());

    // The record is kept as text in the settings; "12" has to come back as a number and "False" as
    // a boolean. Without the record the answer to AutoSaveisNew was true, so false can only stem
    // from it.
    Win32API::SaveSetting(QStringLiteral("AutoSave"), QStringLiteral("TemplateId"), QStringLiteral("12"));
    Win32API::SaveSetting(QStringLiteral("AutoSave"), QStringLiteral("IsNew"), QStringLiteral("False"));
    EXPECT_FALSE(db.AutoSaveIsRecoveryRequired()) << "whatever the record holds";
    EXPECT_EQ(db.AutoSaveTemplateId(), 12);
    EXPECT_FALSE(db.AutoSaveisNew());
}

class DocNamesTest : public FoodDatabaseTest {
protected:
    // Reads the names afresh from db at each call, so lists taken before and after a change can be
    // compared.
    QStringList Names()
    {
        QStringList names;
        db.ListDocumentNames(names);
        return names;
    }
};

TEST_F(DocNamesTest, UpdateCapsRewritesEveryDocumentName)
{
    // Adds one name that needs capitals and one that already has them; the second must come
    // through unchanged.
    OpenCopy(4, [](MyDatabase& file) {
        file.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID) VALUES (10, 'apple, raw', -1)"));
        file.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID) VALUES (11, 'Already Capital', -1)"));
    });
    const QStringList before = Names();
    // Stops the test here, since first() must not be called on an empty list.
    ASSERT_FALSE(before.isEmpty());
    EXPECT_TRUE(before.first().isEmpty()) << "index 0 stays empty";
    EXPECT_TRUE(before.contains(QStringLiteral("apple, raw")));

    db.UpdateCapsForDocNames();
    const QStringList after = Names();
    // Names are rewritten in place: none may be added or lost.
    EXPECT_EQ(after.size(), before.size());
    EXPECT_TRUE(after.contains(QStringLiteral("Apple, Raw")));
    EXPECT_TRUE(after.contains(QStringLiteral("Already Capital")));
    // Skips the empty entry at index 0. Names that begin with a digit or a sign have no capital to
    // check.
    for (const QString& name : after.mid(1))
        if (!name.isEmpty() && name[0].isLetter())
            EXPECT_TRUE(name[0].isUpper()) << name.toStdString();
}

}  // namespace
