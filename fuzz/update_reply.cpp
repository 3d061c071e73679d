// The update service's reply and the status line of its answer: any text
// is judged without a crash, a reply judged a success carries a build
// number, and a failure always says why.

#include "FuzzSupport.h"
#include "help/KvINET.h"
#include "help/UpdateServiceFrm.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = Fuzz::Text(data, size);
    int16_t status = 0;
    QString statusText;
    Internet::ParseStatusLine(text, status, statusText);
    // The code may be written with a sign and leading zeros ("-04").
    if (status != 0 && !text.contains(QString::number(std::abs(status))))
        Fuzz::Violated("a status that is not in the line", text);
    const UpdateServiceFrm::ReplyVerdict verdict = UpdateServiceFrm::JudgeReply(text, 3016);
    if (verdict.success != verdict.message.isEmpty())
        Fuzz::Violated("a verdict without its reason", text);
    if (verdict.success && !text.contains(QLatin1String("CurrentBuild="), Qt::CaseInsensitive))
        Fuzz::Violated("a success without a build number", text);
    return 0;
}
