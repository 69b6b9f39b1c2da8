// Memory made resident on a second thread ahead of the writer: the array holds what was written
// through its moves and regrowths, and the reader gives the same entries with it as without.
#include "ResidentAhead.h"
#include "BigMemory.h"
#include "gCodeReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::uint64_t ValueOf(std::size_t I) {
    return I * 0x9E3779B97F4A7C15ull;
}

bool Holds(const TBigArray<std::uint64_t>& A, std::size_t N) {
    if (A.Size() != N)
        return false;
    for (std::size_t I = 0; I < N; ++I)
        if (A[I] != ValueOf(I))
            return false;
    return true;
}

TEST(ResidentAhead, TheArrayKeepsWhatWasWrittenThroughItsMoves) {
    TResidentAhead Ahead;
    TBigArray<std::uint64_t> A;
    constexpr std::size_t N = 6u << 20; // 48 MB: regrows past the longest lead
    A.SetResidentAhead(&Ahead);
    for (std::size_t I = 0; I < N; ++I) {
        A.PushBack(ValueOf(I));
        if (I == N / 3)
            A.Reserve(N / 3 * 4); // the mapping moves while the thread may be ahead of it
    }
    ASSERT_TRUE(Holds(A, N));
    // Set back: the pages ahead are given back, the items stay.
    A.SetResidentAhead(nullptr);
    EXPECT_TRUE(Holds(A, N));
    // The memory is kept for the next filling, with the thread again and without it.
    for (TResidentAhead* With : {&Ahead, static_cast<TResidentAhead*>(nullptr)}) {
        A.Clear();
        A.SetResidentAhead(With);
        for (std::size_t I = 0; I < N / 2; ++I)
            A.PushBack(ValueOf(I));
        A.ResizeUninitialized(N / 2 + 3);
        A.SetResidentAhead(nullptr);
        A.ResizeUninitialized(N / 2);
        EXPECT_TRUE(Holds(A, N / 2));
    }
    // Moved away while in use: the new owner stops the thread before it frees the mapping.
    A.SetResidentAhead(&Ahead);
    A.PushBack(1);
    TBigArray<std::uint64_t> B(std::move(A));
    B.PushBack(2);
    EXPECT_EQ(B.Size(), N / 2 + 2);
}

// A program of arcs that make many more entries than the reader reserves for its bytes.
std::string Arcs(int Lines) {
    std::string P = "G90 G21\n";
    for (int I = 0; I < Lines; ++I)
        P += (I % 2 ? "G2 X" : "G3 X") + std::to_string(I % 40) + " Y" + std::to_string(I % 17) +
             " I5 J0\n";
    return P;
}

TEST(ResidentAhead, TheReaderGivesTheSameEntries) {
    const std::string Program = Arcs(4000);
    std::vector<std::vector<double>> Entries;
    for (const bool Ahead : {false, true}) {
        TgCodeReader R;
        R.SetArcSegmentSize(0.05);
        R.SetResidentAhead(Ahead);
        R.LoadFromBytes(Program);
        for (int Twice = 0; Twice < 2; ++Twice) // the second run reuses the list's memory
            R.Recognize();
        std::vector<double> Values;
        for (const auto& P : R.Points())
            Values.insert(Values.end(), {P.X(), P.Y(), P.Z(), double(P.Line())});
        Entries.push_back(std::move(Values));
    }
    EXPECT_GT(Entries[0].size(), 4u * 500000); // many times the entries reserved
    EXPECT_TRUE(Entries[0] == Entries[1]);
}

// A file of gigabytes is read into one array a megabyte at a time: the array's room grows
// geometrically, for every growth moves the whole mapping.
TEST(BigArray, ResizedABlockAtATimeItMovesSeldom) {
    TBigArray<char> A;
    A.Reserve(1u << 20);
    std::size_t Moves = 0, Room = A.Capacity();
    for (std::size_t N = 4096; N <= (64u << 20); N += 4096) {
        A.ResizeUninitialized(N);
        A[N - 1] = 'v';
        Moves += A.Capacity() != Room;
        Room = A.Capacity();
    }
    EXPECT_LE(Moves, 8u);
    EXPECT_EQ(A[(1u << 20) - 1], 'v'); // kept through the moves
}

} // namespace
