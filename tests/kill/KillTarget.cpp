// The kill test's target: the program itself with kill points (see
// WriteInterposer.cpp). Its arguments are the program's own command line
// ("-run:pli <database>", "-updateschema <database>"), or one of the long
// writes a person starts from a window, run as that window runs it with
// every question answered Yes:
//   --open <database>      the open of the main window (which upgrades an
//                          older file)
//   --compact <database>   Compact and Repair
//   --compact-silently <database>
//                          the compaction the cabinet build and the upgrade
//                          run, its copy in the temporary folder
//   --import-usda <database> <release folder>
//                          the USDA import of a release in its text files,
//                          as the main window's command reads and imports it
//   --publish-labels <database>
//                          the labelling publishing wizard run on the
//                          database with its stored choices (the folders
//                          marked for labels, the destination beside it),
//                          its panes gone through with Next
//   --save-document <database>
//                          the save of the sample's "Apple pie" under the
//                          new name "Apple pie revised", as the document
//                          window saves a document: its row and every child
//                          row written again in one transaction
// Another long write joins by adding its line to kOperations.

#include "core/GlobalX.h"
#include "core/MessageService.h"
#include "data/CompactAndRepairTool.h"
#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "controls/Wizard.h"
#include "import/ImportUSDAStandardReferenceFrm.h"
#include "labelling/PublishLabellingInfoWizard.h"
#include "import/UsdaReleaseSource.h"
#include "nutrition/Sr28Release.h"
#include "shell/Startup.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>

#include <cstdio>
#include <functional>
#include <map>

namespace {

constexpr quint32 kIdSeed = 20240521;

// A person who agrees to every question; each message goes to standard
// error so that a failing test shows what the run said.
class AgreeingMessages : public MessageService {
public:
    int Show(const MessageRequest& request) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(request.text));
        using namespace GlobalX;
        switch (request.style & MsgStyle::ButtonMask) {
        case MsgStyle::YesNo:
        case MsgStyle::YesNoCancel:
            return MsgResult::Yes;
        case MsgStyle::OKCancel:
            return MsgResult::OK;
        case MsgStyle::RetryCancel:
            return MsgResult::Cancel;
        case MsgStyle::AbortRetryIgnore:
            return MsgResult::Abort;
        default:
            return MsgResult::OK;
        }
    }
    void ShowSelfClosing(const MessageRequest& request, int) override { Show(request); }
};

// An operation's paths are those of its command line, made absolute; the
// database comes first.
using Operation = std::function<int(const QStringList& paths)>;

const std::map<QString, Operation>& Operations()
{
    static const std::map<QString, Operation> kOperations = {
        {QStringLiteral("--open"),
         [](const QStringList& paths) {
             DBClass db;
             const bool opened = db.OpenDB2(paths.value(0));
             db.CloseDB();
             return opened ? 0 : 1;
         }},
        {QStringLiteral("--compact"),
         [](const QStringList& paths) {
             return CompactAndRepairTool::CompactAndRepairDatabase(paths.value(0), true) ? 0 : 1;
         }},
        {QStringLiteral("--compact-silently"),
         [](const QStringList& paths) { return DBClass().CompactDB(paths.value(0), DBClass::kNoCompactOptions) ? 0 : 1; }},
        {QStringLiteral("--save-document"),
         [](const QStringList& paths) {
             auto db = std::make_shared<DBClass>();
             if (!db->OpenDB2(paths.value(0)))
                 return 1;
             DocumentClass document;
             document.SetDB2(db);
             bool done = false;
             document.OpenDoc(db->docid(QStringLiteral("Apple pie")), false, true, done);
             if (done) {
                 document.SetDocName(QStringLiteral("Apple pie revised"));
                 bool history = false;
                 int32_t preferred = 0;
                 document.Save(done, false, history, preferred);
             }
             db->CloseDB();
             return done ? 0 : 1;
         }},
        {QStringLiteral("--publish-labels"),
         [](const QStringList& paths) {
             DBClass db;
             if (!db.OpenDB2(paths.value(0)))
                 return 1;
             PublishLabellingInfoWizard::Register();
             bool published = false;
             {
                 Wizard frame;
                 auto* page = qobject_cast<PublishLabellingInfoWizard*>(
                     frame.Init(QString::fromLatin1(PublishLabellingInfoWizard::staticMetaObject.className())));
                 if (page) {
                     page->Init(&db, false);
                     frame.show();
                     // From the folders to the finished pane.
                     for (int next = 0; next < 4 && page->Panes()->currentIndex() != 8; ++next)
                         frame.NextCmd()->click();
                     published = page->Published();
                 }
             }
             db.CloseDB();
             return published ? 0 : 1;
         }},
        {QStringLiteral("--import-usda"),
         [](const QStringList& paths) {
             DBClass db;
             if (!db.OpenDB2(paths.value(0)))
                 return 1;
             QStringList problems;
             auto rows = std::make_shared<Sr28::ImportRows>(Sr28::ReadImportRows(paths.value(1), problems));
             if (!UsdaReleaseSource::GoOnWithProblems(problems, *rows))
                 return 1;
             ImportUSDAStandardReferenceFrm window;
             window.ImportRelease(nullptr, db, rows);
             db.CloseDB();
             return 0;
         }},
    };
    return kOperations;
}

}  // namespace

int main(int argc, char** argv)
{
    KvApplication app(argc, argv);
    // Every run of an operation draws the same ids: a new folder's id, drawn
    // at random, is stored in fewer bytes when it is small, and a run that
    // drew another than the whole run could make fewer changes, ending
    // before the change it was to be killed at.
    GlobalX::SeedRandom(kIdSeed);
    const QStringList arguments = app.arguments().mid(1);
    const auto operation = Operations().find(arguments.value(0));
    if (operation == Operations().end())
        return MainModule::Main(app);
    MainModule::ReadCommandLine(QCoreApplication::applicationFilePath(), {});
    MainModule::StartRuntime();
    AgreeingMessages messages;
    MessageService::SetInstance(&messages);
    QStringList paths;
    for (const QString& argument : arguments.mid(1))
        paths << QFileInfo(argument).absoluteFilePath();
    const int code = operation->second(paths);
    MessageService::SetInstance(nullptr);
    return code;
}
