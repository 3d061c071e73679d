/*
 * Checks the property list of a database: built-in entries, appended ones and the errors for wrong
 * names or values. Each test works on a new database made in SetUp, takes its MyProperties and
 * looks entries up by name or position. The append test also closes and reopens the database, to
 * show that an added property is kept in the file.
 */
#include "db/MyProperties.h"

#include "AccessTestSupport.h"
#include "db/DaoErrors.h"
#include "db/DaoTypes.h"

#include <gtest/gtest.h>

namespace {

using AccessTest::ErrorOf;

class MyPropertiesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        // NewDatabase fills in path, which tests compare with the Name property and use to open
        // the same file again.
        db = AccessTest::NewDatabase(&path);
    }
    void TearDown() override { TestSupport::ResetRuntime(); }

    QString path;
    std::shared_ptr<MyDatabase> db;
};

TEST_F(MyPropertiesTest, BuiltInPropertiesAreThere)
{
    MyProperties properties = db->Properties();
    EXPECT_GT(properties.Count(), 0);
    EXPECT_EQ(properties.Item(QStringLiteral("Name")).value().toString(), path);
    // Written in lower case on purpose, since names are looked up without regard to case.
    EXPECT_EQ(properties.Item(QStringLiteral("updatable")).value(), QVariant(true));
    EXPECT_EQ(properties.ThisADOproperties(), nullptr);
    EXPECT_EQ(ErrorOf([&] { properties.Delete(QStringLiteral("Version")); }), DaoErr::InvalidOperation);
}

TEST_F(MyPropertiesTest, AppendedPropertyReadsBackWithItsType)
{
    MyProperties properties = db->Properties();
    const int before = properties.Count();
    EXPECT_FALSE(properties.Exists(QStringLiteral("Owner")));
    properties.Append(QStringLiteral("Owner"), DaoType::Text, QStringLiteral("Tarvo"));
    // The value is passed as text but reads back as the integer 42, because the declared type Long
    // decides how it is stored.
    properties.Append(QStringLiteral("Built"), DaoType::Long, QStringLiteral("42"));
    EXPECT_TRUE(properties.Exists(QStringLiteral("owner")));
    EXPECT_EQ(properties.Count(), before + 2);
    EXPECT_EQ(properties.Item(QStringLiteral("Owner")).value(), QVariant(QStringLiteral("Tarvo")));
    EXPECT_EQ(properties.Item(QStringLiteral("Built")).value(), QVariant(42));
    // With built-in entries at positions 0 to before - 1, the first appended one lands at position
    // before.
    EXPECT_EQ(properties.Item(before).name(), QStringLiteral("Owner")) << "after the built-in ones";

    // Closing first means that the value read below has to come from the file and not from the
    // object that appended it.
    db->CloseDB();
    db = DAODBEngine::OpenDatabase(path, false, false, false, true, false);
    EXPECT_EQ(db->Properties().Item(QStringLiteral("Owner")).value(), QVariant(QStringLiteral("Tarvo"))) << "kept in the file";
}

TEST_F(MyPropertiesTest, AppendOfExistingNameOrBadValueFails)
{
    MyProperties properties = db->Properties();
    properties.Append(QStringLiteral("Owner"), DaoType::Text, QStringLiteral("Tarvo"));
    // A name taken by an appended property, in other capitals, and one taken by a built-in
    // property give the same error. The value stored first stays.
    EXPECT_EQ(ErrorOf([&] { properties.Append(QStringLiteral("OWNER"), DaoType::Text, QStringLiteral("x")); }), 3367);
    EXPECT_EQ(ErrorOf([&] { properties.Append(QStringLiteral("Version"), DaoType::Text, QStringLiteral("x")); }), 3367);
    EXPECT_EQ(properties.Item(QStringLiteral("Owner")).value(), QVariant(QStringLiteral("Tarvo")));
    // Text that is no number cannot become a Long, and the failed append leaves no entry behind.
    EXPECT_EQ(ErrorOf([&] { properties.Append(QStringLiteral("Count"), DaoType::Long, QStringLiteral("many")); }),
              DaoErr::ConversionError);
    EXPECT_FALSE(properties.Exists(QStringLiteral("Count")));
}

TEST_F(MyPropertiesTest, MissingPropertyHasNoValue)
{
    MyProperties properties = db->Properties();
    // Item does not raise for an unknown name. It returns a property without a DAO object, and the
    // error comes once its value is read, whereas Delete raises at once.
    MyProperty missing = properties.Item(QStringLiteral("Nope"));
    EXPECT_EQ(missing.ThisDAOProperty(), nullptr);
    EXPECT_EQ(ErrorOf([&] { missing.value(); }), 91);
    EXPECT_EQ(ErrorOf([&] { properties.Delete(QStringLiteral("Nope")); }), DaoErr::ItemNotFound);
    properties.Append(QStringLiteral("Gone"), DaoType::Boolean, true);
    properties.Delete(QStringLiteral("Gone"));
    EXPECT_FALSE(properties.Exists(QStringLiteral("Gone")));
}

}  // namespace
