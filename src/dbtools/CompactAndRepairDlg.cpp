#include "dbtools/CompactAndRepairDlg.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/ProgressMod.h"
#include "data/CompactAndRepairTool.h"
#include "db/MyDatabase.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace {

const QString kCRLF = QStringLiteral("\r\n");

void ShowFailure(const QString& path, const QString& reason)
{
    GlobalX::ShowError(QStringLiteral("Unable to compact and repair ") + path + QStringLiteral(".") + kCRLF + kCRLF +
                       reason);
}

// A name beside the file that no file has yet.
QString CopyPathBeside(const QString& path)
{
    QString copy;
    int n = 0;
    do
        copy = GlobalX::FileSystemPath(path) + QStringLiteral(".compact") + QString::number(++n);
    while (QFileInfo::exists(copy));
    return copy;
}

}  // namespace

bool CompactAndRepairDlg::CompactAndRepairDatabase(const QString& path, bool isShowProgress)
{
    DebugMod::Proc trace(36010001);
    if (isShowProgress)
        ProgressMod::ShowProgress(2, QStringLiteral("Compacting ") + GlobalX::GetFileTitle(path) +
                                         QStringLiteral("..."));
    const auto finish = [isShowProgress](bool result) {
        if (isShowProgress)
            ProgressMod::HideProgress();
        return result;
    };
    // Opening for exclusive use with repair mends what the engine can mend
    // and makes sure nobody else has the file open.
    const auto db = DAODBEngine::OpenDatabase(path, true, false, true, true, false);
    if (!db) {
        ShowFailure(path, DAODBEngine::LastErrorDescription() + QStringLiteral(" (") +
                              QString::number(DAODBEngine::LastErrorNumber()) + QStringLiteral(")"));
        return finish(false);
    }
    db->CloseDB();
    if (isShowProgress)
        ProgressMod::StepProgress(-1);

    const QString copy = CopyPathBeside(path);
    DAODBEngine::CompactDatabase(path, copy);
    if (DAODBEngine::LastErrorNumber() != 0) {
        ShowFailure(path, DAODBEngine::LastErrorDescription());
        return finish(false);
    }
    // The compacted copy replaces the file in one step.
    std::error_code error;
    std::filesystem::rename(copy.toStdString(), GlobalX::FileSystemPath(path).toStdString(), error);
    if (error) {
        QFile::remove(copy);
        ShowFailure(path, QString::fromStdString(error.message()));
        return finish(false);
    }
    if (isShowProgress)
        ProgressMod::StepProgress(-1);
    return finish(true);
}

void CompactAndRepairDlg::Register()
{
    CompactAndRepairTool::SetHandler([](const QString& path, bool isShowProgress) {
        CompactAndRepairDlg().CompactAndRepairDatabase(path, isShowProgress);
    });
}
