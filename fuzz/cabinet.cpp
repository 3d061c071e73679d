// The cabinet reader: any file lists and unpacks without a crash, and
// whatever it holds, nothing is written outside the folder it is unpacked
// into.

#include "FuzzSupport.h"
#include "platform/Cabinet.h"

#include <QStringList>

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Fuzz::Scratch scratch;
    const std::filesystem::path inner = scratch.Folder() / "inner";
    scratch.Fill({"in.kvc"}, {std::string_view(reinterpret_cast<const char*>(data), size)});
    std::filesystem::create_directory(inner);
    const QString cab = QString::fromStdString(scratch.Path("in.kvc"));
    QStringList names;
    Cabinet::List(cab, names);
    Cabinet::Extract(cab, QString::fromStdString((inner / "out").string()));
    for (const auto& entry : std::filesystem::directory_iterator(scratch.Folder())) {
        const auto name = entry.path().filename();
        if (name != "in.kvc" && name != "inner")
            Fuzz::Violated("a member was written outside the folder", QString::fromStdString(entry.path().string()));
    }
    for (const auto& entry : std::filesystem::directory_iterator(inner)) {
        if (entry.path().filename() != "out")
            Fuzz::Violated("a member was written outside the folder", QString::fromStdString(entry.path().string()));
    }
    return 0;
}
