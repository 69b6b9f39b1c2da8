#pragma once
// Running small programs in the extended dialect and reading back their entries.
#include "Dialect.h"
#include "gCodeReader.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

struct TNgcEntry {
    double X, Y, Z;
    bool Cutting;
    std::int32_t Line; // 0-based
};

inline void RunExtended(TgCodeReader& R, std::string_view Program, double SegmentSize = 0.5) {
    UseDialect(R, TDialect::Extended);
    R.SetArcSegmentSize(SegmentSize);
    R.LoadFromBytes(Program);
    R.Recognize();
}

inline std::vector<TNgcEntry> CoordinateEntries(const TgCodeReader& R) {
    std::vector<TNgcEntry> Out;
    for (const auto& P : R.Points())
        if (P.IsCoordinate())
            Out.push_back({P.X(), P.Y(), P.Z(), P.Cutting(), P.Line()});
    return Out;
}

// The points of the entries in order: {X, Y, Z, cutting}; lines are not compared.
struct TNgcExpected {
    double X, Y, Z;
    bool Cutting;
};

inline void ExpectPath(const TgCodeReader& R, const std::vector<TNgcExpected>& Expected) {
    const auto Got = CoordinateEntries(R);
    ASSERT_EQ(Got.size(), Expected.size());
    for (std::size_t I = 0; I < Got.size(); ++I) {
        EXPECT_NEAR(Got[I].X, Expected[I].X, 1e-9) << "entry " << I;
        EXPECT_NEAR(Got[I].Y, Expected[I].Y, 1e-9) << "entry " << I;
        EXPECT_NEAR(Got[I].Z, Expected[I].Z, 1e-9) << "entry " << I;
        EXPECT_EQ(Got[I].Cutting, Expected[I].Cutting) << "entry " << I;
    }
}

// The message of the error the program raises; empty when it runs.
// "LINE: text" (the line counted from 1) for an error that names its line, else the text.
inline std::string ErrorOf(std::string_view Program) {
    TgCodeReader R;
    try {
        RunExtended(R, Program);
    } catch (const EProgramError& E) {
        return E.Line() < 0 ? E.what() : std::to_string(E.Line() + 1) + ": " + E.what();
    } catch (const std::exception& E) {
        return E.what();
    }
    return {};
}
