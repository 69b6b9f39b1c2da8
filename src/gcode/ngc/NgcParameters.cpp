/*
 * Stores numbered and named parameters and swaps the caller's values out and in around subroutine
 * calls. Each EnterCall pushes a scope that the matching LeaveCall pops, so calls nest. Only
 * #1..#30 and the named locals are saved; global names and higher numbers are shared, so what a
 * subroutine sets there remains after it returns.
 */
#include "NgcParameters.h"

#include "NgcError.h"

#include <algorithm>

void TNgcParameters::Reset() {
    FNumbered.assign(Count, 0.0);
    // Systems count from 1; with 0 here the frame offsets would be looked up 20 below the first
    // system's.
    FNumbered[NgcParam::System] = 1;
    FGlobal.clear();
    FLocal.clear();
    FScopes.clear();
}

void TNgcParameters::EnterCall(const std::vector<double>& Args) {
    TScope Scope;
    Scope.Arguments.assign(FNumbered.begin() + 1, FNumbered.begin() + 31);
    Scope.Locals = std::move(FLocal);
    FScopes.push_back(std::move(Scope));
    // A moved-from map has no guaranteed contents, so it is emptied explicitly.
    FLocal.clear();
    // Two arguments fill #1 and #2 and zero #3..#30; arguments past the thirtieth are dropped.
    for (std::size_t I = 0; I < 30; ++I)
        FNumbered[I + 1] = I < Args.size() ? Args[I] : 0.0;
}

void TNgcParameters::LeaveCall() {
    if (FScopes.empty())
        return;
    TScope& Scope = FScopes.back();
    std::copy(Scope.Arguments.begin(), Scope.Arguments.end(), FNumbered.begin() + 1);
    FLocal = std::move(Scope.Locals);
    FScopes.pop_back();
}

double TNgcParameters::Get(std::int32_t Index, std::int32_t Line) const {
    if (Index < 0 || Index >= Count)
        NgcFail(Line, QT_TRANSLATE_NOOP("Ngc", "номер параметра #%1 вне 1..5399"),
                {std::to_string(Index)});
    return FNumbered[static_cast<std::size_t>(Index)];
}

void TNgcParameters::Set(std::int32_t Index, double Value, std::int32_t Line) {
    // Refusing index 0 keeps #0 at the zero Reset gave it.
    if (Index < 1 || Index >= Count)
        NgcFail(Line, QT_TRANSLATE_NOOP("Ngc", "номер параметра #%1 вне 1..5399"),
                {std::to_string(Index)});
    FNumbered[static_cast<std::size_t>(Index)] = Value;
}

double TNgcParameters::GetNamed(std::string_view Name, std::int32_t Line) const {
    const auto& Map = IsGlobal(Name) ? FGlobal : FLocal;
    const auto It = Map.find(std::string(Name));
    if (It == Map.end())
        NgcFail(Line, QT_TRANSLATE_NOOP("Ngc", "параметр #<%1> не задан"), {Name});
    return It->second;
}

void TNgcParameters::SetNamed(std::string_view Name, double Value) {
    (IsGlobal(Name) ? FGlobal : FLocal)[std::string(Name)] = Value;
}

bool TNgcParameters::Exists(std::string_view Name) const {
    const auto& Map = IsGlobal(Name) ? FGlobal : FLocal;
    return Map.find(std::string(Name)) != Map.end();
}
