// The printer list: the printer collection, then the spooler's connections,
// then its local queues, each name once with its letter case.

#include "reports/EnumPrintersClass.h"

#include "core/GlobalX.h"
#include "core/KvError.h"
#include "platform/Printers.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPrinters.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Feeds EnumPrintersClass scripted printer sources and compares the names it lists and the
// messages it shows. The constructor does the enumerating, so the scripted printers and messages
// must be in place before a list is created. EnumerateLocalPrinters then refills an existing list
// from the local queues.
const QString kNoInformation = QStringLiteral("Cannot retrieve printer information");

QStringList NamesOf(const EnumPrintersClass& list)
{
    QStringList names;
    for (int32_t i = 0; i < list.Count(); ++i)
        names << list.PrinterName(i);
    return names;
}

// An empty list and nullopt mean different things: the first is an enumeration that found nothing,
// the second one that failed and is reported to the user.
Printers::Source Machine(const QStringList& collection, std::optional<QStringList> connections,
                         std::optional<QStringList> local)
{
    Printers::Source source;
    source.collection = collection;
    source.connections = std::move(connections);
    source.localQueues = std::move(local);
    return source;
}

struct ListCase {
    const char* name;
    Printers::Source machine;
    QStringList names;
    int messages;
};

class EnumPrintersList : public ::testing::TestWithParam<ListCase>
{
};

TEST_P(EnumPrintersList, ListsEachNameOnceInTheOrderFirstFound)
{
    const ListCase& c = GetParam();
    ScriptedPrinters printers(c.machine);
    ScriptedMessages messages;
    EnumPrintersClass list;
    EXPECT_EQ(list.Count(), c.names.size());
    EXPECT_EQ(NamesOf(list), c.names);
    // Fatal on a mismatch, since Last() below needs a message to return.
    ASSERT_EQ(messages.Count(), c.messages);
    if (c.messages > 0) {
        // Message boxes end their sentences with a full stop.
        EXPECT_EQ(messages.Last().mainInstruction, kNoInformation + QLatin1Char('.'));
        EXPECT_EQ(messages.Last().icon(), GlobalX::MsgStyle::Information);
    }
}

// In the first case the second "B" is dropped, but "c" stays beside "C" because names are compared
// with their letter case. A failed enumeration costs its own names and one message; the names from
// the other sources remain.
INSTANTIATE_TEST_SUITE_P(
    Machines, EnumPrintersList,
    ::testing::Values(
        ListCase{"CollectionThenConnectionsThenLocalQueuesCaseKept",
                 Machine({"A", "B"}, QStringList{"B", "C"}, QStringList{"c", "D"}),
                 {"A", "B", "C", "c", "D"}, 0},
        ListCase{"NoPrintersAtAllIsAnEmptyListWithoutAMessage", Machine({}, QStringList{}, QStringList{}), {}, 0},
        ListCase{"AFailingLocalEnumerationSaysSoOnceAndListsTheRest",
                 Machine({"A", "B"}, QStringList{"B", "C"}, std::nullopt), {"A", "B", "C"}, 1},
        ListCase{"BothEnumerationsFailingSayItTwice", Machine({"A"}, std::nullopt, std::nullopt), {"A"}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EnumPrintersClass, APositionOutsideTheListRaisesTheSubscriptError)
{
    ScriptedPrinters printers(Printers::Source{});
    EnumPrintersClass list;
    ASSERT_EQ(list.Count(), 0);
    try {
        list.PrinterName(0);
        // FAIL records the failure and returns without throwing, so the handler below cannot
        // mistake it for the expected error.
        FAIL() << "no error raised";
    } catch (const KvError& error) {
        EXPECT_EQ(error.Number(), ErrNo::SubscriptOutOfRange);
    }
    ScriptedPrinters one(QStringList{QStringLiteral("Office")});
    EnumPrintersClass two;
    // The positions just outside either end are tried, -1 and Count(), as valid ones run from 0 to
    // Count() - 1.
    EXPECT_THROW(two.PrinterName(-1), KvError);
    EXPECT_THROW(two.PrinterName(two.Count()), KvError);
}

TEST(EnumPrintersClass, TheLocalRoutineListsTheLocalQueuesAlone)
{
    ScriptedPrinters printers(Machine({"A"}, QStringList{"B"}, QStringList{"c", "D"}));
    ScriptedMessages messages;
    EnumPrintersClass list;
    // The list already holds names from its construction, "A" and "B" among them; their absence
    // afterwards shows that the call replaces the contents instead of adding to them.
    list.EnumerateLocalPrinters(1);
    EXPECT_EQ(NamesOf(list), (QStringList{"c", "D"}));
    list.EnumerateLocalPrinters(2);
    EXPECT_EQ(list.Count(), 0) << "a level without printer names adds nothing";
    // A level that yields no names is not treated as a failed enumeration, so the user sees
    // nothing.
    EXPECT_EQ(messages.Count(), 0);
}

}  // namespace
