#include "moxOptionSaver.h"

#include "Errors.h"
#include "IniFile.h"
#include "IniNumbers.h"
#include "LocaleFormat.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <limits>
#include <type_traits>

namespace {

// The folder part of FileName: empty for a file in the current folder or in "/".
std::string FolderOf(const std::string& FileName) {
    const auto Slash = FileName.find_last_of('/');
    if (Slash == std::string::npos || Slash == 0)
        return {};
    return FileName.substr(0, Slash);
}

// Creates the folder of FileName with its missing parents; the reason when that fails.
std::error_code CreateFolderOf(const std::string& FileName) {
    std::error_code Error;
    if (const std::string Folder = FolderOf(FileName); !Folder.empty())
        std::filesystem::create_directories(Folder, Error);
    return Error;
}

template <typename T> constexpr bool IsInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

// Reads one property; a missing or unreadable value leaves the field unchanged.
struct TPropertyReader {
    const TIniFile& Ini;
    const std::string& Section;
    std::string_view Name;

    template <typename T> void operator()(T* Field) const {
        if constexpr (std::is_same_v<T, std::string>) {
            *Field = Ini.ReadString(Section, Name, *Field);
            return;
        }
        // An empty text is unreadable for numbers: the field keeps its value.
        const std::string S = Ini.ReadString(Section, Name, "");
        if constexpr (IsInteger<T> || std::is_same_v<T, bool>) {
            // Stored cut to the field's width: low 16 bits for a 16-bit field.
            if (const auto V = IniTextToInt(S)) {
                if constexpr (std::is_same_v<T, bool>)
                    *Field = static_cast<std::uint8_t>(*V) != 0;
                else
                    *Field = static_cast<T>(static_cast<std::make_unsigned_t<T>>(*V));
            }
        } else if constexpr (std::is_floating_point_v<T>) {
            const auto V = IniTextToFloat(S, LocaleDecimalSeparator());
            if (V && std::fabs(*V) <= std::numeric_limits<T>::max())
                *Field = static_cast<T>(*V);
        }
    }
};

// The text a property is written as.
struct TPropertyText {
    template <typename T> std::string operator()(const T* Field) const {
        if constexpr (std::is_same_v<T, bool>)
            return *Field ? "1" : "0";
        else if constexpr (IsInteger<T>)
            return std::to_string(static_cast<std::int32_t>(*Field));
        else if constexpr (std::is_floating_point_v<T>)
            return IniFloatToText(static_cast<double>(*Field), LocaleDecimalSeparator());
        else
            return *Field;
    }
};

} // namespace

TmoxOptionSaver::TmoxOptionSaver(const std::string& AFileName)
    : TmoxOptionSaver(AFileName, "TmoxOptionSaver") {}

TmoxOptionSaver::TmoxOptionSaver(const std::string& AFileName, const std::string& AClassName,
                                 bool ACreateFolder)
    : FFileName(AFileName), FSection(AClassName) {
    if (ACreateFolder)
        CreateFolderOf(FFileName); // a failure shows when saving
}

TPersistedProperties TmoxOptionSaver::PersistedProperties() {
    return {};
}

void TmoxOptionSaver::LoadOptions() {
    const TPersistedProperties Properties = PersistedProperties();
    if (Properties.empty())
        return;
    const TIniFile Ini(FFileName);
    for (const auto& P : Properties)
        std::visit(TPropertyReader{Ini, FSection, P.Name}, P.Field);
}

void TmoxOptionSaver::SaveOptions() {
    const TPersistedProperties Properties = PersistedProperties();
    if (Properties.empty())
        return;
    std::vector<TIniEntry> Entries;
    Entries.reserve(Properties.size());
    for (const auto& P : Properties)
        Entries.push_back({std::string(P.Name), std::visit(TPropertyText{}, P.Field)});
    // Without its folder not even the "Errors" entry can be written: the folder's own failure
    // is the outcome, as it says what went wrong.
    if (const std::error_code Error = CreateFolderOf(FFileName))
        throw EFileError("Cannot create folder \"" + FolderOf(FFileName) + "\". " +
                         Error.message());
    TIniFile Ini(FFileName);
    try {
        Ini.WriteStrings(FSection, Entries);
    } catch (const std::exception&) {
        // The failure is only recorded, under the first property: the save stopped there, as
        // nothing got written. A failure to record it reaches the caller.
        Ini.WriteInteger("Errors", Properties.front().Name, 0);
    }
}
