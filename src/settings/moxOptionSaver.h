#pragma once
// Base of option objects: reads and writes the persisted properties of the runtime class
// from one section of an INI file. A subclass lists its properties, in declaration order
// with inherited ones first, by overriding PersistedProperties; the base knows none of them.
//
// Saving is an explicit step: owners call SaveOptions before they destroy an option object
// (the destructor never saves, so it cannot throw). Loading never fails: a missing or
// unreadable value keeps the current one.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// One persisted property: its name (the INI key) and the field behind it. The kind follows
// from the field's type: integers of 8, 16 and 32 bits (colours included), Booleans, 32- and
// 64-bit floats, and texts.
struct TPersistedProperty {
    using TField =
        std::variant<std::int8_t*, std::uint8_t*, std::int16_t*, std::uint16_t*, std::int32_t*,
                     std::uint32_t*, bool*, float*, double*, std::string*>;
    std::string_view Name;
    TField Field;
};
using TPersistedProperties = std::vector<TPersistedProperty>;

class TmoxOptionSaver {
public:
    // Stores the file name, creates its folder (with missing parents; a failure shows only
    // when saving) and names the section after the class: "TmoxOptionSaver".
    explicit TmoxOptionSaver(const std::string& AFileName);
    virtual ~TmoxOptionSaver() = default;

    // Reads every persisted property from Section of FileName; a missing or unreadable key
    // leaves the property as it is, so values set before the call act as defaults.
    void LoadOptions();
    // Writes every persisted property in one rewrite of the file (a new section or new keys in
    // list order), so the section holds all of them or none: two programs saving the same file
    // at the same moment leave one whole set, the later one's. When the write fails, nothing of
    // the section is written and <name>=0 of the first property goes into section "Errors";
    // when that fails too, raises that second failure (EFileError naming the file). A folder
    // of the file that is missing and cannot be created raises EFileError "Cannot create
    // folder "%s". %s" with the system's reason before anything is written.
    void SaveOptions();

    const std::string& FileName() const { return FFileName; }
    void SetFileName(const std::string& V) { FFileName = V; }
    const std::string& Section() const { return FSection; }
    void SetSection(const std::string& V) { FSection = V; }

protected:
    // For subclasses: AClassName names the section until the subclass sets its own. Without
    // ACreateFolder nothing is created (an object not yet bound to a file).
    TmoxOptionSaver(const std::string& AFileName, const std::string& AClassName,
                    bool ACreateFolder = true);

    // The ordered list of persisted properties of the runtime class; empty for the base.
    virtual TPersistedProperties PersistedProperties();

private:
    std::string FFileName;
    std::string FSection;
};
