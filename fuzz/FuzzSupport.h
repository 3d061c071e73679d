#pragma once
// What the fuzz targets share: the input as text, the input cut into the
// files of a folder, and the way a target reports a broken promise (an
// abort, which libFuzzer and the file driver both catch as a crash).

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace Fuzz {

// The bytes read as UTF-8, as the program reads outside text; invalid
// sequences become replacement characters.
inline QString Text(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

[[noreturn]] inline void Violated(const char* what, const QString& detail = QString())
{
    std::fprintf(stderr, "fuzz: %s\n%s\n", what, detail.left(2000).toUtf8().constData());
    std::abort();
}

// The input cut at every form feed, which no rows file holds: part i goes
// to the file named names[i]; parts beyond the names are dropped, names
// beyond the parts get no file.
inline std::vector<std::string_view> Parts(const uint8_t* data, size_t size)
{
    std::vector<std::string_view> parts;
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    for (;;) {
        const size_t cut = all.find('\f', start);
        parts.push_back(all.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start));
        if (cut == std::string_view::npos)
            return parts;
        start = cut + 1;
    }
}

// A folder of this process's own under the temporary folder, emptied for
// every input, so that several fuzzing jobs never share a file.
class Scratch {
public:
    Scratch()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kv-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            Violated("cannot create a scratch folder");
        m_folder = pattern;
    }
    ~Scratch()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const std::filesystem::path& Folder() const { return m_folder; }
    std::string Path(const std::string& name) const { return (m_folder / name).string(); }

    // Empties the folder and writes parts[i] as names[i].
    void Fill(const std::vector<std::string>& names, const std::vector<std::string_view>& parts) const
    {
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            std::filesystem::remove_all(entry.path());
        for (size_t i = 0; i < names.size() && i < parts.size(); ++i) {
            std::ofstream out(m_folder / names[i], std::ios::binary);
            out.write(parts[i].data(), static_cast<std::streamsize>(parts[i].size()));
        }
    }

private:
    std::filesystem::path m_folder;
};

}  // namespace Fuzz
