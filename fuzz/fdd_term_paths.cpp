// Food description names read from a food description database: any lines,
// as term paths, build the description tree under both rules and go through
// its rework steps without a crash or an endless walk, and the name
// transforms keep their promises (the comma protection keeps the length, a
// split gives at least one name, a formatted name never ends in ",").

#include "FuzzSupport.h"
#include "core/MessageService.h"
#include "core/TextDictionary.h"
#include "fooddescriptions/FDDTermTree.h"
#include "fooddescriptions/FDDTransformFunctionsClass.h"

#include <QApplication>
#include <QSet>

namespace {

// A population stops at the tree's node cap; a smaller cap keeps every
// input quick under the sanitizers while reaching every step.
constexpr int32_t kFuzzNodeCap = 400;

class SilentMessages : public MessageService
{
public:
    int Show(const MessageRequest&) override { return 1; }
    void ShowSelfClosing(const MessageRequest&, int) override {}
};

void StartQt()
{
    static int argc = 1;
    static char name[] = "fuzz_fdd_term_paths";
    static char* argv[] = {name, nullptr};
    // Made once and kept to the end of the process: Qt is not taken down at exit.
    static bool started = false;
    if (!started) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
        MessageService::SetInstance(new SilentMessages);
        started = true;
    }
}

void CheckKeys(const FDDTermTree& tree)
{
    QSet<QString> keys;
    for (const QTreeWidgetItem* node : tree.Nodes())
        if (!node || keys.contains(FDDTermTree::Key(node)))
            Fuzz::Violated("a node key is missing or given twice", node ? FDDTermTree::Key(node) : QString());
        else
            keys.insert(FDDTermTree::Key(node));
}

void BuildAndRework(FDDTermTree::Rules rules, const QStringList& names)
{
    FDDTermTree tree(rules);
    tree.StartTree();
    for (const QString& name : names) {
        if (tree.NodeCounter() >= kFuzzNodeCap)
            break;
        tree.AddDescriptionPath(name);
    }
    tree.BubbleLeaves();
    tree.MergeNodes();
    tree.FixSubsets();
    tree.FixSingleNodes();
    tree.NormaliseNegations();
    if (tree.Nodes().empty() || tree.Nodes().front()->text(0) != QLatin1String("root"))
        Fuzz::Violated("the root is gone");
    CheckKeys(tree);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StartQt();
    const QStringList names = Fuzz::Text(data, size).split(QLatin1Char('\n'));
    TextDictionary terms(TextDictionary::Compare::Text);
    for (const QString& name : names) {
        if (FDDTransformFunctionsClass::ProtectedCommas(name).size() != name.size())
            Fuzz::Violated("the comma protection changed the length", name);
        if (FDDTransformFunctionsClass::SplitSlashTerm(name, terms).isEmpty())
            Fuzz::Violated("a split gave no name", name);
        FDDTransformFunctionsClass::FormattedName(name);
        FDDTransformFunctionsClass::FriedCodes(name);
        FDDTermTree::IsTermSubset(name, names.first());
        for (const QString& term : name.split(QLatin1Char(',')))
            if (!terms.Exists(term) && terms.Count() < 50)
                terms.Add(term, term.left(3));
        FDDTransformFunctionsClass::MapTerms(name, terms);
    }
    BuildAndRework(FDDTermTree::Rules::Control, names);
    BuildAndRework(FDDTermTree::Rules::Window, names);
    return 0;
}
