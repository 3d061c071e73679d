#include "data/CompactAndRepairTool.h"

namespace CompactAndRepairTool {

namespace {

Handler& Installed()
{
    static Handler handler;
    return handler;
}

}  // namespace

void SetHandler(Handler handler)
{
    Installed() = std::move(handler);
}

bool IsInstalled()
{
    return static_cast<bool>(Installed());
}

bool CompactAndRepairDatabase(const QString& path, bool isShowProgress)
{
    if (!Installed())
        return false;
    Installed()(path, isShowProgress);
    return true;
}

}  // namespace CompactAndRepairTool
