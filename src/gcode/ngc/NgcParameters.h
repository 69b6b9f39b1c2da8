#pragma once
// The parameters of the extended dialect: numbered #1..#5399, named global #<_name> and
// named local #<name> ones. Standard library only.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The numbered parameters that keep the machine's frames, in millimetres.
namespace NgcParam {
inline constexpr std::int32_t G28Home = 5161;     // X, Y, Z of G28's home position
inline constexpr std::int32_t G30Home = 5181;     // X, Y, Z of G30's home position
inline constexpr std::int32_t G92Enabled = 5210;  // 1 while the G92 offsets apply
inline constexpr std::int32_t G92Offset = 5211;   // X, Y, Z of the G92 (and G52) offset
inline constexpr std::int32_t System = 5220;      // the coordinate system in use, 1 (G54)..9
inline constexpr std::int32_t FirstSystem = 5221; // X, Y, Z of G54; each next system 20 on
inline constexpr std::int32_t SystemStep = 20;
} // namespace NgcParam

class TNgcParameters {
public:
    static constexpr std::int32_t Count = 5400; // #0 .. #5399; #0 always reads 0

    TNgcParameters() { Reset(); }
    // Every parameter 0 and no named one, coordinate system 1.
    void Reset();

    // Raise EgCodeError naming Line for a number outside 1..5399 (0 reads, but cannot be set)
    // and for a named parameter that was never set.
    double Get(std::int32_t Index, std::int32_t Line) const;
    void Set(std::int32_t Index, double Value, std::int32_t Line);
    double GetNamed(std::string_view Name, std::int32_t Line) const;
    void SetNamed(std::string_view Name, double Value);
    bool Exists(std::string_view Name) const;

    // A subroutine's call: #1..#30 take Args (the rest 0) and it gets named locals of its own;
    // LeaveCall gives the caller's back.
    void EnterCall(const std::vector<double>& Args);
    void LeaveCall();

    // Unchecked access for the interpreter's own parameters (NgcParam).
    double operator[](std::int32_t Index) const {
        return FNumbered[static_cast<std::size_t>(Index)];
    }
    double& operator[](std::int32_t Index) { return FNumbered[static_cast<std::size_t>(Index)]; }

private:
    static bool IsGlobal(std::string_view Name) { return !Name.empty() && Name.front() == '_'; }

    struct TScope {
        std::vector<double> Arguments; // #1..#30 of the caller
        std::unordered_map<std::string, double> Locals;
    };

    std::vector<double> FNumbered;
    std::unordered_map<std::string, double> FGlobal, FLocal;
    std::vector<TScope> FScopes;
};
