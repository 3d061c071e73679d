#include "fooddescriptions/ShowingErrors.h"

#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/WER.h"

#include <exception>

namespace ShowingErrors {

void Run(const QString& what, const std::function<void()>& command)
{
    if (WER::Terminating())
        return;
    try {
        command();
    } catch (const std::exception&) {
        // The program's errors and the library's; the fatal path is no error
        // of a command and goes on its way.
        const Err::Info error = Err::FromException(std::current_exception());
        GlobalX::ShowErrorWithDetail(GlobalX::FormatAt(QStringLiteral("@ failed: @"), what, error.description), QString(),
                                     QString());
    }
}

}  // namespace ShowingErrors
