// Document files of the first version (KVD, KVR, KVF): any bytes read
// without a crash, as the values of a document or with the reader's error;
// the values a file gives are the ones a document takes, every time.

#include "FuzzSupport.h"
#include "core/KvError.h"
#include "docmodel/LegacyDocumentFile.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const LegacyDocumentFile::Contents contents = LegacyDocumentFile::Read(bytes);
        if (!LegacyDocumentFile::IsLegacyDocumentFile(bytes))
            Fuzz::Violated("a file without the magic number was read");
        if (contents.values.empty())
            Fuzz::Violated("a file read to its end set no value");
    } catch (const KvError& e) {
        const int n = e.Number();
        if (n != LegacyDocumentFile::kEmptyFile && n != LegacyDocumentFile::kInvalidFormat &&
            n != LegacyDocumentFile::kIncompatibleVersion)
            Fuzz::Violated("an error the reader does not raise", e.Description());
    }
    return 0;
}
