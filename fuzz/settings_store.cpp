// The settings store's reading: the input is a key path, a value name and
// the text of a settings file, cut at form feeds. Any file reads without a
// crash; and a text value written under the path and name reads back the
// same, whatever characters they hold.

#include "FuzzSupport.h"
#include "core/SettingsStore.h"

namespace {

QString PartText(const std::vector<std::string_view>& parts, size_t i)
{
    if (i >= parts.size())
        return QString();
    return QString::fromUtf8(parts[i].data(), static_cast<qsizetype>(parts[i].size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Fuzz::Scratch scratch;
    // A new name for every input: the store's files are cached by name.
    static int counter = 0;
    const std::string file = "settings-" + std::to_string(++counter) + ".ini";
    const std::vector<std::string_view> parts = Fuzz::Parts(data, size);
    scratch.Fill({file}, {parts.size() > 2 ? parts[2] : std::string_view()});

    const QString keyPath = PartText(parts, 0);
    const QString valueName = PartText(parts, 1);
    SettingsStore::SetFilePath(SettingsStore::Scope::Machine, QString::fromStdString(scratch.Path(file)));
    SettingsStore::Read(SettingsStore::Scope::Machine, keyPath, valueName);

    const QString written = QString::fromStdString(scratch.Path("written-" + std::to_string(counter) + ".ini"));
    SettingsStore::SetFilePath(SettingsStore::Scope::User, written);
    const QString value = PartText(parts, 3);
    if (!valueName.isEmpty() && SettingsStore::Write(keyPath, valueName, value)) {
        const SettingsStore::StoredValue back = SettingsStore::Read(SettingsStore::Scope::User, keyPath, valueName);
        if (back.kind != SettingsStore::ValueKind::Text || back.value.toString() != value)
            Fuzz::Violated("a written value reads back otherwise",
                           keyPath + QStringLiteral(" | ") + valueName + QStringLiteral(" | ") + value);
    }
    SettingsStore::SetFilePath(SettingsStore::Scope::User, QString());
    SettingsStore::SetFilePath(SettingsStore::Scope::Machine, QString());
    return 0;
}
