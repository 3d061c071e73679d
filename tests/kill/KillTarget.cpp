// The kill test's target: the program itself with kill points (see
// WriteInterposer.cpp). Its arguments are the program's own command line
// ("-run:pli <database>", "-updateschema <database>"), or one of the long
// writes a person starts from a window, run as that window runs it with
// every question answered Yes:
//   --open <database>      the open of the main window (which upgrades an
//                          older file)
//   --compact <database>   Compact and Repair
// Another long write joins by adding its line to kOperations.

#include "core/GlobalX.h"
#include "core/MessageService.h"
#include "data/CompactAndRepairTool.h"
#include "data/DBClass.h"
#include "shell/Startup.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <functional>
#include <map>

namespace {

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

using Operation = std::function<int(const QString& database)>;

const std::map<QString, Operation>& Operations()
{
    static const std::map<QString, Operation> kOperations = {
        {QStringLiteral("--open"),
         [](const QString& database) {
             DBClass db;
             const bool opened = db.OpenDB2(database);
             db.CloseDB();
             return opened ? 0 : 1;
         }},
        {QStringLiteral("--compact"),
         [](const QString& database) { return CompactAndRepairTool::CompactAndRepairDatabase(database, true) ? 0 : 1; }},
    };
    return kOperations;
}

}  // namespace

int main(int argc, char** argv)
{
    KvApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    const auto operation = Operations().find(arguments.value(0));
    if (operation == Operations().end())
        return MainModule::Main(app);
    MainModule::ReadCommandLine(QCoreApplication::applicationFilePath(), {});
    MainModule::StartRuntime();
    AgreeingMessages messages;
    MessageService::SetInstance(&messages);
    const int code = operation->second(QFileInfo(arguments.value(1)).absoluteFilePath());
    MessageService::SetInstance(nullptr);
    return code;
}
