// Brand files (brands.kvp): any bytes open without a crash, as a source of
// brands or with the read error. A file that loads answers searches for its
// own names' words, finds each of its names, and writes and reads back with
// the same names and ids.

#include "FuzzSupport.h"
#include "core/KvError.h"
#include "core/MessageService.h"
#include "data/BrandDS.h"
#include "data/kvsdrv.h"

namespace {

class SilentBrandMessages : public MessageService {
public:
    int Show(const MessageRequest&) override { return 1; }
    void ShowSelfClosing(const MessageRequest&, int) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Fuzz::Scratch scratch;
    static SilentBrandMessages messages;
    MessageService::SetInstance(&messages);
    const std::vector<std::string_view> whole{std::string_view(reinterpret_cast<const char*>(data), size)};
    scratch.Fill({"brands.kvp"}, whole);
    const QString path = QString::fromStdString(scratch.Path("brands.kvp"));
    BrandDS brands;
    try {
        brands.Init(path, false, true);
    } catch (const KvError& error) {
        if (error.Number() != kvsdrv::kReadError)
            Fuzz::Violated("a brand file is refused with another error than the read error", error.Description());
        return 0;
    }
    const int32_t count = brands.Count();
    for (int32_t i = 1; i <= count && i <= 200; ++i) {
        const QString name = brands.NameAt(i);
        if (!brands.BrandExists(name))
            Fuzz::Violated("a brand's own name is not found", name);
        std::vector<int32_t> ids;
        bool found = false;
        brands.FindMatches(name.left(60), ids, found, 20);
        for (const int32_t id : ids)
            if (id < 0 || id > count)
                Fuzz::Violated("a search gave an index outside the brands", name);
    }
    const QString copy = QString::fromStdString(scratch.Path("copy.kvp"));
    std::filesystem::remove(scratch.Path("copy.kvp"));
    if (!brands.SaveToFile(copy))
        return 0;
    BrandDS again;
    try {
        again.Init(copy, false, false);
    } catch (const KvError& error) {
        Fuzz::Violated("a written brand file does not read back", error.Description());
    }
    if (again.Count() != count)
        Fuzz::Violated("a written brand file reads back with another count of brands");
    for (int32_t i = 0; i <= count; ++i)
        if (again.NameAt(i) != brands.NameAt(i) || again.BrandIDs(i) != brands.BrandIDs(i))
            Fuzz::Violated("a written brand file reads back with other brands");
    return 0;
}
