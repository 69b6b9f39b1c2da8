#pragma once
// Base of option objects: reads and writes the persisted properties of the runtime class
// from one section of an INI file. Saving is an explicit step (SaveOptions / Close),
// never a destructor that could throw.
#include <cstdint>
#include <string>
#include <vector>

class TmoxOptionSaver;

// One persisted property: its name (the INI key), kind and access to the field.
struct TPersistedProperty {
    enum class TKind { Int8, UInt8, Int16, UInt16, Int32, UInt32, Bool, Float32, Float64, String };
    const char* Name;
    TKind Kind;
    // Byte offset of the field inside the object (the subclass lists its own fields).
    std::size_t Offset;
};
using TPersistedProperties = std::vector<TPersistedProperty>;

class TmoxOptionSaver {
public:
    explicit TmoxOptionSaver(const std::string& AFileName);
    virtual ~TmoxOptionSaver() = default;

    void LoadOptions();
    // Writes every persisted property; on a failed write records "Errors"/<name>=0 and,
    // when that fails too, raises the second failure (EFileError).
    void SaveOptions();

    const std::string& FileName() const { return FFileName; }
    void SetFileName(const std::string& V) { FFileName = V; }
    const std::string& Section() const { return FSection; }
    void SetSection(const std::string& V) { FSection = V; }

protected:
    // The ordered list of persisted properties of the runtime class; empty for the base.
    virtual const TPersistedProperties& PersistedProperties() const;

private:
    std::string FFileName;
    std::string FSection;
};
