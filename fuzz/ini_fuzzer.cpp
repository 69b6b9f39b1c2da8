// libFuzzer target: the options file's reader and writer. The input is an INI file followed,
// after a NUL, by values to write; every value written must read back as written (blanks
// around it trimmed, line breaks as blanks, at most 2047 characters), and no other key of the
// file may change. Integer and float texts must read back the numbers they were made from.
#include "Errors.h"
#include "IniFile.h"
#include "IniNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <strings.h>
#include <unistd.h>

namespace {

std::string ScratchFile() {
    const char* Base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return std::string(Base) + "/voxtrel-ini-fuzz-" + std::to_string(getpid()) + ".ini";
}

// A name of letters and digits made from Bytes (never empty), so that it reads back as itself.
std::string NameOf(std::string_view Bytes) {
    std::string Name = "K";
    for (char C : Bytes.substr(0, 6))
        Name += "abcdefghijklmnopqrstuvwxyz0123456789"[static_cast<unsigned char>(C) % 36];
    return Name;
}

std::string Expected(std::string_view Value) {
    std::string S(Value);
    for (char& C : S)
        if (C == '\r' || C == '\n')
            C = ' ';
    S = std::string(TrimIniBlanks(S));
    std::size_t Chars = 0;
    for (std::size_t I = 0; I < S.size(); ++I)
        if ((static_cast<unsigned char>(S[I]) & 0xC0) != 0x80 && ++Chars > TIniFile::MaxValueLength)
            return S.substr(0, I);
    return S;
}

// Every (section, key) of the file with the value it reads as.
std::map<std::pair<std::string, std::string>, std::string> Snapshot(const TIniFile& Ini) {
    std::map<std::pair<std::string, std::string>, std::string> Values;
    for (const auto& S : Ini.ReadSections())
        for (const auto& K : Ini.ReadSection(S))
            Values.emplace(std::pair(S, K), Ini.ReadString(S, K, "\x01missing"));
    return Values;
}

void CheckNumbers(std::string_view Bytes) {
    if (Bytes.size() >= 4) {
        std::int32_t I;
        std::memcpy(&I, Bytes.data(), 4);
        if (IniTextToInt(std::to_string(I)) != I)
            std::abort();
    }
    if (Bytes.size() >= 8) {
        double D;
        std::memcpy(&D, Bytes.data(), 8);
        if (std::isfinite(D))
            for (char Sep : {'.', ','}) {
                const auto Back = IniTextToFloat(IniFloatToText(D, Sep), Sep);
                // 15 significant digits
                if (!Back || std::fabs(*Back - D) > std::fabs(D) * 1e-14)
                    std::abort();
            }
    }
    (void)IniTextToInt(Bytes);
    (void)IniTextToFloat(Bytes, '.');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    static const std::string File = ScratchFile();
    const std::string_view Input(reinterpret_cast<const char*>(Data), Size);
    const auto Nul = Input.find('\0');
    const std::string_view Text = Input.substr(0, Nul);
    std::string_view Writes = Nul == std::string_view::npos ? "" : Input.substr(Nul + 1);
    CheckNumbers(Writes);
    std::ofstream(File, std::ios::binary | std::ios::trunc).write(Text.data(), Text.size());
    TIniFile Ini(File);
    auto Before = Snapshot(Ini);
    // Each write: a section byte, a key of up to 6 bytes, then the value up to the next 0x01.
    for (int N = 0; N < 4 && Writes.size() >= 2; ++N) {
        const auto End = Writes.find('\x01');
        const std::string_view Op = Writes.substr(0, End);
        Writes = End == std::string_view::npos ? "" : Writes.substr(End + 1);
        if (Op.empty())
            continue;
        // A section of the file, or a new one.
        std::string Section = NameOf(Op.substr(0, 1));
        const auto Sections = Ini.ReadSections();
        if (!Sections.empty() && (Op[0] & 1))
            Section = Sections[static_cast<unsigned char>(Op[0]) % Sections.size()];
        if (Section.find_first_of("[]=\r\n") != std::string::npos || Section.empty())
            continue;
        const std::string Key = NameOf(Op.substr(1, std::min<std::size_t>(6, Op.size() - 1)));
        const std::string_view Value = Op.size() > 7 ? Op.substr(7) : "";
        try {
            Ini.WriteString(Section, Key, Value);
        } catch (const EFileError&) {
            std::abort(); // the scratch file is always writable
        }
        if (Ini.ReadString(Section, Key, "\x01missing") != Expected(Value))
            std::abort();
        auto After = Snapshot(Ini);
        for (const auto& [Name, Old] : Before) {
            // the names as the file gives them are trimmed already
            if (strcasecmp(Name.first.c_str(), Section.c_str()) == 0 &&
                strcasecmp(Name.second.c_str(), Key.c_str()) == 0)
                continue;
            if (Ini.ReadString(Name.first, Name.second, "\x01missing") != Old)
                std::abort();
        }
        Before = std::move(After);
    }
    return 0;
}
